// ファイル → スキャンの平均...: the files of a series chosen together, read with one set of
// answers, checked and aligned in the merge window; their average replaces the spectrum shown
// as a new, unsaved spectrum that the EXAFS preview and every export take as any other.
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "document/SeriesReading.h"
#include "series/SeriesCheck.h"
#include "ui/MergeWindow.h"
#include "ui/PlotViewWidget.h"

void MainWindow::MergeScanFiles()
{
    // The average takes the place of the spectrum shown: its changes are saved or given up first.
    if (AskSaveChanges() == SaveAnswer::Stay) return;
    FileDialogSpec dialogSpec;
    dialogSpec.title = kMergeTitle;
    dialogSpec.filter = kOpenFilter;
    // The scans of a session lie together: the folder of the file shown, else the open dialog's.
    const QString& loaded = spectrum_.LoadedFileName;
    dialogSpec.initialDir = loaded.isEmpty() ? dialogs_.openInitialDir : DirOf(loaded);
    const std::optional<QStringList> files = prompter_.openFileNames(dialogSpec);
    if (!files || files->isEmpty()) return;
    dialogs_.openInitialDir = DirOf(files->first());
    std::optional<ScanSeries> series = ReadScanSeries(*files, prompter_);
    if (!series) return;
    MergeWindow window(std::move(*series), prompter_, this);
    if (std::shared_ptr<const MergeResult> merged = window.run()) ShowMergedSpectrum(std::move(merged));
    activateWindow();
    view_->setFocus();
}

void MainWindow::ShowMergedSpectrum(std::shared_ptr<const MergeResult> merged)
{
    CloseDataWindows();
    Spectrum spectrum = merged->spectrum;
    const QString title = merged->title;
    doc_.replaceSpectrum(std::move(spectrum), std::move(merged));
    ApplyLoadCaption(title, false);
    ShowOpenedSpectrum();
    setXAScursor(spectrum_.EdgePoint);
}
