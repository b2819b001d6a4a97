#pragma once
// KEK-PF raw files of version 9809: a fixed-column header, the block table, the counter channels
// and one free-format record per point. MakePf9809Data builds a realistic measurement that tests
// may edit before WritePf9809 turns it into the bytes of a file.
#include "synth/PfSynthText.h"
#include "synth/Synth.h"

#include <QByteArray>
#include <QString>
#include <QVector>

enum class PfMeasurement { Transmission, Fluorescence, ElectronYield };

struct Pf9809Recipe {
    SynthScan scan{.points = 60};
    PfMeasurement kind = PfMeasurement::Transmission;
    int iChannels = 1;        // I channels after the Io channel
    int unusedChannels = 0;   // channels of code 0 after the I channels
    int scalerType = 0;       // 0 and -1 number channels from 2, 1 from 1
    bool descending = false;  // scan from high to low energy
    QString facility = QStringLiteral("KEK-PF");
    QString beamline = QStringLiteral("BL12C");
};

struct Pf9809Point {
    double angle = 0;       // degrees, as printed
    double encoder = 0;     // degrees, as printed
    double time = 0;        // s, as printed
    QVector<qint64> counts; // per channel, firstChannel first
    QVector<double> extra;  // scaler type 1: one further value per channel
};

struct Pf9809Data {
    QString facility, beamline;
    QString fileName = QStringLiteral("CU_FOIL.001");
    QString startDate = QStringLiteral("98.10.05"), startTime = QStringLiteral("13:05");
    QString endDate = QStringLiteral("98.10.05"), endTime = QStringLiteral("13:42");
    QString sample = QStringLiteral("Cu foil 5um  銅箔 室温");
    double ringEnergy = 2.5, ringCurrent = 352.4, endCurrent = 331.8;
    QString crystal = QStringLiteral("Si(111)");
    double dspacing = 3.1355;
    double startAngle = 0;
    QString modeText = QStringLiteral("Transmission");
    int repetition = 1;
    QString paramFile = QStringLiteral("CUK.PRM");
    int blockUnit = 1;
    QVector<PfSynth::Block> blocks;
    QString scalerName = QStringLiteral("Ortec");
    int scalerType = 0;
    QVector<int> codes;          // per channel, firstChannel..NDCH
    QVector<double> offsets;     // per channel
    QVector<double> offsetExtra; // scaler type 1: per channel
    QVector<Pf9809Point> points;

    int announcedPoints = -1;   // Points= field; -1: the number of points
    int announcedBlocks = -1;   // Block = field; -1: the number of blocks
    QByteArray lineEnd = "\r\n";

    int firstChannel() const { return scalerType == 1 ? 1 : 2; }
    int lastChannel() const { return firstChannel() + int(codes.size()) - 1; }
};

Pf9809Data MakePf9809Data(const Pf9809Recipe& recipe);
QByteArray WritePf9809(const Pf9809Data& data);
