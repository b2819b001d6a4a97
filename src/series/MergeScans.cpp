#include "series/MergeScans.h"

#include "correct/ManualAngleCorrection.h"
#include "series/ScanCurve.h"
#include "series/SeriesCheck.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace {

// The included scans shifted by their offsets, with their curves of mu x and, when they have
// them, I and Io, on the same points.
struct ShiftedScan {
    const SeriesScan* scan;
    bool hasIntensity = false;
    ScanCurves curves;  // values: mu x, then I and Io
};

std::optional<ScanCurves> ShiftedCurves(const SeriesScan& scan)
{
    const Spectrum& s = scan.spectrum;
    std::vector<const FloatArray*> arrays{&s.Mue};
    if (s.HasIntensity) arrays.insert(arrays.end(), {&s.IRate, &s.IoRate});
    return CurvesOf(s, arrays, {scan.dTheta});
}

std::variant<std::vector<ShiftedScan>, QString> ShiftAll(const ScanSeries& series)
{
    std::vector<const SeriesScan*> included;
    for (const SeriesScan& scan : series)
        if (scan.included) included.push_back(&scan);
    // Each scan's energies after its offset take a sine per point, the most of a merge's time, and
    // the scans do not depend on one another: they are worked out side by side.
    std::vector<std::future<std::optional<ScanCurves>>> shifting;
    for (const SeriesScan* scan : included)
        shifting.push_back(std::async(std::launch::async, [scan] { return ShiftedCurves(*scan); }));
    std::vector<ShiftedScan> out;
    for (size_t k = 0; k < included.size(); ++k) {
        std::optional<ScanCurves> curves = shifting[k].get();
        if (!curves)  // the futures left wait for their scans as they go
            return TooLargeText(included[k]->dTheta) + QStringLiteral("\r\n") + included[k]->file;
        out.push_back({included[k], included[k]->spectrum.HasIntensity, std::move(*curves)});
    }
    return out;
}

// The energies every included scan has.
struct Range {
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    bool has(double e) const { return e >= lo && e <= hi; }
};
Range CommonRange(const std::vector<ShiftedScan>& scans)
{
    Range r;
    for (const ShiftedScan& s : scans) {
        if (s.curves.energy.empty()) return {HUGE_VAL, -HUGE_VAL};
        r.lo = std::max(r.lo, s.curves.energy.front());
        r.hi = std::min(r.hi, s.curves.energy.back());
    }
    return r;
}

struct Moments {
    double mean = 0, stdDev = 0;
};
Moments MeanAndDeviation(const std::vector<double>& v)
{
    Moments m;
    double sum = 0;
    for (double x : v) sum += x;
    m.mean = sum / double(v.size());
    if (v.size() > 1) {
        double squares = 0;
        for (double x : v) squares += (x - m.mean) * (x - m.mean);
        m.stdDev = std::sqrt(squares / double(v.size() - 1));
    }
    return m;
}

// One interpolation per scan of one of its curves (0 mu x, 1 I, 2 Io), walked along the grid.
std::vector<RisingInterpolation> Walkers(const std::vector<ShiftedScan>& scans, size_t curve)
{
    std::vector<RisingInterpolation> walkers;
    for (const ShiftedScan& s : scans) walkers.emplace_back(s.curves.energy, s.curves.values[curve]);
    return walkers;
}

double MeanAt(std::vector<RisingInterpolation>& walkers, double e)
{
    double sum = 0;
    for (RisingInterpolation& w : walkers) sum += w.at(e);
    return sum / double(walkers.size());
}

void FillHeader(Spectrum& merged, int count)
{
    const QString sample = QString(merged.DataHeader.SampleText).remove(QChar(0)).trimmed();
    const QString text =
        sample.isEmpty() ? MergedTitle(count) : MergedTitle(count) + QStringLiteral(": ") + sample;
    MeasHeader::setText(merged.DataHeader.SampleText, text);
}

}  // namespace

QString MergedTitle(int count) { return QStringLiteral("%1 scans merged").arg(count); }

std::variant<MergeResult, QString> MergeScans(const ScanSeries& series)
{
    if (const QString why = SeriesRefusal(series); !why.isEmpty()) return why;
    std::variant<std::vector<ShiftedScan>, QString> shiftedOr = ShiftAll(series);
    if (const QString* why = std::get_if<QString>(&shiftedOr)) return *why;
    const std::vector<ShiftedScan>& scans = std::get<std::vector<ShiftedScan>>(shiftedOr);
    const ShiftedScan& first = scans.front();
    const bool withIntensity = first.hasIntensity;
    const Range range = CommonRange(scans);

    // The grid: the first scan's own points (their angles after its offset) in the common range.
    const ScanCurves& grid = first.curves;
    const auto from = std::lower_bound(grid.energy.begin(), grid.energy.end(), range.lo);
    const auto to = std::upper_bound(from, grid.energy.end(), range.hi);
    if (from == to) return kNoCommonRangeText.text();
    const size_t offset = size_t(from - grid.energy.begin());
    const int n = int(std::min<ptrdiff_t>(to - from, kMaxPoints));

    MergeResult result;
    Spectrum& out = result.spectrum;
    out.DataHeader = first.scan->spectrum.DataHeader;
    out.HasIntensity = withIntensity;
    out.dimensionPoints(n, withIntensity, false);
    result.muStdDev.redim(1, n);
    std::vector<double> values(scans.size());
    std::vector<RisingInterpolation> mu = Walkers(scans, 0);
    std::vector<RisingInterpolation> i = withIntensity ? Walkers(scans, 1) : mu;
    std::vector<RisingInterpolation> io = withIntensity ? Walkers(scans, 2) : mu;
    for (int p = 1; p <= n; ++p) {
        const size_t k = offset + size_t(p - 1);
        const double e = grid.energy[k];
        for (size_t s = 0; s < scans.size(); ++s) values[s] = mu[s].at(e);
        const Moments m = MeanAndDeviation(values);
        out.Energy[p] = float(e);
        out.Angle[p] = float(grid.angle[k]);
        out.Mue[p] = float(m.mean);
        result.muStdDev[p] = float(m.stdDev);
        if (withIntensity) {
            out.IRate[p] = float(MeanAt(i, e));
            out.IoRate[p] = float(MeanAt(io, e));
        }
    }
    out.keepOriginalMue();
    FillHeader(out, int(scans.size()));
    out.resetAfterOpen();
    out.placeEdge();
    out.IsChanged = true;

    const double edge = first.scan->edge.value_or(double(out.DataHeader.EdgeEnergy));
    for (const ShiftedScan& s : scans)
        result.sources.push_back({s.scan->file, s.scan->dTheta, ShiftAtEdge(*s.scan, edge)});
    result.title = MergedTitle(int(scans.size()));
    return result;
}
