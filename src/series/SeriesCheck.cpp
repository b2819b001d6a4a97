/*
 * Looks for the first reason not to average the included scans and returns it as text.
 * SeriesRefusal compares each included scan with the first included one through KindRefusal, then
 * narrows a common energy range with the span from EnergySpanOf. The first failure ends the check,
 * so the order of the tests decides which message appears.
 */
#include "series/SeriesCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

QString Naming(const QString& text, const QString& file) { return text + QStringLiteral("\r\n") + file; }

// Unset header fields are all NUL, which trimmed() does not take for blanks, so the NULs go first.
QString Trimmed(const QString& field) { return QString(field).remove(QChar(0)).trimmed(); }

// Element and edge when the header names them.
QString NamedEdge(const MeasHeader& h)
{
    const QString element = Trimmed(h.EdgeElement), shell = Trimmed(h.EdgeShell);
    if (element.isEmpty() || shell.isEmpty()) return {};
    return element.toUpper() + u':' + shell.toUpper();
}

QString KindRefusal(const SeriesScan& first, const SeriesScan& scan)
{
    const MeasHeader& a = first.spectrum.DataHeader;
    const MeasHeader& b = scan.spectrum.DataHeader;
    if (a.modePrefix() != b.modePrefix()) return kMixedModesText;
    if (a.isNormalized() != b.isNormalized()) return kMixedKindsText;
    if (first.spectrum.HasIntensity != scan.spectrum.HasIntensity) return kMixedIntensitiesText;
    const QString edgeA = NamedEdge(a), edgeB = NamedEdge(b);
    // A name missing on either side is no mismatch; the found edges below can still refuse the
    // pair.
    if (!edgeA.isEmpty() && !edgeB.isEmpty() && edgeA != edgeB) return kMixedEdgesText;
    // Edges at 7112 and 7145 eV lie 33 apart and are refused; at 7112 and 7142 they pass.
    if (first.edge && scan.edge && std::abs(*first.edge - *scan.edge) > kSameEdgeSpread)
        return kMixedEdgesText;
    return {};
}

// The lowest and highest energy of the points a curve of the scan keeps; none for fewer than two.
std::optional<std::pair<double, double>> EnergySpanOf(const Spectrum& s)
{
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    int kept = 0;
    for (int i = 1; i <= s.numPoints() && s.Energy.has(i); ++i) {
        if (s.PointColor.has(i) && s.PointColor[i] == PointDeleted) continue;
        const double e = s.Energy[i];
        if (!std::isfinite(e) || !(e > hi)) continue;  // as CurveOf: only points above the last kept
        lo = std::min(lo, e);
        hi = e;
        ++kept;
    }
    if (kept < 2) return std::nullopt;
    return std::make_pair(lo, hi);
}

}  // namespace

QString SeriesRefusal(const ScanSeries& series)
{
    const int first = FirstIncluded(series);
    if (first < 0) return kNoScansText;
    // Narrowed to the intersection of the spans: 7000 to 7500 and 7100 to 7600 leave 7100 to 7500.
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (const SeriesScan& scan : series) {
        if (!scan.included) continue;
        if (const QString why = KindRefusal(series[size_t(first)], scan); !why.isEmpty())
            return Naming(why, scan.file);
        const std::optional<std::pair<double, double>> span = EnergySpanOf(scan.spectrum);
        if (!span) return Naming(kTooFewPointsText, scan.file);
        lo = std::max(lo, span->first);
        hi = std::min(hi, span->second);
    }
    // Spans that touch in a single energy are refused too.
    if (!(lo < hi)) return kNoCommonRangeText;
    return {};
}
