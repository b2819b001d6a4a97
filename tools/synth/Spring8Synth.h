#pragma once
// SPring-8 BL01B1 scan files, "v1a" and "v1b", built from a synthetic measurement: a fixed-column
// header of several lines, the scan blocks, a column heading and one line of numbers per point.
#include "synth/Synth.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

struct Spring8SynthBlock {
    double start = 0;      // degrees
    double step = 0;       // degrees, negative when the angle falls
    double countTime = 1;  // s
    int points = 0;
};

// One data line, in the units of the file; the values are already rounded to the digits the
// file shows, so a test can compute what a reader must make of them.
struct Spring8SynthPoint {
    double angle = 0;    // degrees
    double encoder = 0;  // degrees ("v1b" only)
    double io = 0;       // counts
    double i = 0;        // counts
    double mut = 0;      // the beamline's own absorption column
    double time10 = 10;  // counting time in units of 0.1 s
};

struct Spring8SynthFile {
    QString version = QStringLiteral("v1b");
    QString station = QStringLiteral("SPring-8 BL01B1");
    QString mode = QStringLiteral("Transmission");
    double ringEnergy = 8.0;
    double ringCurrent = 99.7;
    double endCurrent = 99.1;
    QString date = QStringLiteral("01.05.12");
    QString time = QStringLiteral("14:32");
    QString endTime = QStringLiteral("01.05.12 15:10:22");
    QString fileName = QStringLiteral("C:\\XAFS\\0105\\CU001.DAT");
    QString paramFile = QStringLiteral("CU_K_STD.PRM");
    QString sample = QStringLiteral("銅箔 Cu foil 10um");
    QString crystal = QStringLiteral("Si(111)");
    double dspacing = 3.13551;
    double darkIo = 12.5;
    double darkI = 8.25;
    QString element = QStringLiteral("Cu ");
    QString shell = QStringLiteral("K");
    double edgeEnergy = 8979.0;
    double startAngle = 0;
    double scanEnd = 0;
    int repetition = 1;
    int repetitions = 3;
    QVector<Spring8SynthBlock> blocks;
    QVector<Spring8SynthPoint> points;
    std::optional<int> announcedPoints;  // the header's point count; default: the points given
    std::optional<int> announcedBlocks;  // the header's block count; default: the blocks given
    QByteArray lineEnd = "\r\n";
    // The header's last two bytes are the line end of its last line, instead of a line end
    // following the header.
    bool headerEndsLine = false;
};

// A realistic scan over the synthetic edge in three blocks (pre-edge, edge, EXAFS), the angle
// falling as the energy rises. `mode` is the header's mode text.
Spring8SynthFile MakeSpring8Synth(const QString& version, const QString& mode, const SynthScan& scan = SynthScan());
QByteArray Spring8FileBytes(const Spring8SynthFile& file);

// The bundled sample: a "v1b" transmission scan over the Cu K edge.
QByteArray Spring8SampleFile();
