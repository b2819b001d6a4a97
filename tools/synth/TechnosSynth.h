#pragma once
// Synthetic Technos EXAC files: the work-station layout (a keyword block of 1024 bytes, then
// big-endian counts) and the PC layout (free-format text), both holding a Cu K edge measured
// over three blocks, built from the synthetic measurement of Synth.h. Tests change single
// parameters or points before taking the bytes.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <utility>

// One point as the instrument recorded it: energy in eV and the counts of Io and I.
struct TechnosCounts {
    double energy;
    double io;
    double i;
};

// The four bytes of a work-station count: value x 10 as a big-endian unsigned integer.
QByteArray TechnosWsCount(double value);

struct TechnosWsFile {
    QVector<std::pair<QByteArray, QByteArray>> params;  // keyword, value as written
    QVector<TechnosCounts> points;
    QByteArray lineEnd = "\n";

    // Replaces the value of a keyword, or appends the keyword when it is not there yet.
    void set(const QByteArray& keyword, const QByteArray& value);
    void remove(const QByteArray& keyword);
    // The parameter lines, NUL padding up to byte 1024, then the counts of every point.
    QByteArray bytes() const;
};

struct TechnosPcFile {
    QString title;
    QString crystal;
    double twoD = 0, order = 0, ioTime = 0, iTime = 0, edgeEnergy = 0;
    int blocks = 0;
    int announcedPoints = 0;
    QString unused1, unused2;
    double bounds[5] = {};
    double steps[4] = {};
    QVector<TechnosCounts> points;
    QByteArray lineEnd = "\r\n";

    QByteArray bytes() const;  // code page 932 text
};

// Cu K edge, Ge(220) crystal, FT mode 1 s per point, blocks 8700-8950-9100-9800 eV in steps of
// 5, 0.5 and 2.5 eV: 631 points.
TechnosWsFile MakeTechnosWsFile();
// The same scan on an EXAC-800 with a Si(111) crystal, Io counted 1 s and I 2 s per point.
TechnosPcFile MakeTechnosPcFile();
