#include "import/ReadPfColumn.h"

#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/PfConditions.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr qsizetype kCellWidth = 39;
constexpr qsizetype kFieldWidth = 9;  // angle, Io and I, in this order in a cell
constexpr qsizetype kCellFields = 3 * kFieldWidth;  // the cell's mu after them is not read

// Whether a CR or an LF is among the 12 bytes from `p`: two words that overlap, each tested for
// either byte at once (a zero byte of the word with the line end taken away gives a top bit).
bool LineEndIn12(const char* p)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const auto has = [](std::uint64_t w, char c) {
        const std::uint64_t x = w ^ (kOnes * std::uint8_t(c));
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    std::uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 4, 8);
    return has(a, '\r') || has(a, '\n') || has(b, '\r') || has(b, '\n');
}

// The bytes from `mu` to the start of the next line when the 12 bytes of a mu field are followed
// by a line end (CR LF, LF or a lone CR, as TextReader takes them); 0 for anything else.
qsizetype LineEndAfterMu(const char* mu, const char* textEnd)
{
    constexpr qsizetype kMuWidth = kCellWidth - kCellFields;
    if (textEnd - mu < kMuWidth + 2 || LineEndIn12(mu)) return 0;
    const char end = mu[kMuWidth];
    if (end == '\n') return kMuWidth + 1;
    if (end != '\r') return 0;
    return mu[kMuWidth + 1] == '\n' ? kMuWidth + 2 : kMuWidth + 1;
}

// The angle, Io and I of the cell at `cell`, when all three are plain numbers filling their fields.
// Most fields are right-aligned numbers between blanks, read a word at a time.
bool PlainCell(const char* cell, const char* textEnd, double (&values)[3])
{
    const bool words = textEnd - cell > kCellFields;  // the byte after the last field is there
    for (int k = 0; k < 3; ++k) {
        const char* field = cell + k * kFieldWidth;
        if (!(words && NineByteFieldNumber(field, values[k])) &&
            !PlainFieldNumber(field, field + kFieldWidth, textEnd, values[k]))
            return false;
    }
    return true;
}

// The first `wanted` cells of the line at `line` read before its end is known, which holds when
// every field is a plain number: such a field has no line end in it, and the bytes between the
// two cells are searched for one. False for any other line, which is then read the general way.
bool PlainCells(const char* line, const char* textEnd, int wanted, double (&cells)[2][3])
{
    if (textEnd - line < (wanted - 1) * kCellWidth + kCellFields) return false;
    if (!PlainCell(line, textEnd, cells[0])) return false;
    return wanted == 1 ||
           (!LineEndIn12(line + kCellFields) && PlainCell(line + kCellWidth, textEnd, cells[1]));
}

// The counting time in force for a point, found by the point's number in the file so that
// dropped points do not shift the times of later ones.
class BlockCursor {
public:
    explicit BlockCursor(const MeasHeader& h) : h_(h), end_(h.block(1).PointCount) {}
    float timeFor(int point)
    {
        while (point > end_ && block_ < h_.NumBlocks) end_ += h_.block(++block_).PointCount;
        return h_.block(block_).CountTime;
    }

private:
    const MeasHeader& h_;
    int block_ = 1;
    int end_;
};

class PfColumnReader {
public:
    explicit PfColumnReader(ReadContext& ctx)
        : ctx_(ctx), h_(ctx.spectrum.DataHeader), in_(ReadWholeFile(ctx.device)), values_(in_),
          bad_(ctx.prompter)
    {
    }

    bool read() { return readHeader() && readTables() && readPoints() && finish(); }

private:
    // The header lines have no literals; only a missing line fails.
    bool parseLine(const FieldTemplate& fields)
    {
        if (in_.atEnd()) return false;
        ParseFixedFields(in_, fields);
        return true;
    }
    bool readHeader();
    bool readTables();
    bool readPoints();
    // Reads the cells of the points, up to the count the header gives: their angles into
    // `angles`, their Io and I side by side into `counts`. The number of points read, fewer when
    // the file ends early.
    int readCells(float* angles, double* counts);
    // Checks the points read and keeps the good ones, in the order of the file, their quotients
    // Io / I in `counts` for a transmission scan's logarithms; the number kept.
    int keepPoints(int read, double* counts);
    // Reads the next line's first `wanted` cells (1 or 2); the number of them the line holds.
    int readLine(int wanted, double (&cells)[2][3]);
    bool finish();

    ReadContext& ctx_;
    MeasHeader& h_;
    TextReader in_;
    FreeFormatReader values_;
    BadPoints bad_;
    qint32 kind_ = 0;
    qint32 numPoints_ = 0;
    float energyConstant_ = 0;
};

bool PfColumnReader::readHeader()
{
    QString beamline, name;
    const FieldPrefix none;
    const FieldTemplate first = {{none, 5, &kind_},
                                 {none, 5, &beamline},
                                 {none, 8, HeaderText{&h_.MeasDate}},
                                 {none, 6, HeaderText{&h_.MeasTime}},
                                 {none, 14, &name},
                                 {none, 10, HeaderText{&h_.CrystalName}},
                                 {none, 10, &h_.Dspacing},
                                 {none, 10, &h_.MonoExtra}};
    if (!parseLine(first)) return false;
    if (kind_ == 1) {
        ctx_.prompter.message(kRockingCurveText, kPfColumnTitle, MsgIcon::Critical);
        return false;
    }
    if (kind_ < 2 || kind_ > 4) return false;
    qint32 blocks = 0;
    const FieldTemplate second = {{none, 40, HeaderText{&h_.SampleText}},
                                  {none, 8, &h_.RingEnergy},
                                  {none, 8, &h_.RingCurrent},
                                  {none, 8, &h_.DarkIo},
                                  {none, 8, &h_.DarkI},
                                  {none, 5, &blocks}};
    if (!parseLine(second)) return false;
    QString station = QStringLiteral("PF-") + beamline;
    if (station.trimmed() == QLatin1String("PF-BL1B1")) station = QStringLiteral("SP8-BL01B1");
    MeasHeader::setText(h_.StationName, station);
    MeasHeader::setText(h_.DataFileName, FileTitleOf(name.left(h_.DataFileName.size()).toUpper()));
    h_.EdgeEnergy = 0;
    if (blocks < 1 || blocks > kMaxBlocks) return false;
    h_.NumBlocks = qint16(blocks);
    return true;
}

bool PfColumnReader::readTables()
{
    if (!ReadBlockTable(values_, h_)) return false;
    double run[4];  // end angle, start angle, repetition, points
    if (!values_.numbers(run, 4)) return false;
    h_.ScanEnd = float(run[0]);
    h_.StartAngle = float(run[1]);
    h_.Repetition = RoundToInt16(run[2]);
    const double points = run[3];
    // The point count decides the array sizes: only what the record can hold.
    if (!CheckPointCount(points, kPfColumnTitle, ctx_.prompter)) return false;
    numPoints_ = RoundToInt32(points);
    h_.NumPoints = qint16(numPoints_);
    ApplyCrystalTable(h_);
    if (!(h_.Dspacing > 0)) return false;
    energyConstant_ = EnergyConstant(h_.Dspacing);
    ShowPfColumnConditions(ctx_.prompter, h_);
    return true;
}

bool PfColumnReader::readPoints()
{
    Spectrum& s = ctx_.spectrum;
    // The format has no encoder readings; a single element says so to the encoder commands.
    s.dimensionPointsUnset(numPoints_, true, false);
    // The points in passes over the whole scan: the cells, every angle's energy, then the checks.
    // Reading tells nothing, so the messages come in the order of the points as before.
    std::vector<double, UnsetAllocator<double>> counts(2 * size_t(numPoints_));
    const int read = readCells(s.Angle.data(), counts.data());
    EnergiesFromAngles(energyConstant_, s.Angle.data(), s.Energy.data(), read);
    const int kept = keepPoints(read, counts.data());
    bad_.finish();
    if (read < numPoints_ || kept == 0) return false;
    if (kept < numPoints_) s.shrinkPoints(kept, true, false);
    ctx_.outcome.linesNotRead = CountDataLines(in_);
    return true;
}

int PfColumnReader::readCells(float* angles, double* counts)
{
    double cells[2][3];  // angle, Io and I of the line's cells
    for (int p = 0; p < numPoints_; p += 2) {
        if (in_.atEnd()) return p;
        const int wanted = std::min(2, numPoints_ - p);
        const int found = readLine(wanted, cells);
        for (int k = 0; k < found; ++k) {
            angles[p + k] = float(cells[k][0]);
            counts[2 * (p + k)] = cells[k][1];
            counts[2 * (p + k) + 1] = cells[k][2];
        }
        if (found < wanted) return p + found;  // a cell is missing: the file ends early
    }
    return numPoints_;
}

int PfColumnReader::keepPoints(int read, double* counts)
{
    Spectrum& s = ctx_.spectrum;
    const bool transmission = kind_ == 2;
    BlockCursor blocks(h_);
    KeptPoints out(s);
    const float* angles = s.Angle.data();
    const float* energies = s.Energy.data();
    // Kept points move down over dropped ones: point u is written only once point p >= u is read.
    int kept = 0;
    for (int p = 0; p < read; ++p) {
        const double io = counts[2 * p];
        const double i = counts[2 * p + 1];
        if (!bad_.intensitiesUsable(io, transmission ? i : 1.0, p + 1)) continue;
        const float angle = angles[p];
        const std::optional<float> energy = bad_.energyOf(angle, energies[p], p + 1);
        if (!energy) continue;
        const int u = kept++;
        out.keep(u, angle, *energy, io, i, blocks.timeFor(p + 1));
        // A quotient takes the place of counts already read: u <= p, so u < 2p but for the first
        // point, whose counts are read by then too.
        if (transmission) counts[u] = io / i;
        else out.setMu(u, i / io);
    }
    if (transmission) out.musOfLogs(counts, kept);
    return kept;
}

int PfColumnReader::readLine(int wanted, double (&cells)[2][3])
{
    const qsizetype start = in_.position();
    const char* const line = in_.bytes().constData() + start;
    const char* const textEnd = in_.bytes().constData() + in_.bytes().size();
    if (PlainCells(line, textEnd, wanted, cells)) {
        // Only the bytes after the last field read are left to search for the line's end, and
        // most often it stands right after the second cell's mu.
        const qsizetype rest = start + (wanted - 1) * kCellWidth + kCellFields;
        in_.seek(rest + LineEndAfterMu(line + (rest - start), textEnd));
        if (in_.position() == rest) in_.readLineView();
        return wanted;
    }
    const QByteArrayView view = in_.readLineView();
    int count = 0;
    for (; count < wanted; ++count) {
        const qsizetype at = count * kCellWidth;
        if (view.size() <= at) break;
        // Field k of the cell, fewer bytes where the line ends within it, none beyond it.
        for (qsizetype k = 0; k < 3; ++k) {
            const qsizetype from = at + k * kFieldWidth;
            cells[count][k] = FieldNumber(view.data() + std::min(from, view.size()),
                                          view.data() + std::min(from + kFieldWidth, view.size()), textEnd);
        }
    }
    return count;
}

bool PfColumnReader::finish()
{
    // Only SPring-8 data are put in energy order; the other beamlines' stay as measured.
    if (h_.StationName.startsWith(QLatin1String("SP8-"))) PutInEnergyOrder(ctx_.spectrum);
    h_.MeasDate.replace(u'.', u'-');
    ctx_.outcome.modePrefix = PfModePrefix(kind_);
    return true;
}

} // namespace

bool ReadPfColumnFile(ReadContext& ctx)
{
    // The reader takes the whole file and closes it before it reads a value.
    return PfColumnReader(ctx).read();
}
