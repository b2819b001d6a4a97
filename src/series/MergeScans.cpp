#include "series/MergeScans.h"

#include "correct/ManualAngleCorrection.h"
#include "series/ScanCurve.h"
#include "series/SeriesCheck.h"

#include <algorithm>
#include <cmath>

namespace {

// The included scans shifted by their offsets, with their curves of mu x, I and Io.
struct ShiftedScan {
    const SeriesScan* scan;
    Spectrum spectrum;
    ScanCurve mu, i, io;
};

std::variant<std::vector<ShiftedScan>, QString> ShiftAll(const ScanSeries& series)
{
    std::vector<ShiftedScan> out;
    for (const SeriesScan& scan : series) {
        if (!scan.included) continue;
        std::optional<Spectrum> s = ShiftedSpectrum(scan);
        if (!s) return TooLargeText(scan.dTheta) + QStringLiteral("\r\n") + scan.file;
        ShiftedScan shifted{&scan, std::move(*s), {}, {}, {}};
        shifted.mu = CurveOf(shifted.spectrum);
        if (shifted.spectrum.HasIntensity) {
            shifted.i = CurveOf(shifted.spectrum, shifted.spectrum.IRate);
            shifted.io = CurveOf(shifted.spectrum, shifted.spectrum.IoRate);
        }
        out.push_back(std::move(shifted));
    }
    return out;
}

struct Range {
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    void within(const ScanCurve& c)
    {
        if (c.size() == 0) {
            hi = -HUGE_VAL;
            return;
        }
        lo = std::max(lo, c.energy.front());
        hi = std::min(hi, c.energy.back());
    }
    bool has(double e) const { return e >= lo && e <= hi; }
};

Range CommonRange(const std::vector<ShiftedScan>& scans, bool withIntensity)
{
    Range r;
    for (const ShiftedScan& s : scans) {
        r.within(s.mu);
        if (withIntensity) {
            r.within(s.i);
            r.within(s.io);
        }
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

double MeanAt(const std::vector<ShiftedScan>& scans, ScanCurve ShiftedScan::*curve, double e)
{
    double sum = 0;
    for (const ShiftedScan& s : scans) sum += Interpolate((s.*curve).energy, (s.*curve).value, e);
    return sum / double(scans.size());
}

void FillHeader(Spectrum& merged, int count)
{
    const QString sample = QString(merged.DataHeader.SampleText).remove(QChar(0)).trimmed();
    const QString text = sample.isEmpty() ? MergedTitle(count) : MergedTitle(count) + QStringLiteral(": ") + sample;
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
    const bool withIntensity = first.spectrum.HasIntensity;
    const Range range = CommonRange(scans, withIntensity);

    // The grid: the first scan's own points (their angles after its offset) in the common range.
    std::vector<double> energy, angle;
    for (int k = 0; k < first.mu.size(); ++k) {
        if (!range.has(first.mu.energy[size_t(k)])) continue;
        energy.push_back(first.mu.energy[size_t(k)]);
        angle.push_back(first.mu.angle[size_t(k)]);
    }
    if (energy.empty()) return kNoCommonRangeText;
    const int n = int(std::min<size_t>(energy.size(), size_t(kMaxPoints)));

    MergeResult result;
    Spectrum& out = result.spectrum;
    out.DataHeader = first.spectrum.DataHeader;
    out.HasIntensity = withIntensity;
    out.dimensionPoints(n, withIntensity, false);
    result.muStdDev.redim(1, n);
    std::vector<double> values(scans.size());
    for (int p = 1; p <= n; ++p) {
        const double e = energy[size_t(p - 1)];
        for (size_t s = 0; s < scans.size(); ++s) values[s] = Interpolate(scans[s].mu.energy, scans[s].mu.value, e);
        const Moments m = MeanAndDeviation(values);
        out.Energy[p] = float(e);
        out.Angle[p] = float(angle[size_t(p - 1)]);
        out.Mue[p] = float(m.mean);
        result.muStdDev[p] = float(m.stdDev);
        if (withIntensity) {
            out.IRate[p] = float(MeanAt(scans, &ShiftedScan::i, e));
            out.IoRate[p] = float(MeanAt(scans, &ShiftedScan::io, e));
        }
    }
    out.keepOriginalMue();
    FillHeader(out, int(scans.size()));
    out.resetAfterOpen();
    out.placeEdge();
    out.IsChanged = true;

    const double edge = first.scan->edge.value_or(double(first.spectrum.DataHeader.EdgeEnergy));
    for (const ShiftedScan& s : scans)
        result.sources.push_back({s.scan->file, s.scan->dTheta, ShiftAtEdge(*s.scan, edge)});
    result.title = MergedTitle(int(scans.size()));
    return result;
}
