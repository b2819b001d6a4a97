/*
 * Produces SPring-8 raw files in two header layouts, v1a and v1b. A synthetic scan is first turned
 * into points and blocks with rounded values, then the header is filled in by byte offset and the
 * block table and point lines are appended as text. The version string picks the layout, the
 * column titles and the column order together, so these have to change together. Line breaks are
 * written as CR LF throughout and exchanged at the very end if the file asks for another.
 */
#include "synth/Spring8Synth.h"

#include "base/Cp932.h"

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace {

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// A fixed-column header: blanks everywhere, each value put at its byte offset.
class FixedHeader {
public:
    explicit FixedHeader(int size) : bytes_(size, ' ') {}
    void text(int offset, int width, const QString& value) { put(offset, width, Cp932::encode(value)); }
    void raw(int offset, int width, const QByteArray& value) { put(offset, width, value); }
    void number(int offset, int width, double value, int decimals)
    {
        // Text wider than the field gets no blanks and is passed on whole, so that put refuses it.
        const QByteArray t = QByteArray::number(value, 'f', decimals);
        put(offset, width, QByteArray(std::max<qsizetype>(0, width - t.size()), ' ') + t);
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    void put(int offset, int width, const QByteArray& value)
    {
        // A value that is too long throws instead of being cut, since a cut one would read back as
        // a different value. A shorter one leaves the blanks after it in place.
        if (value.size() > width || offset + width > bytes_.size())
            throw std::logic_error("header value does not fit its field: " + value.toStdString());
        bytes_.replace(offset, value.size(), value);
    }
    QByteArray bytes_;
};

// Byte offsets of one layout; widths follow the beamline's format description.
struct Layout {
    // The two tables below fill these members by position, so the order here and there must match.
    int size;
    int ringEnergy, ringEnergyWidth;
    int ringCurrent, ringCurrentWidth;
    int endCurrent, endCurrentWidth;
    int date, time, endTime;
    int fileName, paramFile, sample;
    int crystal, crystalWidth;
    int dspacing, dspacingWidth;
    int mode;
    int darkIo, darkI, darkWidth;
    int numBlocks, numPoints;
    int element, shell;
    int edgeEnergy, edgeEnergyWidth;
    int startAngle, scanEnd, angleWidth;
    int repetition, repetitions, repetitionWidth;
    // Labels and line breaks in the columns the reader passes over.
    QVector<std::pair<int, QByteArray>> gaps;
};

// The last two bytes, 455 and 456, stay blank; Spring8FileBytes can put a line break there.
const Layout kV1a{
    457, 19, 4, 26, 7, 33, 10, 52, 61, 66, 92, 134, 166, 257, 10, 270, 10, 284, 306, 318, 8,
    345, 357, 370, 373, 382, 6, 404, 430, 10, 451, 453, 2,
    {{23, "GeV"}, {43, "\r\nStart:"}, {85, "\r\nFile:"}, {124, "\r\nParam: "}, {164, "\r\n"},
     {246, "\r\nCrystal:"}, {267, "d="}, {280, "\r\nM:"}, {297, "\r\nDark: "}, {314, " I:"},
     {326, "\r\nBlocks:"}, {350, " Pts:"}, {362, "\r\nEdge:"}, {376, " E0:"},
     {388, "\r\nStart angle:"}, {414, " End angle:"}, {440, "\r\nRepeat:"}}};

const Layout kV1b{
    499, 19, 7, 29, 8, 37, 11, 57, 66, 71, 98, 141, 181, 273, 20, 296, 12, 311, 333, 348, 11,
    378, 390, 403, 406, 415, 9, 439, 466, 12, 489, 493, 4,
    {{26, "GeV"}, {48, "\r\nStart:"}, {90, "\r\nFile: "}, {130, "\r\nParam: "}, {171, "\r\nSample:"},
     {261, "\r\nCrystal:"}, {293, "d="}, {308, "\r\nM"}, {324, "\r\nDark: "}, {344, " I:"},
     {359, "\r\nBlocks:"}, {383, " Pts:"}, {395, "\r\nEdge:"}, {409, " E0:"},
     {424, "\r\nStart angle:"}, {451, " End angle:"}, {478, "\r\nRepeat:"}}};

QByteArray HeaderBytes(const Spring8SynthFile& f, const Layout& l, bool v1a)
{
    FixedHeader h(l.size);
    for (const auto& [offset, label] : l.gaps) h.raw(offset, int(label.size()), label);
    h.text(0, 3, f.version);
    h.text(3, 16, f.station);
    h.number(l.ringEnergy, l.ringEnergyWidth, f.ringEnergy, 1);
    h.number(l.ringCurrent, l.ringCurrentWidth, f.ringCurrent, 2);
    h.raw(l.endCurrent, 1, "-");
    // The end current's width covers the dash before it and the unit after it: of 10 bytes in v1a,
    // 7 are left for the number.
    h.number(l.endCurrent + 1, l.endCurrentWidth - 3, f.endCurrent, 2);
    h.raw(l.endCurrent + l.endCurrentWidth - 2, 2, "mA");
    h.text(l.date, 9, f.date);
    h.text(l.time, 5, f.time);
    // The field of 19 bytes includes the blank and dash, which leaves 17 for the end time itself.
    h.text(l.endTime, 19, QStringLiteral(" -") + f.endTime);
    h.text(l.fileName, 32, f.fileName);
    h.text(l.paramFile, 30, f.paramFile);
    h.text(l.sample, 80, f.sample);
    h.text(l.crystal, l.crystalWidth, f.crystal);
    h.number(l.dspacing, l.dspacingWidth, f.dspacing, 5);
    h.text(l.mode, 13, f.mode);
    h.number(l.darkIo, l.darkWidth, f.darkIo, 2);
    h.number(l.darkI, l.darkWidth, f.darkI, 2);
    // An announced count, when set, replaces the real one and may disagree with the table or the
    // points that follow.
    h.number(l.numBlocks, 5, f.announcedBlocks.value_or(int(f.blocks.size())), 0);
    h.number(l.numPoints, 5, f.announcedPoints.value_or(int(f.points.size())), 0);
    h.text(l.element, 3, f.element);
    h.text(l.shell, 3, f.shell);
    h.number(l.edgeEnergy, l.edgeEnergyWidth, f.edgeEnergy, 1);
    h.number(l.startAngle, l.angleWidth, f.startAngle, 5);
    h.number(l.scanEnd, l.angleWidth, f.scanEnd, 5);
    h.number(l.repetition, l.repetitionWidth, f.repetition, 0);
    // v1a has a slash and one digit for the total, so 10 or more repetitions make put throw; v1b
    // has a plain field of 4 bytes.
    if (v1a) {
        h.raw(l.repetitions, 1, "/");
        h.number(l.repetitions + 1, 1, f.repetitions, 0);
    } else {
        h.number(l.repetitions, l.repetitionWidth, f.repetitions, 0);
    }
    return h.bytes();
}

// Unlike the field helper of the header, this neither cuts nor throws: a value that is too wide
// makes the line longer and moves the columns after it.
QByteArray Fixed(double value, int width, int decimals)
{
    return QByteArray::number(value, 'f', decimals).rightJustified(width, ' ');
}

// Both layouts hold the time in tenths of a second, but v1a puts it last and has no encoder
// column.
QByteArray PointLine(const Spring8SynthPoint& p, bool v1a)
{
    if (v1a)
        return Fixed(p.angle, 11, 5) + Fixed(p.io, 11, 0) + Fixed(p.i, 11, 0) + Fixed(p.mut, 11, 6) +
               Fixed(p.time10, 6, 0);
    return Fixed(p.angle, 11, 5) + Fixed(p.encoder, 11, 5) + Fixed(p.time10, 6, 0) + Fixed(p.mut, 11, 6) +
           Fixed(p.io, 11, 0) + Fixed(p.i, 11, 0);
}

} // namespace

Spring8SynthFile MakeSpring8Synth(const QString& version, const QString& mode, const SynthScan& scan)
{
    Spring8SynthFile f;
    f.version = version;
    f.mode = mode;
    f.edgeEnergy = scan.edgeEnergy;
    const QVector<SynthPoint> points = MakeSynthScan(scan);
    // Any other mode text gets the yield signal computed below.
    const bool transmission = mode.trimmed() == QLatin1String("Transmission");
    // Pre-edge, edge and EXAFS blocks, the last counted twice as long.
    const double bounds[] = {scan.edgeEnergy - 30.0, scan.edgeEnergy + 60.0, 1e300};
    const double times[] = {1.0, 1.0, 2.0};
    int block = -1;
    for (int p = 0; p < points.size(); ++p) {
        const SynthPoint& s = points[p];
        // The bound of 1e300 ends the search, so b stays within 0 to 2. For an edge at 8979 eV the
        // limits are 8949 and 9039, and a point exactly on a limit belongs to the later block.
        int b = 0;
        while (s.energy >= bounds[b]) ++b;
        Spring8SynthPoint out;
        out.angle = RoundTo(BraggAngle(s.energy, f.dspacing), 5);
        out.encoder = RoundTo(out.angle + 0.0021 + 0.0002 * std::sin(0.37 * p), 5);
        out.time10 = times[b] * 10.0;
        out.io = std::round(s.io * times[b]);
        // Where mu equals its pre-edge value the signal is still 0.04 * 0.05, or 0.2 % of the Io
        // counts, so there is a background below the edge.
        const double yield = s.io * times[b] * 0.04 * (s.mu - scan.preEdgeMu + 0.05);
        out.i = std::round(transmission ? s.i * times[b] : yield);
        out.mut = RoundTo(transmission ? std::log(out.io / out.i) : out.i / out.io, 6);
        // A block is opened by its first point, so a range without points gets no entry in the
        // table.
        if (b != block) {
            f.blocks.push_back({out.angle, 0.0, times[b], 0});
            block = b;
        }
        Spring8SynthBlock& current = f.blocks.back();
        // The step is the distance from the block's first point to its second, so the test has to
        // come before the count is raised. A block of one point keeps a step of 0.
        if (current.points == 1) current.step = RoundTo(out.angle - current.start, 5);
        ++current.points;
        f.points.push_back(out);
    }
    // Needs at least one point in the scan.
    f.startAngle = f.points.front().angle;
    f.scanEnd = f.points.back().angle;
    return f;
}

QByteArray Spring8FileBytes(const Spring8SynthFile& f)
{
    // Every version text other than v1a gets the v1b layout.
    const bool v1a = f.version == QLatin1String("v1a");
    QByteArray out = HeaderBytes(f, v1a ? kV1a : kV1b, v1a);
    // Either the line break takes the header's last two blank bytes and the size stays as in the
    // layout, 499 for v1b, or it follows them and the block table starts two bytes later, at 501.
    if (f.headerEndsLine)
        out.replace(out.size() - 2, 2, "\r\n");
    else
        out += "\r\n";
    for (const Spring8SynthBlock& b : f.blocks)
        out += Fixed(b.start, 11, 5) + Fixed(b.step, 11, 5) + Fixed(b.countTime, 8, 2) + Fixed(b.points, 7, 0) +
               "\r\n";
    out += v1a ? "   Angle(deg)         Io          I        mut  Time\r\n"
               : "   Angle(deg)    Encoder  Time        mut         Io          I\r\n";
    for (const Spring8SynthPoint& p : f.points) out += PointLine(p, v1a) + "\r\n";
    // This also changes the breaks inside the header labels, so a line end of one byte moves the
    // header fields that follow each of them.
    if (f.lineEnd != "\r\n") out.replace("\r\n", f.lineEnd);
    return out;
}

QByteArray Spring8SampleFile()
{
    return Spring8FileBytes(MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission")));
}
