#include "series/AlignSeries.h"

#include "series/Alignment.h"
#include "series/Derivative.h"
#include "series/EdgeFinding.h"
#include "series/SeriesCheck.h"
#include "store/EnergyAngle.h"

#include <future>

namespace {

// The points of a scan an alignment about `edge` can reach, prepared for the comparison.
AlignedScan Prepared(const Spectrum& spectrum, float dTheta, EnergySpan reach, int bin)
{
    const std::optional<ScanCurves> curves =
        CurvesOf(spectrum, {&spectrum.Mue}, {dTheta, reach.from, reach.to});
    ScanCurve curve;
    if (curves) curve = {curves->energy, curves->angle, curves->values.front()};
    return AlignedScan(curve, EnergyConstant(spectrum.DataHeader.Dspacing), -HUGE_VAL, HUGE_VAL, bin);
}

// The first scan's edge as shifted by its own offset: found again only when the offset moved it.
std::optional<double> ReferenceEdge(const SeriesScan& first)
{
    if (first.dTheta == 0) return first.edge;
    const std::optional<ScanCurves> shifted = CurvesOf(first.spectrum, {&first.spectrum.Mue}, {first.dTheta});
    if (!shifted) return std::nullopt;
    return FindEdge(shifted->energy, shifted->values.front());
}

}  // namespace

QString AlignSeries(ScanSeries& series)
{
    if (const QString why = SeriesRefusal(series); !why.isEmpty()) return why;
    const SeriesScan& first = series[size_t(FirstIncluded(series))];
    const std::optional<double> edge = ReferenceEdge(first);
    if (!edge) return kNoReferenceEdgeText.text() + QStringLiteral("\r\n") + first.file;
    const EnergySpan reach = AlignmentReach(*edge, edge);
    const int bin =
        AlignmentBin(MedianSpacing(CurveOf(first.spectrum, first.spectrum.Mue, reach.from, reach.to).energy));
    const AlignmentWindow window(Prepared(first.spectrum, first.dTheta, reach, bin), *edge);
    // Each scan is compared with the first alone, so the scans are aligned side by side; each
    // comparison has a copy of the window of its own, whose scratch arrays it writes.
    std::vector<std::future<std::optional<double>>> aligning(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        if (!series[i].included || &series[i] == &first) continue;
        const SeriesScan& s = series[i];
        aligning[i] = std::async(std::launch::async, [window, &s, at = *edge, bin] {
            const AlignedScan scan = Prepared(s.spectrum, 0, AlignmentReach(at, s.edge), bin);
            return AlignAngle(window, scan, s.edge);
        });
    }
    std::vector<float> offsets(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        offsets[i] = series[i].dTheta;
        if (!aligning[i].valid()) continue;
        const std::optional<double> dTheta = aligning[i].get();
        if (!dTheta) return kCannotAlignText.text() + QStringLiteral("\r\n") + series[i].file;
        offsets[i] = float(*dTheta);
    }
    for (size_t i = 0; i < series.size(); ++i) series[i].dTheta = offsets[i];
    return {};
}
