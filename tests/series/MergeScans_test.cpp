#include "series/MergeScans.h"

#include "correct/ManualAngleCorrection.h"
#include "series/Calibration.h"
#include "series/SeriesCheck.h"
#include "synth/EdgeSynth.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

ScanSeries Copies(const Spectrum& s, int n)
{
    ScanSeries series;
    for (int k = 0; k < n; ++k) series.push_back(MakeSeriesScan(QStringLiteral("scan%1.dat").arg(k + 1), s));
    return series;
}

MergeResult Merged(const ScanSeries& series)
{
    std::variant<MergeResult, QString> out = MergeScans(series);
    if (const QString* why = std::get_if<QString>(&out)) ADD_FAILURE() << why->toStdString();
    return std::get_if<MergeResult>(&out) ? std::get<MergeResult>(out) : MergeResult{};
}

// The scatter of mu x about the noiseless model, over the points of a spectrum.
double Scatter(const Spectrum& s, const EdgeSynthRecipe& r)
{
    double sum = 0;
    for (int p = 1; p <= s.numPoints(); ++p) {
        const double d = double(s.Mue[p]) - EdgeSynthMu(r, double(s.Energy[p]));
        sum += d * d;
    }
    return std::sqrt(sum / s.numPoints());
}

}  // namespace

// N copies of one scan average to that scan, bit for bit, with no scatter; the result is a new
// unsaved spectrum that says how many scans went into it.
TEST(MergeScans, IdenticalScansAverageToTheScan)
{
    EdgeSynthRecipe r;
    r.noise = 0.01;
    const Spectrum scan = MakeEdgeSpectrum(r);
    for (int n : {1, 2, 5}) {
        const MergeResult m = Merged(Copies(scan, n));
        SCOPED_TRACE(n);
        EXPECT_EQ(m.spectrum.Energy, scan.Energy);
        EXPECT_EQ(m.spectrum.Angle, scan.Angle);
        EXPECT_EQ(m.spectrum.Mue, scan.Mue);
        EXPECT_EQ(m.spectrum.IRate, scan.IRate);
        EXPECT_EQ(m.spectrum.IoRate, scan.IoRate);
        for (int p = 1; p <= m.muStdDev.hi(); ++p) ASSERT_EQ(m.muStdDev[p], 0.0f) << p;
        EXPECT_EQ(m.title, QStringLiteral("%1 scans merged").arg(n));
        EXPECT_TRUE(m.spectrum.DataHeader.SampleText.startsWith(m.title + QStringLiteral(": synthetic")));
        EXPECT_TRUE(m.spectrum.IsChanged);
        EXPECT_EQ(m.spectrum.SaveLast, scan.numPoints());
        EXPECT_EQ(int(m.sources.size()), n);
    }
}

// The scatter of the average of N noisy copies falls as 1/sqrt(N), and the standard deviation
// kept per point is the scatter of one scan.
TEST(MergeScans, NoiseFallsAsOneOverTheRootOfN)
{
    EdgeSynthRecipe r;
    r.noise = 0.01;
    r.above = 1500;  // many points, so that the measured scatter is itself precise
    for (int n : {4, 9, 16}) {
        ScanSeries series;
        for (int k = 0; k < n; ++k)
            series.push_back(
                MakeSeriesScan(QStringLiteral("s%1").arg(k), ShiftedCopy(r, unsigned(100 + k), 0)));
        const MergeResult m = Merged(series);
        EXPECT_NEAR(Scatter(m.spectrum, r), r.noise / std::sqrt(double(n)),
                    0.1 * r.noise / std::sqrt(double(n)))
            << n;
        double sum = 0;
        for (int p = 1; p <= m.muStdDev.hi(); ++p) sum += double(m.muStdDev[p]) * double(m.muStdDev[p]);
        EXPECT_NEAR(std::sqrt(sum / m.muStdDev.count()), r.noise, 0.1 * r.noise) << n;
    }
}

// Each scan's offset is applied before averaging, each scan's deleted points are left out (its
// neighbours interpolated across them), and the average covers only the energies every included
// scan has; an excluded scan counts for nothing.
TEST(MergeScans, ShiftsDeletionsAndTheCommonRange)
{
    EdgeSynthRecipe r;
    const Spectrum first = MakeEdgeSpectrum(r);
    EdgeSynthRecipe shorter = r;
    shorter.above = 400;
    const float dTheta = CalibrationAngle(r.dspacing, 8979, 8981).value();
    ScanSeries series;
    series.push_back(MakeSeriesScan(QStringLiteral("first"), first));
    series.push_back(MakeSeriesScan(QStringLiteral("shifted"), ShiftedCopy(shorter, 2, -dTheta)));
    series.push_back(MakeSeriesScan(QStringLiteral("excluded"), ShiftedCopy(r, 3, 0)));
    series[1].dTheta = dTheta;  // undoes its drift
    series[2].included = false;
    series[2].spectrum.Mue[50] = 100.0f;
    const int glitch = 60;
    series[0].spectrum.Mue[glitch] = 50.0f;
    series[0].spectrum.PointColor[glitch] = PointDeleted;
    series[1].spectrum.Mue[glitch + 1] = 50.0f;
    series[1].spectrum.PointColor[glitch + 1] = PointDeleted;

    const MergeResult m = Merged(series);
    const Spectrum& s = m.spectrum;
    EXPECT_EQ(s.numPoints(), first.numPoints() - 1 - (first.numPoints() - series[1].spectrum.numPoints()))
        << "the first scan's points up to the end of the shorter one, without its deleted point";
    EXPECT_LE(s.Energy[s.numPoints()], 8979 + 400 + 0.01);
    for (int p = 1; p <= s.numPoints(); ++p) {
        ASSERT_NEAR(s.Mue[p], EdgeSynthMu(r, double(s.Energy[p])), 2e-3) << s.Energy[p];
        ASSERT_EQ(s.PointColor[p], PointNormal);
    }
    ASSERT_EQ(m.sources.size(), size_t(2));
    EXPECT_EQ(m.sources[1].file, QStringLiteral("shifted"));
    EXPECT_EQ(m.sources[1].dTheta, dTheta);
    EXPECT_NEAR(m.sources[1].shiftEv, 2.0, 0.01);
}

// Scans that do not belong together are refused with the reason and the file that breaks it.
TEST(MergeScans, RefusesScansThatDoNotBelongTogether)
{
    EdgeSynthRecipe r;
    const Spectrum cu = MakeEdgeSpectrum(r);
    struct Case {
        const char* name;
        std::function<void(Spectrum&)> spoil;
        QString refusal;
    };
    EdgeSynthRecipe iron = r;
    iron.tableEnergy = 7112;
    iron.above = 2500;
    const Case cases[] = {
        {"fluorescence with transmission",
         [](Spectrum& s) { MeasHeader::setText(s.DataHeader.SpectrumTitle, "F-" + kTitleXas + kAxisAngle); },
         kMixedModesText},
        {"normalised with raw",
         [](Spectrum& s) { MeasHeader::setText(s.DataHeader.SpectrumTitle, kTitleNormalized + kAxisEnergy); },
         kMixedKindsText},
        {"without intensities", [](Spectrum& s) { s.HasIntensity = false; }, kMixedIntensitiesText},
        {"another edge named",
         [](Spectrum& s) {
             MeasHeader::setText(s.DataHeader.EdgeElement, "Ni");
             MeasHeader::setText(s.DataHeader.EdgeShell, "K");
         },
         kMixedEdgesText},
        {"another edge found", [&](Spectrum& s) { s = MakeEdgeSpectrum(iron); }, kMixedEdgesText},
        {"no energies in common",
         [&](Spectrum& s) {
             EdgeSynthRecipe far = r;
             far.below = -1000;
             far.above = 1500;
             s = MakeEdgeSpectrum(far);
         },
         kNoCommonRangeText},
        {"too few points", [](Spectrum& s) { s.shrinkPoints(1, true, false); }, kTooFewPointsText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanSeries series = Copies(cu, 2);
        MeasHeader::setText(series[0].spectrum.DataHeader.EdgeElement, "Cu");
        MeasHeader::setText(series[0].spectrum.DataHeader.EdgeShell, "K");
        c.spoil(series[1].spectrum);
        series[1] = MakeSeriesScan(QStringLiteral("odd.dat"), series[1].spectrum);
        const std::variant<MergeResult, QString> out = MergeScans(series);
        ASSERT_TRUE(std::holds_alternative<QString>(out));
        EXPECT_TRUE(std::get<QString>(out).startsWith(c.refusal)) << std::get<QString>(out).toStdString();
        series[1].included = false;
        EXPECT_TRUE(std::holds_alternative<MergeResult>(MergeScans(series)))
            << "once left out, the rest merge";
    }
    ScanSeries none = Copies(cu, 1);
    none[0].included = false;
    EXPECT_EQ(std::get<QString>(MergeScans(none)), kNoScansText);
    ScanSeries tooFar = Copies(cu, 2);
    tooFar[1].dTheta = -20.0f;
    EXPECT_TRUE(std::get<QString>(MergeScans(tooFar)).startsWith(kCorrectionTooLarge));
}
