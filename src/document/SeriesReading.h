#pragma once
// Reading the files of a series of scans: one set of answers for them all. The first file is
// read as any file (the person answers its questions: the channels, the crystal, the edge), and
// the others are read with the same answers, so that repeated scans of one session are asked
// about once, and every scan is read the same way.
#include "base/Prompter.h"
#include "series/SeriesScan.h"

#include <QStringList>
#include <optional>

// The scans of `files`, in their order, each with its found edge. None when a file cannot be
// read (its reader has told the person why) or the person cancelled a question. The condition
// reports and measured-data windows of the files are not shown: the series is not the loaded
// spectrum.
std::optional<ScanSeries> ReadScanSeries(const QStringList& files, Prompter& prompter);
