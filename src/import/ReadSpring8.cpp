#include "import/ReadSpring8.h"

#include "base/Cp932.h"
#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/SingleMath.h"
#include "import/ElementNumber.h"
#include "import/ReaderToolkit.h"
#include "import/Spring8Report.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr UiText kReadTitle{"ReadSpring8", QT_TRANSLATE_NOOP("ReadSpring8", "SPring-8測定データ読み込み")};
constexpr UiText kFileTitle{"ReadSpring8", QT_TRANSLATE_NOOP("ReadSpring8", "SPring-8測定データファイル")};

// A header field: byte offset, width, and the characters of the field that precede its value.
struct Field {
    int offset;
    int width;
    int skip = 0;
};

// How many numbers a point line holds, and where each value stands among them (-1: absent).
struct Columns {
    int count, angle, encoder, time, mut, io, i;
};

// Where the two layout versions keep their values.
struct Layout {
    bool v1a;
    int headerSize;
    Columns columns;
    Field ringEnergy, ringCurrent, endCurrent, date, time, endTime, fileName, paramFile, sample,
        crystal, dspacing, mode, darkIo, darkI, numBlocks, numPoints, element, shell, edgeEnergy,
        startAngle, scanEnd, repetition, repetitions;
};

const Layout kV1a{true, 457, {5, 0, -1, 4, 3, 1, 2},
                  {19, 4}, {26, 7}, {33, 10, 1}, {52, 9}, {61, 5}, {66, 19, 2}, {92, 32}, {134, 30},
                  {166, 80}, {257, 10}, {270, 10}, {284, 13}, {306, 8}, {318, 8}, {345, 5}, {357, 5},
                  {370, 3}, {373, 3}, {382, 6}, {404, 10}, {430, 10}, {451, 2}, {453, 2, 1}};
const Layout kV1b{false, 499, {6, 0, 1, 2, 3, 4, 5},
                  {19, 7}, {29, 8}, {37, 11, 1}, {57, 9}, {66, 5}, {71, 19, 2}, {98, 32}, {141, 30},
                  {181, 80}, {273, 20}, {296, 12}, {311, 13}, {333, 11}, {348, 11}, {378, 5}, {390, 5},
                  {403, 3}, {406, 3}, {415, 9}, {439, 12}, {466, 12}, {489, 4}, {493, 4}};

enum class Mode { Transmission, Fluorescence, ElectronYield, Unknown };

struct ModeOf {
    Mode mode;
    QString prefix;
};

ModeOf ModeFromText(const QString& text)
{
    if (text == QLatin1String("Transmission")) return {Mode::Transmission, QString()};
    if (text == QLatin1String("Fluorescence")) return {Mode::Fluorescence, QStringLiteral("F-")};
    if (text == QLatin1String("ElectronYield")) return {Mode::ElectronYield, QStringLiteral("E-")};
    return {Mode::Unknown, QString()};
}

// The header's fixed fields are counted in bytes of lines that end in CR LF, but files reach us
// with their line ends changed to LF or CR. Only the header is rewritten with CR LF, so that its
// fields stand where they belong; the body is read in place, as every line end reads alike there.
class CrLfHeader {
public:
    // The first `size` bytes of the file as CR LF text (fewer when the file ends first).
    CrLfHeader(QByteArrayView file, qsizetype size)
    {
        bytes_.reserve(size + 1);
        origin_.reserve(size_t(size) + 2);
        qsizetype k = 0;
        while (bytes_.size() < size && k < file.size()) {
            const char c = file[k];
            if (c != '\r' && c != '\n') {
                put(c, k);
                ++k;
                continue;
            }
            // The LF of a pair comes from the byte after the line end's first one: for a lone CR
            // or LF that is where the next line begins, and a reader positioned there sees the
            // same as one positioned between the CR and LF of the rewritten text.
            put('\r', k);
            put('\n', k + 1);
            k += c == '\r' && k + 1 < file.size() && file[k + 1] == '\n' ? 2 : 1;
        }
        origin_.push_back(k);
    }
    const QByteArray& bytes() const { return bytes_; }
    // Where the byte at `pos` of the rewritten header came from in the file; the end of the
    // rewritten header for a position beyond it.
    qsizetype filePosition(qsizetype pos) const { return origin_[size_t(std::min(pos, bytes_.size()))]; }

private:
    void put(char c, qsizetype from)
    {
        bytes_ += c;
        origin_.push_back(from);
    }
    QByteArray bytes_;
    std::vector<qsizetype> origin_;  // per rewritten byte, and one for the end
};

class Header {
public:
    explicit Header(const QByteArray& bytes) : bytes_(bytes) {}
    QString text(const Field& f) const { return Cp932::decode(bytes_.mid(f.offset + f.skip, f.width - f.skip)); }
    QString trimmed(const Field& f) const { return text(f).trimmed(); }
    double number(const Field& f) const { return ReadNumber(text(f)); }

private:
    const QByteArray& bytes_;
};

// The absorbing element: a known symbol in its two-character form, blanks otherwise.
QString EdgeElementOf(const QString& field)
{
    QString symbol = field.left(2);
    return ElementNumber(symbol) == 0 ? QStringLiteral("  ") : symbol;
}

// Every header field of the layout but the two counts, which are checked before they are used.
void SetHeaderFields(MeasHeader& h, Spring8Extras& x, const Header& f, const Layout& l)
{
    h.RingEnergy = float(f.number(l.ringEnergy));
    h.RingCurrent = float(f.number(l.ringCurrent));
    x.EndCurrent = float(f.number(l.endCurrent));
    MeasHeader::setText(h.MeasDate, f.trimmed(l.date));
    MeasHeader::setText(h.MeasTime, f.trimmed(l.time));
    x.EndTime = f.trimmed(l.endTime);
    MeasHeader::setText(h.DataFileName, FileTitleOf(f.trimmed(l.fileName)));
    x.ParamFile = f.trimmed(l.paramFile);
    MeasHeader::setText(h.SampleText, f.trimmed(l.sample));
    MeasHeader::setText(h.CrystalName, f.trimmed(l.crystal));
    h.Dspacing = float(f.number(l.dspacing));
    h.DarkIo = float(f.number(l.darkIo));
    h.DarkI = float(f.number(l.darkI));
    MeasHeader::setText(h.EdgeElement, EdgeElementOf(f.text(l.element)));
    MeasHeader::setText(h.EdgeShell, f.trimmed(l.shell));
    h.EdgeEnergy = float(f.number(l.edgeEnergy));
    h.StartAngle = float(f.number(l.startAngle));
    h.ScanEnd = float(f.number(l.scanEnd));
    h.Repetition = RoundToInt16(f.number(l.repetition));
    x.Repetitions = RoundToInt16(f.number(l.repetitions));
    MeasHeader::setText(h.StationName, QStringLiteral("SP8-BL01B1"));
}

// A point's counting time: the file gives it in tenths of a second.
float CountingTime(const double* v, const Columns& columns)
{
    return float(double(float(v[columns.time])) * 0.1);
}

// The counting time of the first point is not positive: the blocks' set times stand in for the
// whole file.
bool FirstTimeMissing(TextReader& in, const Columns& columns)
{
    const qsizetype mark = in.position();
    std::array<double, 6> v{};
    const bool read = FreeFormatReader(in).numbers(v.data(), columns.count);
    in.seek(mark);
    return read && !(CountingTime(v.data(), columns) > 0);
}

// How many point lines one call of the number loop reads.
constexpr int kLinesPerCall = 256;

// The values of up to `lines` point lines of `count` numbers each into `values`: how many lines
// were read, fewer when the text ends first. Line ends separate values as blanks do, so one call
// for all the lines gives the values of one call per line; only when the text ends within them
// are they read again line by line, to find the last whole one and leave the text after it.
int ReadPointLines(TextReader& in, int count, int lines, double* values)
{
    const qsizetype mark = in.position();
    FreeFormatReader reader(in);
    if (reader.numbers(values, count * lines)) return lines;
    in.seek(mark);
    for (int k = 0; k < lines; ++k)
        if (!reader.numbers(values + size_t(k) * size_t(count), count)) return k;
    return lines;
}

struct PointLoop {
    Spectrum& s;
    BadPoints& bad;
    const Layout& layout;
    Mode mode;
    bool blockTimes;  // the "v1a" files whose first counting time is missing
    int kept = 0;
    // Where the blocks stand over the lines read so far, and the last line's counting time.
    int block = 1;
    int endLine = 0;
    float time = 0;
    float energyConstant = 0;

    // The counting time of a point in s. A time that is not positive is replaced by the set time
    // of its block, and when that is not positive either the point's rates are left at 0.
    float timeOf(const double* v) const
    {
        const float set = s.DataHeader.block(block).CountTime;
        if (blockTimes) return set;
        const float t = CountingTime(v, layout.columns);
        return t > 0 ? t : set;
    }

    void run(TextReader& in)
    {
        MeasHeader& h = s.DataHeader;
        const Columns& col = layout.columns;
        const int announced = h.NumPoints;
        endLine = h.block(1).PointCount;
        energyConstant = EnergyConstant(h.Dspacing);
        std::vector<double> values(size_t(kLinesPerCall) * size_t(col.count));
        int lines = 0;
        while (lines < announced) {
            const int wanted = std::min(kLinesPerCall, announced - lines);
            const int got = ReadPointLines(in, col.count, wanted, values.data());
            storeLines(values.data(), lines, got);
            lines += got;
            if (got < wanted) break;
        }
        bad.finish();
        if (lines > 0 && !blockTimes) h.block(block).CountTime = time;
    }

    // Lines first + 1 to first + n, their values in `values`: each line's counting time and block,
    // and the points kept. The energies of the lines' angles come first, in one pass, and a
    // transmission scan's logarithms last, in another.
    void storeLines(const double* values, int first, int n)
    {
        MeasHeader& h = s.DataHeader;
        const Columns& col = layout.columns;
        const size_t count = size_t(col.count);
        // Set before use, up to n; cleared, so that no compiler takes the rest for unset input.
        float angles[kLinesPerCall] = {};
        float energies[kLinesPerCall];
        double quotients[kLinesPerCall] = {};
        for (int k = 0; k < n; ++k) angles[k] = float(values[size_t(k) * count + size_t(col.angle)]);
        EnergiesFromAngles(energyConstant, angles, energies, n);
        // Raw pointers from index 0 for point 1: looked up through the spectrum, each store would
        // fetch its array's address again.
        float* mue = s.Mue.data();
        float* ioRate = s.IoRate.data();
        float* iRate = s.IRate.data();
        float* angle = s.Angle.data();
        float* encoder = s.EncoderAngle.data();
        float* energy = s.Energy.data();
        const int keptBefore = kept;
        for (int k = 0; k < n; ++k) {
            const double* v = values + size_t(k) * count;
            const int line = first + k + 1;
            time = timeOf(v);
            // Blocks are counted over the lines read, kept or not.
            if (line == endLine) {
                if (!blockTimes) h.block(block).CountTime = time;
                if (block < h.NumBlocks) endLine += h.block(++block).PointCount;
            }
            const double io = v[col.io];
            const double i = v[col.i];
            if (mode != Mode::Unknown &&
                !bad.intensitiesUsable(io, mode == Mode::Transmission ? i : 1.0, line))
                continue;
            const std::optional<float> e = bad.energyOf(angles[k], energies[k], line);
            if (!e) continue;
            const int u = kept++;
            if (mode == Mode::Transmission) quotients[u - keptBefore] = io / i;
            else mue[u] = float(mode == Mode::Unknown ? v[col.mut] : i / io);
            ioRate[u] = time > 0 ? float(CountsOverTime(io, time)) : 0.0f;
            iRate[u] = time > 0 ? float(CountsOverTime(i, time)) : 0.0f;
            angle[u] = angles[k];
            if (col.encoder >= 0) encoder[u] = float(v[col.encoder]);
            energy[u] = *e;
        }
        if (mode == Mode::Transmission) SinglesOfLogs(quotients, mue + keptBefore, kept - keptBefore);
        std::copy(mue + keptBefore, mue + kept, s.MueOrg.data() + keptBefore);
    }
};

// The header, its counts and the block values, up to the column heading. False for a header the
// store cannot take: counts from a file are trusted only within what the record and store hold.
bool ReadHeader(MeasHeader& h, Spring8Extras& extras, const CrLfHeader& header, const Layout& layout,
                TextReader& in, Prompter& prompter)
{
    if (header.bytes().size() < layout.headerSize) return false;
    const Header fields(header.bytes());
    SetHeaderFields(h, extras, fields, layout);
    const qint32 blocks = RoundToInt32(fields.number(layout.numBlocks));
    if (blocks < 1 || blocks > kMaxBlocks) return false;
    h.NumBlocks = qint16(blocks);
    in.seek(header.filePosition(layout.headerSize));
    FreeFormatReader values(in);
    // What is left of the header's last line; nothing when the header's last byte ended it.
    values.dropRestOfLine();
    if (!ReadBlockTable(values, h)) return false;
    qint64 points = RoundToInt32(fields.number(layout.numPoints));
    if (layout.v1a) {
        qint64 total = 0;
        for (int b = 1; b <= h.NumBlocks; ++b) total += h.block(b).PointCount;
        points = std::max(points, total);
    }
    if (!CheckPointCount(double(points), kReadTitle, prompter)) return false;
    h.NumPoints = qint16(points);
    ApplyCrystalTable(h);
    return h.Dspacing > 0;  // else no energy can be computed
}

bool ReadSpring8Body(ReadContext& ctx, TextReader& in, const CrLfHeader& header, const Layout& layout)
{
    Spectrum& s = ctx.spectrum;
    MeasHeader& h = s.DataHeader;
    Spring8Extras extras;
    if (!ReadHeader(h, extras, header, layout, in, ctx.prompter)) return false;
    ShowSpring8Report(ctx.prompter, h, extras);
    in.readLine();  // the column heading
    s.dimensionPointsUnset(h.NumPoints, true, !layout.v1a);

    const QString modeText = Header(header.bytes()).trimmed(layout.mode);
    const ModeOf mode = ModeFromText(modeText);
    if (mode.mode == Mode::Unknown)
        ctx.prompter.message(
            QCoreApplication::translate("ReadSpring8", "測定モードが不明です。\r\n測定モード %1")
                .arg(modeText),
            kFileTitle, MsgIcon::Exclamation);
    const bool blockTimes = layout.v1a && FirstTimeMissing(in, layout.columns);
    if (blockTimes)
        ctx.prompter.message(QCoreApplication::translate(
                                 "ReadSpring8", "積算時間が0以下です。測定パラメータの設定値を使用します。"),
                             kFileTitle, MsgIcon::Exclamation);

    BadPoints bad(ctx.prompter);
    PointLoop loop{s, bad, layout, mode.mode, blockTimes};
    loop.run(in);
    if (loop.kept == 0) return false;
    FreeFormatReader(in).dropRestOfLine();
    ctx.outcome.linesNotRead = CountDataLines(in);
    s.shrinkPoints(loop.kept, true, !layout.v1a);
    if (!layout.v1a) PutInEnergyOrder(s);  // "v1b" scans may run from high to low energy
    h.MeasDate.replace(u'.', u'-');
    ctx.outcome.modePrefix = mode.prefix;
    return true;
}

} // namespace

bool ReadSpring8File(ReadContext& ctx)
{
    TextReader in = ReadWholeFile(ctx.device);
    const CrLfHeader header(in.bytes(), std::max(kV1a.headerSize, kV1b.headerSize));
    const QByteArray& bytes = header.bytes();
    const QString version = Cp932::decode(bytes.left(3));
    if (version != QLatin1String("v1a") && version != QLatin1String("v1b")) {
        ctx.prompter.message(
            QCoreApplication::translate("ReadSpring8", "データファイル形式のバージョンが違います。"),
            kReadTitle, MsgIcon::Critical);
        return false;
    }
    if (Cp932::decode(bytes.mid(3, 16)).trimmed() != QLatin1String("SPring-8 BL01B1")) {
        ctx.prompter.message(
            QCoreApplication::translate("ReadSpring8", "SPring-8 BL01B1 のデータではありません。"),
            kReadTitle, MsgIcon::Critical);
        return false;
    }
    const bool v1a = version == QLatin1String("v1a");
    const bool ok = ReadSpring8Body(ctx, in, header, v1a ? kV1a : kV1b);
    // A failed read leaves the previous spectrum loaded, and the encoder commands with it.
    if (ok) ctx.outcome.encoderEnabled = !v1a;
    return ok;
}
