#pragma once
// The average of a series: mu x, I and Io of every included scan, each shifted by its angle
// offset, interpolated linearly onto the energies of the first included scan and averaged point
// by point, only where every included scan has data and with each scan's deleted points left
// out. The scatter of mu x between the scans is kept as its standard deviation per point.
#include "series/SeriesScan.h"

#include <QString>
#include <variant>
#include <vector>

// One scan that went into an average: its file and its offset, also as eV at the edge.
struct MergedSource {
    QString file;
    float dTheta = 0;
    double shiftEv = 0;
    bool operator==(const MergedSource&) const = default;
};

struct MergeResult {
    // A new spectrum: the first scan's header with the sample text "N scans merged", every point
    // normal, the ranges over all points, the edge placed, and unsaved.
    Spectrum spectrum;
    // The standard deviation of mu x between the scans at each point (1..n), with N - 1 in the
    // denominator: the scatter of one scan, 0 for a single scan.
    FloatArray muStdDev;
    std::vector<MergedSource> sources;
    QString title;  // "N scans merged"
};

// "3 scans merged".
QString MergedTitle(int count);

// The average of the included scans; the reason when they cannot be merged (SeriesRefusal, an
// offset that leaves a point without an angle, no points in common after the shifts).
std::variant<MergeResult, QString> MergeScans(const ScanSeries& series);
