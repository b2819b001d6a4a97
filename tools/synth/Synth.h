#pragma once
// Synthetic measurements for tests and samples: a realistic absorption edge with EXAFS wiggles
// and counting noise, from which each format's writer in this folder builds a file.
#include <QByteArray>
#include <QVector>

struct SynthScan {
    int points = 400;
    double edgeEnergy = 8979.0;  // eV (Cu K)
    double startEnergy = 8700.0;
    double endEnergy = 9800.0;
    double edgeStep = 1.2;       // mu x jump
    double preEdgeMu = 0.35;
    double ioCountsPerSecond = 2.0e5;
    unsigned seed = 12345;
};

struct SynthPoint {
    double energy;  // eV
    double mu;      // mu x without noise
    double io;      // Io counts per second, with noise
    double i;       // I counts per second, with noise, I = Io exp(-mu)
};

QVector<SynthPoint> MakeSynthScan(const SynthScan& scan);
// Bragg angle in degrees of an energy for lattice spacing d.
double BraggAngle(double energyEv, double dspacing);
