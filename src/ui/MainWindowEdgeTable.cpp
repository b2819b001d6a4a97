// The edge table as the main window hands it to the edge dialog. A program without its table
// cannot offer edges, so it ends; the person may still save the spectrum first.
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "ui/RangePanel.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdlib>

namespace {
// The broken file in the desktop's text editor: no shell and no command line built from a path.
void OpenInTextEditor(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(LocalPath(path)));
}
}  // namespace

ParamFileContext DesktopParamFileContext() { return {ParameterDirs(), OpenInTextEditor}; }

const EdgeTable* MainWindow::EdgeTableOrEnd()
{
    if (const EdgeTable* table = edgeTables_.table(prompter_)) return table;
    if (AskSaveChanges() == SaveAnswer::Stay) return nullptr;
    if (rangePanel_) rangePanel_->CloseForGood();
    emit unloaded();
    if (endProgramNow) endProgramNow();
    else std::exit(EXIT_FAILURE);
    return nullptr;
}
