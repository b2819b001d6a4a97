#include "import/ReadPfColumn.h"

#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/PfConditions.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <cmath>

namespace {

constexpr int kCellWidth = 39;
constexpr qsizetype kFieldWidth = 9;  // angle, Io and I, in this order in a cell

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
    const bool transmission = kind_ == 2;
    BlockCursor blocks(h_);
    KeptPoints out(s);
    const char* const textEnd = in_.bytes().constData() + in_.bytes().size();
    QByteArrayView line;
    int kept = 0;
    int read = 0;  // the last point read, kept or not
    for (int p = 1; p <= numPoints_; ++p) {
        if (p % 2 == 1) {
            if (in_.atEnd()) break;
            line = in_.readLineView();
        }
        const int at = p % 2 == 1 ? 0 : kCellWidth;
        if (line.size() <= at) break;  // the cell is missing: the file ends early
        // Field k of the cell, fewer bytes where the line ends within it, none beyond it.
        const auto field = [&](qsizetype k) {
            const qsizetype from = at + k * kFieldWidth;
            return FieldNumber(line.data() + std::min(from, line.size()),
                               line.data() + std::min(from + kFieldWidth, line.size()), textEnd);
        };
        const float angle = float(field(0));
        const double io = field(1);
        const double i = field(2);
        read = p;
        if (!bad_.intensitiesUsable(io, transmission ? i : 1.0, p)) continue;
        const std::optional<float> energy = bad_.energyAt(energyConstant_, angle, p);
        if (!energy) continue;
        out.keep(kept++, angle, *energy, transmission ? std::log(io / i) : i / io, io, i, blocks.timeFor(p));
    }
    bad_.finish();
    if (read < numPoints_ || kept == 0) return false;
    if (kept < numPoints_) s.shrinkPoints(kept, true, false);
    ctx_.outcome.linesNotRead = CountDataLines(in_);
    return true;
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
