/*
 * Builds the scans of a series and answers which are included and how far one is shifted.
 */
#include "series/SeriesScan.h"

#include "series/Calibration.h"
#include "series/EdgeFinding.h"

SeriesScan MakeSeriesScan(const QString& file, Spectrum spectrum)
{
    SeriesScan scan;
    scan.file = file;
    // Must come before the move below, which takes the data out of the parameter.
    scan.edge = FindEdge(spectrum);
    scan.spectrum = std::move(spectrum);
    return scan;
}

int FirstIncluded(const ScanSeries& series)
{
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i].included) return int(i);
    return -1;
}

int IncludedCount(const ScanSeries& series)
{
    int n = 0;
    for (const SeriesScan& s : series) n += s.included ? 1 : 0;
    return n;
}

double ShiftAtEdge(const SeriesScan& scan, double edge)
{
    return EnergyShiftAt(scan.spectrum.DataHeader.Dspacing, edge, scan.dTheta);
}
