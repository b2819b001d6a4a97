#pragma once
// Daresbury SRS station files built from a synthetic measurement: the " &SRS" namelist and five
// values per point (angle in millidegrees, time in ms, Io, I, one more), ended by "END OF DATA".
#include "synth/Synth.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

// One point in the units of the file, already rounded to the digits the file shows.
struct SrsSynthPoint {
    double angleMdeg = 0;
    double timeMs = 1000;
    double io = 0;
    double i = 0;
    double extra = 0;
};

struct SrsSynthFile {
    // The namelist lines between " &SRS" and " &END", each written with one leading blank.
    QStringList namelist = {
        QStringLiteral("SRSRUN=   12345,SRSDAT='960512',SRSTIM='143210',"),
        QStringLiteral("SRSSTN='7.1',SRSPRJ='XAFS    ',SRSEXP='CU K    ',"),
        QStringLiteral("SRSTLE='Cu foil, 10 um, room temperature',"),
        QStringLiteral("SRSCN1=  182.30,SRSCN2=    0.00,SRSCN3=    0.00,"),
    };
    QVector<SrsSynthPoint> points;
    bool endOfData = true;  // false: the file stops after the last point
    QByteArray lineEnd = "\r\n";
    // As the stations wrote their files: each record of six values on one line (angle, time, Io,
    // I, `extra` and a second detector value), followed by this many lines of four further
    // detector values each.
    bool stationRecords = false;
    int detectorLines = 2;
};

// A scan over the synthetic edge with the Si(220) monochromator of the station, the angle falling
// as the energy rises.
SrsSynthFile MakeSrsSynth(const SynthScan& scan = SynthScan());
QByteArray SrsFileBytes(const SrsSynthFile& file);

// A soft X-ray station's file: the namelist, "C" lines with the scan regions, a heading line of
// column names, then per point the energy in eV, counting time in ms, the reference (Io) and three
// signals (the first the electron yield, I) and an encoder reading.
struct SrsEnergySynthPoint {
    double energy = 0;
    double timeMs = 1000;
    double refer = 0;
    double signal1 = 0, signal2 = 0, signal3 = 0;
    double encoder = 0;
};
struct SrsEnergySynthFile {
    QStringList namelist = {
        QStringLiteral("SRSRUN=   23456,SRSDAT='021111',SRSTIM='101500',"),
        QStringLiteral("SRSSTN='5U.1',SRSPRJ='NEXAFS  ',SRSEXP='O K     ',"),
        QStringLiteral("SRSTLE='TiO2 (110) crystal'"),
        QStringLiteral("SRSCN1=  205.10,SRSCN2=    0.00,SRSCN3=    0.00,"),
    };
    QStringList regions = {QStringLiteral("C  REGION 1  520.0 TO 530.0 EV STEP 0.50"),
                           QStringLiteral("C  REGION 2  530.0 TO 560.0 EV STEP 0.20")};
    QByteArray heading = "  ENERGY     TIME    REFER  SIGNAL1  SIGNAL2  SIGNAL3  ENCODER";
    QVector<SrsEnergySynthPoint> points;
    bool endOfData = true;
};
// An oxygen K-edge scan from 520 to 560 eV over the scan regions' two steps.
SrsEnergySynthFile MakeSrsEnergySynth();
QByteArray SrsEnergyFileBytes(const SrsEnergySynthFile& file);

// The bundled sample: a transmission scan over the Cu K edge.
QByteArray SrsSampleFile();
