#pragma once
// A data file from memory taken the whole way a person takes it: opened as the open command opens
// it (detection, or one reader, under the dispatcher), saved as the save command saves it right
// after, and the saved XAS file opened again. The fuzz targets and the read-back tests share it:
// whatever a reader accepts, the writer must either refuse or write a file the reader accepts.
#include "store/RawReader.h"

#include <QByteArray>

struct ReadBack {
    bool opened = false;    // the data were read
    bool written = false;   // the save command wrote a file of them
    bool reopened = false;  // that file was read again
    int points = 0;         // the points the file was written with
    int reopenedPoints = 0;
    // Nothing the writer wrote was refused by the reader.
    bool sound() const { return !written || (reopened && reopenedPoints == points); }
};

// `format` 0: the format is detected, and the detector's question is answered Yes; otherwise the
// bytes go to `reader` (the format's own when null) under the dispatcher with that format code.
ReadBack OpenSaveReopen(const QByteArray& bytes, int format = 0, RawReader reader = nullptr);
