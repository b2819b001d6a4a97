/*
 * Makes a 9809 measurement in two stages: a synthetic scan becomes a plain data structure of
 * angles, blocks, channel codes and counts, and that structure is then printed as fixed-width
 * header, channel lines and point records. The writer computes no physics, so a change made to the
 * data between the stages reaches the file as it stands. Codes, offsets and the counts of each
 * point run in the same channel order, Io first, and have to stay in step.
 */
#include "synth/Pf9809Synth.h"

#include <algorithm>
#include <cmath>

using namespace PfSynth;

namespace {

int CodeOf(PfMeasurement kind)
{
    switch (kind) {
    case PfMeasurement::Transmission: return 2;
    case PfMeasurement::Fluorescence: return 3;
    case PfMeasurement::ElectronYield: return 4;
    }
    return 2;
}

QString ModeTextOf(PfMeasurement kind)
{
    switch (kind) {
    case PfMeasurement::Transmission: return QStringLiteral("Transmission");
    case PfMeasurement::Fluorescence: return QStringLiteral("Fluorescence");
    case PfMeasurement::ElectronYield: return QStringLiteral("Electron");
    }
    return {};
}

// The counts of one I channel: transmitted photons, or a fluorescence / electron signal that
// follows mu x with a gain of its own per detector element.
qint64 ICounts(const SynthPoint& s, PfMeasurement kind, int element, double time)
{
    if (kind == PfMeasurement::Transmission) return std::llround(s.i * time);
    const double gain = 0.004 * (1.0 + 0.15 * element);
    // The last factor is the transmitted intensity over its ideal value io * exp(-mu), so a
    // deviation the scan holds in i carries over to this signal. It is 1 when i is exactly ideal.
    return std::llround(s.io * time * gain * s.mu * (s.i / (s.io * std::exp(-s.mu))));
}

} // namespace

Pf9809Data MakePf9809Data(const Pf9809Recipe& r)
{
    Pf9809Data d;
    d.facility = r.facility;
    d.beamline = r.beamline;
    d.scalerType = r.scalerType;
    d.modeText = ModeTextOf(r.kind);
    QVector<SynthPoint> scan = MakeSynthScan(r.scan);
    // Reversing comes before the angles and blocks are derived, so that both follow the order of
    // the records in the file.
    if (r.descending) std::reverse(scan.begin(), scan.end());

    QVector<double> angles;
    // Rounded to the four decimals the file prints, so the data equal what a reader gets back from
    // the text.
    for (const SynthPoint& s : scan) angles.push_back(Rounded(BraggAngle(s.energy, kTableSi111), 4));
    d.blocks = SplitBlocks(angles);
    // Needs a scan of at least one point.
    d.startAngle = angles.front();

    d.codes = {1};
    for (int k = 0; k < r.iChannels; ++k) d.codes.push_back(CodeOf(r.kind));
    for (int k = 0; k < r.unusedChannels; ++k) d.codes.push_back(0);
    for (int k = 0; k < d.codes.size(); ++k) {
        // The offsets differ per channel, 12.5, 15.75, 19 and so on, so that a mix-up of channels
        // shows in the result.
        d.offsets.push_back(Rounded(12.5 + 3.25 * k, 2));
        if (r.scalerType == 1) d.offsetExtra.push_back(0.0);
    }

    for (int p = 0; p < scan.size(); ++p) {
        const SynthPoint& s = scan[p];
        Pf9809Point pt;
        pt.angle = angles[p];
        pt.encoder = Rounded(angles[p] + 0.0021 + 0.0004 * std::sin(p * 0.1), 4);
        // The time comes from the point's block, so the counts agree with the block table in the
        // header.
        pt.time = d.blocks[BlockOf(d.blocks, p)].time;
        pt.counts.push_back(std::llround(s.io * pt.time));
        int element = 0;
        for (int code : d.codes.mid(1))
            pt.counts.push_back(code == 0 ? 3 : ICounts(s, r.kind, element++, pt.time));
        if (r.scalerType == 1)
            for (int k = 0; k < d.codes.size(); ++k) pt.extra.push_back(Rounded(0.5 * k, 1));
        d.points.push_back(pt);
    }
    return d;
}

namespace {

void Line(QByteArray& out, const QByteArray& text, const QByteArray& lineEnd)
{
    out += text;
    out += lineEnd;
}

QByteArray HeaderLines(const Pf9809Data& d)
{
    const QByteArray& e = d.lineEnd;
    // A value of zero or more is printed as given, even when it disagrees with the records that
    // follow; only a negative one is replaced by the real count.
    const int points = d.announcedPoints >= 0 ? d.announcedPoints : int(d.points.size());
    const int blocks = d.announcedBlocks >= 0 ? d.announcedBlocks : int(d.blocks.size());
    QByteArray out;
    Line(out, "  9809     " + Left(d.facility, 8) + " " + Left(d.beamline, 6), e);
    Line(out, " " + Left(d.fileName, 14) + "  " + Left(d.startDate, 8) + " " + Left(d.startTime, 5) + " - " +
                  Left(d.endDate, 8) + " " + Left(d.endTime, 5), e);
    Line(out, " " + Left(d.sample, 80), e);
    Line(out, " Ring : " + Fixed(d.ringEnergy, 5, 3) + " GeV  " + Fixed(d.ringCurrent, 6, 1) + " mA - " +
                  Fixed(d.endCurrent, 6, 1), e);
    Line(out, " Mono :   " + Left(d.crystal, 10) + "    D= " + Fixed(d.dspacing, 8, 4) +
                  " A    Initial angle=" + Fixed(d.startAngle, 9, 4), e);
    // The number in brackets counts all channels, Io and unused ones included.
    Line(out, " XAFS     " + Left(d.modeText, 13) + "(" + Right(QByteArray::number(d.codes.size()), 2) +
                  ")   Repetition=" + Right(QByteArray::number(d.repetition), 3) + "     Points=" +
                  Right(QByteArray::number(points), 5), e);
    Line(out, " Param file : " + Left(d.paramFile, 14) + "  (Unit code  " + QByteArray::number(d.blockUnit) +
                  ")     Block =" + Right(QByteArray::number(blocks), 5), e);
    Line(out, " Block      Init.     Final.        Step        Time    Points", e);
    Line(out, " ----------------------------------------------------------------", e);
    for (int b = 0; b < d.blocks.size(); ++b) {
        const Block& k = d.blocks[b];
        Line(out, " " + Right(QByteArray::number(b + 1), 5) + "     " + Fixed(k.start, 10, 4) + Fixed(k.end, 10, 4) +
                      Fixed(k.step, 13, 5) + Fixed(k.time, 11, 2) + Right(QByteArray::number(k.points), 10), e);
    }
    // NDCH is the number of the last channel, not a count: three codes with scaler type 0 are
    // channels 2 to 4, so 4 is printed.
    Line(out, " " + Left(d.scalerName, 5) + "(" + Right(QByteArray::number(d.scalerType), 2) + ")     NDCH =" +
                  Right(QByteArray::number(d.lastChannel()), 2), e);
    Line(out, "   Angle(c)  Angle(o)    Time  Counts per channel", e);
    return out;
}

QByteArray ChannelLines(const Pf9809Data& d)
{
    QByteArray codes = Left(QStringLiteral(" Mode of channels"), 30);
    for (int c : d.codes) codes += Right(QByteArray::number(c), 8);
    // Scaler type 1 lists the further columns on the same line; the reader passes over them.
    if (d.scalerType == 1)
        for (int k = 0; k < d.codes.size(); ++k) codes += Right("0", 8);
    // Offsets take 10 bytes each but the further values 8, unlike the codes above, where every
    // column is 8 wide.
    QByteArray offsets = Left(QStringLiteral(" Offset (counts/s)"), 30);
    for (double o : d.offsets) offsets += Fixed(o, 10, 2);
    for (double o : d.offsetExtra) offsets += Fixed(o, 8, 1);
    QByteArray out;
    Line(out, codes, d.lineEnd);
    Line(out, offsets, d.lineEnd);
    return out;
}

} // namespace

QByteArray WritePf9809(const Pf9809Data& d)
{
    QByteArray out = HeaderLines(d) + ChannelLines(d);
    for (const Pf9809Point& p : d.points) {
        // Angle, encoder and time fill 28 bytes and each count 10 more, so a record of three
        // counts is 58 bytes long before its line end. A count of more than 10 digits would lose
        // its leading ones in Right.
        QByteArray rec = Fixed(p.angle, 10, 4) + Fixed(p.encoder, 10, 4) + Fixed(p.time, 8, 2);
        for (qint64 c : p.counts) rec += Right(QByteArray::number(c), 10);
        for (double x : p.extra) rec += Fixed(x, 8, 1);
        Line(out, rec, d.lineEnd);
    }
    return out;
}

QByteArray Pf9809Sample()
{
    Pf9809Recipe recipe;
    recipe.scan.points = 400;
    recipe.kind = PfMeasurement::Fluorescence;
    // With the unused channel the codes become 1, 3, 3, 3, 3, 0, which are channels 2 to 7.
    recipe.iChannels = 4;
    recipe.unusedChannels = 1;
    Pf9809Data d = MakePf9809Data(recipe);
    d.fileName = QStringLiteral("CUFL0001.DAT");
    d.sample = QStringLiteral("Cu 0.5wt% in BN  蛍光法");
    return WritePf9809(d);
}
