#pragma once
// Photon Factory files of the column layout: two fixed-column header lines, a free-format block
// table and run values, then two 39-character point cells per line with Io and I already summed.
// MakePfColumnData builds a realistic measurement that tests may edit before WritePfColumn.
#include "synth/PfSynthText.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct PfColumnRecipe {
    SynthScan scan{.points = 41};
    int kind = 2;            // 1 rocking curve, 2 transmission, 3 fluorescence, 4 electron yield
    bool descending = false; // scan from high to low energy
    QString beamline = QStringLiteral("BL7C");
};

struct PfColumnPoint {
    double angle = 0;  // degrees, as printed
    qint64 io = 0;     // counts
    qint64 i = 0;      // counts
    double mu = 0;     // the measuring system's own mu x, which the reader ignores
};

struct PfColumnData {
    int kind = 2;
    QString beamline;
    QString date = QStringLiteral("98.10.05"), time = QStringLiteral("09:12");
    QString fileName = QStringLiteral("CUFOIL01.DAT");
    QString crystal = QStringLiteral("Si(111)");
    double dspacing = 3.1355, monoExtra = 1.5;
    QString sample = QStringLiteral("Cu foil 5um  銅箔");
    double ringEnergy = 2.5, ringCurrent = 305.6, darkIo = 35.5, darkI = 12.25;
    QVector<PfSynth::Block> blocks;
    double startAngle = 0;
    int repetition = 1;
    QVector<PfColumnPoint> points;

    int announcedPoints = -1;  // -1: the number of points
    int announcedBlocks = -1;  // -1: the number of blocks
    QByteArray lineEnd = "\r\n";
};

PfColumnData MakePfColumnData(const PfColumnRecipe& recipe);
QByteArray WritePfColumn(const PfColumnData& data);
