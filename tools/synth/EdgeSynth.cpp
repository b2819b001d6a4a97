/*
 * Builds synthetic edge spectra in memory, without any file. The energy grid is laid out first;
 * each energy then gets its mu x from the noiseless curve plus seeded noise, and from that its
 * angle and rates. Both public builders run the same code, so spectra of one recipe differ only by
 * noise seed and angle offset.
 */
#include "synth/EdgeSynth.h"

#include "store/EnergyAngle.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

// Core-hole widths grow with the edge energy: about 1 eV at 2 keV, 3 at 9 keV, 9 at 30 keV.
double EdgeWidth(const EdgeSynthRecipe& r) { return r.width > 0 ? r.width : 0.5 + r.tableEnergy / 3500.0; }

std::vector<double> ScanEnergies(const EdgeSynthRecipe& r)
{
    std::vector<double> e;
    const double start = r.tableEnergy - r.below, end = r.tableEnergy + r.above;
    const double fineFrom = r.tableEnergy + r.rise - 30.0, fineTo = r.tableEnergy + r.rise + 50.0;
    // The step depends on the energy reached so far, and the size check cuts a range that needs
    // more than kMaxPoints points.
    for (double x = start; x <= end && e.size() < size_t(kMaxPoints);) {
        e.push_back(x);
        x += x < fineFrom ? r.preEdgeStep : x < fineTo ? r.edgeStep : r.exafsStep;
    }
    return e;
}

}  // namespace

double EdgeSynthMu(const EdgeSynthRecipe& r, double e)
{
    const double rel = e - (r.tableEnergy + r.rise);
    const double step = 0.5 + std::atan(rel / EdgeWidth(r)) / M_PI;
    double wiggle = 0.0;
    if (rel > 10) {
        // 100 eV above the rise gives k of about 5.12. The last factor below is zero at 10 eV, so
        // the wiggle starts without a jump.
        const double k = std::sqrt(0.2624682185209879 * rel);
        wiggle =
            0.1 * std::sin(2 * 2.3 * k + 0.4) * std::exp(-0.01 * k * k) * (1 - std::exp(-(rel - 10) / 10));
    }
    const double peakRel = rel - r.preEdgePeakAt;
    const double peak = r.preEdgePeak * std::exp(-peakRel * peakRel / (2 * 1.2 * 1.2));
    return r.preEdgeMu - 2e-5 * rel + r.jump * step * (1 + wiggle) + peak;
}

Spectrum ShiftedCopy(const EdgeSynthRecipe& recipe, unsigned seed, float dTheta)
{
    const std::vector<double> energies = ScanEnergies(recipe);
    const int n = int(energies.size());
    Spectrum s;
    s.dimensionPoints(n, true, false);
    s.HasIntensity = true;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, kTitleXas + kAxisAngle);
    MeasHeader::setText(h.SampleText, QStringLiteral("synthetic"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(111)"));
    h.Dspacing = recipe.dspacing;
    const float c = EnergyConstant(recipe.dspacing);
    std::mt19937 rng(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double glitchEnergy = recipe.tableEnergy + recipe.glitchAt;
    double nearestGlitch = HUGE_VAL;
    int glitchPoint = 0;
    for (int p = 1; p <= n; ++p) {
        const double e = energies[size_t(p - 1)];
        const float angle = AngleFromEnergy(c, float(e)).value_or(0.0f);
        s.Angle[p] = angle + dTheta;
        // The energy is recomputed from the moved angle, while mu x below is taken at the unmoved
        // e; this is what makes a drift shift the curve along the energy axis.
        s.Energy[p] = EnergyFromAngle(c, s.Angle[p]);
        const double mu = EdgeSynthMu(recipe, e) + recipe.noise * gauss(rng);
        s.Mue[p] = float(mu);
        s.IoRate[p] = 2.0e5f;
        s.IRate[p] = float(2.0e5 * std::exp(-mu));
        // The strict comparison keeps the earlier of two equally near points.
        if (std::abs(e - glitchEnergy) < nearestGlitch) {
            nearestGlitch = std::abs(e - glitchEnergy);
            glitchPoint = p;
        }
    }
    if (recipe.glitch != 0 && glitchPoint > 0) s.Mue[glitchPoint] += float(recipe.glitch);
    s.keepOriginalMue();
    s.resetAfterOpen();
    return s;
}

Spectrum MakeEdgeSpectrum(const EdgeSynthRecipe& recipe) { return ShiftedCopy(recipe, recipe.seed, 0.0f); }
