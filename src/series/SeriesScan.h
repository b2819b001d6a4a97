#pragma once
// One scan of a series as the merge works on it: the spectrum as read, the edge found in it, the
// angle offset that aligns it on the first scan, and whether it goes into the average.
#include "store/Store.h"

#include <QString>
#include <optional>
#include <vector>

struct SeriesScan {
    QString file;
    Spectrum spectrum;
    std::optional<double> edge;  // found in the data as read (MakeSeriesScan), eV; none: no clear rise
    float dTheta = 0;            // degrees added to every angle before averaging
    bool included = true;
};

// A series of scans; the first included scan is the one the others are aligned on and whose
// energies the average takes.
using ScanSeries = std::vector<SeriesScan>;

// A scan read from `file`, with its edge found.
SeriesScan MakeSeriesScan(const QString& file, Spectrum spectrum);

// The index of the first included scan; -1 when none is.
int FirstIncluded(const ScanSeries& series);
// The number of included scans.
int IncludedCount(const ScanSeries& series);

// The offset of a scan in eV at `edge`, as the merge table and the converter show it.
double ShiftAtEdge(const SeriesScan& scan, double edge);
