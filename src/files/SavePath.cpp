/*
 * Carries the last save's folder from one export dialog to the next through the shared
 * FileDialogState.
 */
#include "files/SavePath.h"

#include "base/Paths.h"

std::optional<FileDialogResult> ChooseSavePath(const FileDialogSpec& dialogSpec, FileDialogState& dialogs,
                                               Prompter& prompter)
{
    std::optional<FileDialogResult> chosen = prompter.saveFileName(dialogSpec);
    if (!chosen) return std::nullopt;
    // Remembered before the caller writes anything, so a failed write still changes what the next
    // save proposes.
    dialogs.saveInitialDir = DirOf(chosen->path);
    dialogs.saveFileTitle = FileTitleOf(chosen->path);
    dialogs.saveFileName = chosen->path;
    return chosen;
}

FileDialogSpec ExportDialog(const QString& title, const QString& filter, const QString& defaultExt,
                            const FileDialogState& dialogs)
{
    FileDialogSpec dialogSpec;
    dialogSpec.title = title;
    dialogSpec.filter = filter;
    dialogSpec.filterIndex = 1;
    dialogSpec.defaultExt = defaultExt;
    dialogSpec.initialDir = dialogs.saveInitialDir;
    // fileName is not set here; FileSaveXAS fills it before calling ChooseSavePath.
    return dialogSpec;
}
