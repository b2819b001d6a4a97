/*
 * Builds the same three-block scan in two file layouts: binary counts behind a keyword block, and
 * comma-separated text. Each Make function fills an editable structure from ScanCounts, and its
 * bytes() writes the fields as they stand. Point counts and block limits are stored beside the
 * points, so a change to the points alone leaves them at their old values.
 */
#include "synth/TechnosSynth.h"

#include "base/Cp932.h"
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace {

struct Block {
    double start;
    double step;
};
const Block kBlocks[] = {{8700, 5}, {8950, 0.5}, {9100, 2.5}};
constexpr double kScanEnd = 9800;

// The points of the three blocks; the last block includes its end point.
QVector<TechnosCounts> ScanCounts(double ioTime, double iTime)
{
    QVector<TechnosCounts> out;
    const int n = int(std::size(kBlocks));
    for (int b = 0; b < n; ++b) {
        const double end = b + 1 < n ? kBlocks[b + 1].start : kScanEnd;
        // A block stops one step short of the next one's start, so no energy occurs twice: 250 / 5
        // = 50, 150 / 0.5 = 300 and 700 / 2.5 = 280, plus 1 for the end point, make 631.
        int count = int(std::lround((end - kBlocks[b].start) / kBlocks[b].step));
        if (b + 1 == n) ++count;
        SynthScan scan;
        scan.points = count;
        scan.startEnergy = kBlocks[b].start;
        // This is the block's last point, not its limit, because MakeSynthScan includes both ends:
        // 8700 + 5 * 49 = 8945 keeps the spacing at 5 eV.
        scan.endEnergy = kBlocks[b].start + kBlocks[b].step * (count - 1);
        scan.seed = 4711u + unsigned(b);
        for (const SynthPoint& p : MakeSynthScan(scan))
            out.push_back({p.energy, std::round(p.io * ioTime), std::round(p.i * iTime)});
    }
    return out;
}

QByteArray Number(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

} // namespace

QByteArray TechnosWsCount(double value)
{
    // Clamped before the cast, since converting a double outside the 32-bit range is undefined.
    // 8979 eV becomes 89790, written as 00 01 5E BE.
    const double scaled = std::clamp(std::round(value * 10.0), 0.0, 4294967295.0);
    const quint32 v = quint32(scaled);
    QByteArray out(4, '\0');
    for (int k = 0; k < 4; ++k) out[k] = char((v >> (8 * (3 - k))) & 0xFF);
    return out;
}

void TechnosWsFile::set(const QByteArray& keyword, const QByteArray& value)
{
    for (auto& p : params) {
        if (p.first == keyword) {
            p.second = value;
            return;
        }
    }
    params.push_back({keyword, value});
}

void TechnosWsFile::remove(const QByteArray& keyword)
{
    params.removeIf([&](const auto& p) { return p.first == keyword; });
}

QByteArray TechnosWsFile::bytes() const
{
    QByteArray out;
    for (const auto& [key, value] : params) out += key + ' ' + value + lineEnd;
    // Parameter text beyond 1024 bytes is neither padded nor cut; the counts then follow it
    // directly instead of starting at byte 1024.
    if (out.size() < 1024) out += QByteArray(1024 - out.size(), '\0');
    for (const TechnosCounts& p : points)
        out += TechnosWsCount(p.energy) + TechnosWsCount(p.io) + TechnosWsCount(p.i);
    return out;
}

TechnosWsFile MakeTechnosWsFile()
{
    TechnosWsFile f;
    f.points = ScanCounts(1.0, 1.0);
    const QByteArray n = QByteArray::number(f.points.size());
    // Energies and steps are written as ten times their value in eV and repeat kBlocks by hand, so
    // both must change together: 8950 becomes 89500, a step of 0.5 becomes 5.
    f.params = {
        {"files", "1"}, {"mtype", "0"}, {"fluoro", "0"}, {"imode", "1"}, {"value", "100"},
        {"imeas", "0"}, {"iaxis", "0"}, {"cry1", "'Ge(220)'"}, {"2d1", "40004"}, {"nrefl", "1"},
        {"target", "'Mo'"}, {"atom", "'Cu'"}, {"Z", "29"}, {"nedge", "0"}, {"edgeeng", "89790"},
        {"nblk", "3"}, {"estart1", "87000"}, {"estart2", "89500"}, {"estart3", "91000"},
        {"estop1", "89500"}, {"estop2", "91000"}, {"estop3", "98000"}, {"estep1", "50"},
        {"estep2", "5"}, {"estep3", "25"}, {"nod", n}, {"xg_kv", "20"}, {"xg_ma", "100"},
        {"slit", "'DS 1.0mm  RS 0.5mm'"}, {"smpl", "'CuO pellet'"},
        {"comnt", "'synthetic Cu K edge'"}, {"date", "'99/03/15'"}, {"pc_ll", "1.2"},
        {"pc_ul", "4.5"}, {"thick", "0"}, {"dmy1", "0"}, {"offset", "1024"}};
    return f;
}

QByteArray TechnosPcFile::bytes() const
{
    QByteArray out = Cp932::encode(title) + lineEnd;
    out += Cp932::encode(crystal) + ", " + Number(twoD, 4) + ", " + Number(order, 0) + ", " +
           Number(ioTime, 1) + ", " + Number(iTime, 1) + ", " + Number(edgeEnergy, 1) + ", " +
           QByteArray::number(blocks) + ", " + QByteArray::number(announcedPoints) + ", " +
           Cp932::encode(unused1) + ", " + Cp932::encode(unused2) + lineEnd;
    for (int k = 0; k < 5; ++k) out += (k ? ", " : "") + Number(bounds[k], 1);
    out += lineEnd;
    for (int k = 0; k < 4; ++k) out += (k ? ", " : "") + Number(steps[k], 1);
    out += lineEnd;
    for (const TechnosCounts& p : points)
        out += Number(p.energy, 1) + ", " + Number(p.io, 0) + ", " + Number(p.i, 0) + lineEnd;
    return out;
}

TechnosPcFile MakeTechnosPcFile()
{
    TechnosPcFile f;
    f.title = QStringLiteral("CuO pellet Cu-K");
    f.crystal = QStringLiteral("Si(111)");
    f.twoD = 6.2712;
    f.order = 1;
    f.ioTime = 1.0;
    f.iTime = 2.0;
    f.edgeEnergy = 8979.0;
    f.blocks = 3;
    f.unused1 = QStringLiteral("Cu");
    f.unused2 = QStringLiteral("K");
    // Three blocks need four bounds and three steps, but bytes() writes five and four whatever
    // `blocks` says; the spare entries repeat the last one.
    const double bounds[5] = {8700, 8950, 9100, 9800, 9800};
    const double steps[4] = {5, 0.5, 2.5, 2.5};
    std::copy(std::begin(bounds), std::end(bounds), f.bounds);
    std::copy(std::begin(steps), std::end(steps), f.steps);
    f.points = ScanCounts(f.ioTime, f.iTime);
    f.announcedPoints = int(f.points.size());
    return f;
}
