#pragma once
// What the XDI export of an average carries besides the spectrum: the standard deviation of mu x
// as a column, and one comment line per scan with its file and its shift, so that the file tells
// how it was made.
#include "files/XdiFile.h"
#include "series/MergeScans.h"

// Points into `merge`, which must outlive the result.
XdiExtras MergeXdiExtras(const MergeResult& merge);
