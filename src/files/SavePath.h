#pragma once
// The one way every save command asks where its file goes. The commands differ only in the
// dialog they describe; what the dialog remembers afterwards (the folder it starts in, the last
// name chosen, which the next save proposes) is kept here, the same for all of them, because the
// person sees one save dialog however it was reached.
#include "base/Prompter.h"
#include "files/FileDialogState.h"

// Shows the save dialog of `dialogSpec` and remembers the choice in `dialogs`. No value when the
// person cancelled; `dialogs` is then as it was.
std::optional<FileDialogResult> ChooseSavePath(const FileDialogSpec& dialogSpec, FileDialogState& dialogs,
                                               Prompter& prompter);

// The dialog of an export: its title, filter list and default extension, filter index 1, and the
// folder the last save went to.
FileDialogSpec ExportDialog(const QString& title, const QString& filter, const QString& defaultExt,
                            const FileDialogState& dialogs);
