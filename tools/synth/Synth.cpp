/*
 * Computes a noisy absorption scan at evenly spaced energies and converts energies to Bragg
 * angles. The random generator is seeded from the scan, so equal parameters repeat the same noise.
 */
#include "synth/Synth.h"

#include <cmath>
#include <random>

QVector<SynthPoint> MakeSynthScan(const SynthScan& scan)
{
    QVector<SynthPoint> out;
    std::mt19937 rng(scan.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const int n = std::max(scan.points, 1);
    for (int p = 0; p < n; ++p) {
        const double e = n == 1 ? scan.startEnergy
                                : scan.startEnergy + (scan.endEnergy - scan.startEnergy) * p / (n - 1);
        const double rel = e - scan.edgeEnergy;
        const double step = 0.5 + std::atan(rel / 3.0) / M_PI;
        double wiggle = 0.0;
        // The wiggle divides by k, which goes to zero at the edge, so it starts only beyond 5 eV
        // above it.
        if (rel > 5) {
            const double k = std::sqrt(0.2624682185209879 * rel);
            wiggle = 0.12 * std::sin(2 * 2.2 * k + 0.6) * std::exp(-0.01 * k * k) / k;
        }
        const double mu = scan.preEdgeMu - 1e-5 * rel + scan.edgeStep * step * (1 + wiggle);
        const double io = scan.ioCountsPerSecond * (1 + 0.002 * gauss(rng));
        const double i = io * std::exp(-mu) * (1 + 0.002 * gauss(rng));
        out.push_back({e, mu, io, i});
    }
    return out;
}

double BraggAngle(double energyEv, double dspacing)
{
    // An energy too low for the spacing pushes the quotient above 1, and asin then returns NaN.
    return std::asin(6199.21363779003 / dspacing / energyEv) * 180.0 / M_PI;
}
