#pragma once
// What the open and save dialogs remember between commands during a run.
#include <QString>

struct FileDialogState {
    QString openInitialDir;  // where the open dialog starts (from DATADIR at start-up)
    QString openFileName;    // the open dialog's current file name
    QString openTag;         // file title of the loaded file: the proposed name of every output
    QString saveInitialDir;  // where the save dialogs start
    QString saveFileTitle;   // the last file title chosen in a save dialog
    QString saveFileName;    // the last full path chosen in a save dialog
    int asciiFilterIndex = 0;  // the ASCII export's axis chosen last: 1 energy, 2 angle; 0 none yet
};
