#include "series/SeriesCheck.h"

#include "series/ScanCurve.h"

#include <algorithm>
#include <cmath>

namespace {

QString Naming(const QString& text, const QString& file)
{
    return text + QStringLiteral("\r\n") + file;
}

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
    if (!edgeA.isEmpty() && !edgeB.isEmpty() && edgeA != edgeB) return kMixedEdgesText;
    if (first.edge && scan.edge && std::abs(*first.edge - *scan.edge) > kSameEdgeSpread) return kMixedEdgesText;
    return {};
}

}  // namespace

QString SeriesRefusal(const ScanSeries& series)
{
    const int first = FirstIncluded(series);
    if (first < 0) return kNoScansText;
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (const SeriesScan& scan : series) {
        if (!scan.included) continue;
        if (const QString why = KindRefusal(series[size_t(first)], scan); !why.isEmpty())
            return Naming(why, scan.file);
        const ScanCurve curve = CurveOf(scan.spectrum);
        if (curve.size() < 2) return Naming(kTooFewPointsText, scan.file);
        lo = std::max(lo, curve.energy.front());
        hi = std::min(hi, curve.energy.back());
    }
    if (!(lo < hi)) return kNoCommonRangeText;
    return {};
}
