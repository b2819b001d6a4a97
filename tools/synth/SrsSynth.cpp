/*
 * Turns synthetic scans into the text of SRS station files in two layouts. A Make function fills a
 * plain structure with points already rounded to the digits printed, and the matching bytes
 * function formats it into fixed-width columns between a namelist and an optional end line. A
 * caller can alter the structure between the two steps.
 */
#include "synth/SrsSynth.h"

#include "base/Cp932.h"

#include <cmath>

namespace {
constexpr double kSi220 = 1.9201;

// Pads on the left but never truncates: a value wider than its field lengthens the line and shifts
// the columns after it.
QByteArray Fixed(double value, int width, int decimals)
{
    return QByteArray::number(value, 'f', decimals).rightJustified(width, ' ');
}
} // namespace

SrsSynthFile MakeSrsSynth(const SynthScan& scan)
{
    SrsSynthFile f;
    for (const SynthPoint& s : MakeSynthScan(scan)) {
        SrsSynthPoint p;
        p.angleMdeg = std::round(BraggAngle(s.energy, kSi220) * 1000.0 * 10.0) / 10.0;
        p.timeMs = 1000;
        p.io = std::round(s.io);
        p.i = std::round(s.i);
        p.extra = std::round(s.io * 0.01);
        f.points.push_back(p);
    }
    return f;
}

QByteArray SrsFileBytes(const SrsSynthFile& f)
{
    QByteArray out = " &SRS\r\n";
    for (const QString& line : f.namelist) out += ' ' + Cp932::encode(line) + "\r\n";
    out += " &END\r\n";
    for (const SrsSynthPoint& p : f.points) {
        out += Fixed(p.angleMdeg, 10, 1) + Fixed(p.timeMs, 9, 1) + Fixed(p.io, 11, 1) + Fixed(p.i, 11, 1) +
               Fixed(p.extra, 9, 1);
        if (!f.stationRecords) {
            out += "\r\n";
            continue;
        }
        out += Fixed(p.extra * 0.5, 9, 1) + "\r\n";
        for (int k = 0; k < f.detectorLines; ++k) {
            for (int d = 0; d < 4; ++d) out += Fixed(p.extra * (k + d + 1) * 0.1, 9, 1);
            out += "\r\n";
        }
    }
    if (f.endOfData) out += "END OF DATA\r\n";
    // Done last so that it reaches the line ends written above; a CR LF inside a namelist entry
    // changes too.
    if (f.lineEnd != "\r\n") out.replace("\r\n", f.lineEnd);
    return out;
}

SrsEnergySynthFile MakeSrsEnergySynth()
{
    SrsEnergySynthFile f;
    // Steps of 0.5 and then 0.2 give 20 + 150 intervals, so 171 points. The limit lies 0.05 above
    // 560 so that rounding error summed up in e cannot drop the last one.
    for (double e = 520.0; e < 560.05;) {
        // An edge at 531 eV on a sloping background; the reference mesh current falls slowly.
        const double yield = 0.2 + 0.001 * (e - 520.0) + (e > 531.0 ? 0.5 : 0.0);
        SrsEnergySynthPoint p;
        p.energy = std::round(e * 100.0) / 100.0;
        p.refer = std::round(50000.0 - 10.0 * (e - 520.0));
        // Derived from the rounded reference, so signal1 / refer gives back the yield to within
        // rounding: 10000 / 50000 = 0.2 at 520 eV.
        p.signal1 = std::round(p.refer * yield);
        p.signal2 = std::round(p.refer * yield * 0.1);
        p.signal3 = std::round(p.refer * 0.01);
        p.encoder = std::round(e * 37.0);
        f.points.push_back(p);
        e += e < 530.0 ? 0.5 : 0.2;
    }
    return f;
}

QByteArray SrsEnergyFileBytes(const SrsEnergySynthFile& f)
{
    QByteArray out = " &SRS\r\n";
    for (const QString& line : f.namelist) out += ' ' + Cp932::encode(line) + "\r\n";
    out += " &END\r\n";
    for (const QString& line : f.regions) out += Cp932::encode(line) + "\r\n";
    out += f.heading + "\r\n";
    for (const SrsEnergySynthPoint& p : f.points) {
        out += Fixed(p.energy, 8, 2) + Fixed(p.timeMs, 9, 1) + Fixed(p.refer, 9, 0) + Fixed(p.signal1, 9, 0) +
               Fixed(p.signal2, 9, 0) + Fixed(p.signal3, 9, 0) + Fixed(p.encoder, 9, 0) + "\r\n";
    }
    if (f.endOfData) out += "END OF DATA\r\n";
    return out;
}

QByteArray SrsSampleFile() { return SrsFileBytes(MakeSrsSynth()); }
