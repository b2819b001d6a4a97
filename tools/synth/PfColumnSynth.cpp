/*
 * Builds a column-layout measurement from a synthetic scan and prints it. The builder fixes
 * angles, blocks and rounded counts; the writer only formats them, so edits made in between appear
 * in the file unchanged.
 */
#include "synth/PfColumnSynth.h"

#include <algorithm>
#include <cmath>

using namespace PfSynth;

PfColumnData MakePfColumnData(const PfColumnRecipe& r)
{
    PfColumnData d;
    d.kind = r.kind;
    d.beamline = r.beamline;
    QVector<SynthPoint> scan = MakeSynthScan(r.scan);
    // Done before the blocks are split, as they follow the order of the points.
    if (r.descending) std::reverse(scan.begin(), scan.end());

    QVector<double> angles;
    for (const SynthPoint& s : scan) angles.push_back(Rounded(BraggAngle(s.energy, kTableSi111), 4));
    d.blocks = SplitBlocks(angles);
    d.startAngle = angles.front();
    for (int p = 0; p < scan.size(); ++p) {
        const SynthPoint& s = scan[p];
        const double time = d.blocks[BlockOf(d.blocks, p)].time;
        PfColumnPoint pt;
        pt.angle = angles[p];
        pt.io = std::llround(s.io * time);
        if (r.kind == 2) {
            pt.i = std::llround(s.i * time);
            pt.mu = Rounded(std::log(double(pt.io) / double(pt.i)), 6);
        } else {
            pt.i = std::llround(s.io * time * 0.004 * s.mu);
            pt.mu = Rounded(double(pt.i) / double(pt.io), 6);
        }
        d.points.push_back(pt);
    }
    return d;
}

QByteArray WritePfColumn(const PfColumnData& d)
{
    const QByteArray& e = d.lineEnd;
    const int points = d.announcedPoints >= 0 ? d.announcedPoints : int(d.points.size());
    const int blocks = d.announcedBlocks >= 0 ? d.announcedBlocks : int(d.blocks.size());
    QByteArray out;
    out += Right(QByteArray::number(d.kind), 5) + Left(d.beamline, 5) + Left(d.date, 8) + Left(d.time, 6) +
           Left(d.fileName, 14) + Left(d.crystal, 10) + Fixed(d.dspacing, 10, 5) + Fixed(d.monoExtra, 10, 4) + e;
    out += Left(d.sample, 40) + Fixed(d.ringEnergy, 8, 3) + Fixed(d.ringCurrent, 8, 2) + Fixed(d.darkIo, 8, 2) +
           Fixed(d.darkI, 8, 2) + Right(QByteArray::number(blocks), 5) + e;
    for (const Block& b : d.blocks)
        out += Fixed(b.start, 11, 4) + Fixed(b.step, 11, 5) + "," + Fixed(b.time, 7, 2) + "," +
               Right(QByteArray::number(b.points), 6) + e;
    // The block table holds no end angles, so the end of the last block is printed here, or 0
    // without blocks.
    const double scanEnd = d.blocks.isEmpty() ? 0.0 : d.blocks.back().end;
    out += Fixed(scanEnd, 11, 4) + Fixed(d.startAngle, 11, 4) + Right(QByteArray::number(d.repetition), 4) +
           Right(QByteArray::number(points), 7) + e;
    for (int p = 0; p < d.points.size(); ++p) {
        const PfColumnPoint& pt = d.points[p];
        out += Fixed(pt.angle, 9, 4) + Right(QByteArray::number(pt.io), 9) + Right(QByteArray::number(pt.i), 9) +
               Fixed(pt.mu, 12, 6);
        // A cell is 9 + 9 + 9 + 12 = 39 bytes. The line ends after every second cell and after the
        // last, so 41 points make 20 full lines and one of a single cell.
        if (p % 2 == 1 || p + 1 == d.points.size()) out += e;
    }
    return out;
}

QByteArray PfColumnSample()
{
    PfColumnRecipe recipe;
    recipe.scan.points = 400;
    return WritePfColumn(MakePfColumnData(recipe));
}
