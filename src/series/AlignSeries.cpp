#include "series/AlignSeries.h"

#include "series/Alignment.h"
#include "series/EdgeFinding.h"
#include "series/SeriesCheck.h"
#include "store/EnergyAngle.h"

namespace {

AlignedScan Prepared(const Spectrum& spectrum)
{
    return AlignedScan(CurveOf(spectrum), EnergyConstant(spectrum.DataHeader.Dspacing));
}

}  // namespace

QString AlignSeries(ScanSeries& series)
{
    const int first = FirstIncluded(series);
    if (const QString why = SeriesRefusal(series); !why.isEmpty()) return why;
    const std::optional<Spectrum> reference = ShiftedSpectrum(series[size_t(first)]);
    const std::optional<double> edge = reference ? FindEdge(*reference) : std::nullopt;
    if (!edge) return kNoReferenceEdgeText + QStringLiteral("\r\n") + series[size_t(first)].file;
    const AlignedScan ref = Prepared(*reference);
    const AlignmentWindow window(ref, *edge);
    std::vector<float> offsets(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        offsets[i] = series[i].dTheta;
        if (!series[i].included || int(i) == first) continue;
        const std::optional<double> dTheta = AlignAngle(window, Prepared(series[i].spectrum), series[i].edge);
        if (!dTheta) return kCannotAlignText + QStringLiteral("\r\n") + series[i].file;
        offsets[i] = float(*dTheta);
    }
    for (size_t i = 0; i < series.size(); ++i) series[i].dTheta = offsets[i];
    return {};
}
