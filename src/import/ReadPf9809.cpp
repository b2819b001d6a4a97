#include "import/ReadPf9809.h"

#include "base/ChannelChoice.h"
#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/PfConditions.h"
#include "import/ReadPfColumn.h"
#include "import/ReadQuestions.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many point records one call of the number loop reads.
constexpr int kRecordsPerCall = 256;

// Cuts the next line into `fields`; false when the file has no line left. Whether the literals
// matched is gathered in `literalsMatch`.
bool ParseLine(TextReader& in, const FieldTemplate& fields, bool& literalsMatch)
{
    if (in.atEnd()) return false;
    literalsMatch = ParseFixedFields(in, fields) && literalsMatch;
    return true;
}

bool SkipLine(TextReader& in)
{
    if (in.atEnd()) return false;
    in.readLine();
    return true;
}

QString StationOf(const QString& facility, const QString& beamline)
{
    if (facility == QLatin1String("KEK-PF")) return QStringLiteral("PF-") + beamline;
    if (facility == QLatin1String("SPring-8"))
        return beamline.startsWith(QLatin1String("BL")) ? QStringLiteral("SP8-") + beamline
                                                        : QStringLiteral("SP8-BL") + beamline;
    return beamline;
}

class Pf9809Reader {
public:
    explicit Pf9809Reader(ReadContext& ctx)
        : ctx_(ctx), h_(ctx.spectrum.DataHeader), in_(ReadWholeFile(ctx.device)), values_(in_),
          bad_(ctx.prompter)
    {
    }

    bool read()
    {
        return readHeader() && readScaler() && readChannelTables() && readPoints() && chooseChannels() &&
               reducePoints();
    }

private:
    bool readHeader();
    bool readVersionLine();
    bool readNameLines();
    bool readRunLines(bool& literalsMatch);
    bool readBlockLines();
    bool readScalerLine(bool& literalsMatch);
    bool readScaler();
    bool readChannelTables();
    bool readPoints();
    bool chooseChannels();
    bool reducePoints();

    int channelCount() const { return lastChannel_ - info_.FirstChannel + 1; }

    ReadContext& ctx_;
    MeasHeader& h_;
    TextReader in_;
    FreeFormatReader values_;
    BadPoints bad_;
    PfRunInfo info_;
    qint32 numPoints_ = 0;  // as the file says, checked before it sizes anything
    qint32 numBlocks_ = 0;
    qint16 scalerType_ = 0;
    int lastChannel_ = 0;  // NDCH
    int refChannel_ = 0;   // the reference channel chosen, 0: none
    bool useEncoder_ = false;
    float energyConstant_ = 0;
    PointArray<float> time_;
    // Every count is written by readPoints before any is read: no zeroing first.
    std::vector<qint32, UnsetAllocator<qint32>> counts_;
    QVector<int> selected_;
    int modeCode_ = 0;
};

bool Pf9809Reader::readHeader()
{
    bool literalsMatch = true;
    if (!readVersionLine() || !readNameLines() || !readRunLines(literalsMatch) || !readBlockLines() ||
        !readScalerLine(literalsMatch))
        return false;
    ApplyCrystalTable(h_);
    if (!literalsMatch) return false;
    // Without a lattice spacing no angle has an energy.
    if (!(h_.Dspacing > 0)) return false;
    h_.EdgeEnergy = 0;
    energyConstant_ = EnergyConstant(h_.Dspacing);
    return true;
}

bool Pf9809Reader::readVersionLine()
{
    QString facility, beamline;
    bool versionMatches = true;
    if (!ParseLine(in_, {{QStringLiteral("  9809     "), 8, &facility}, {QStringLiteral(" "), 6, &beamline}},
                   versionMatches))
        return false;
    MeasHeader::setText(h_.StationName, StationOf(facility, beamline));
    return versionMatches;
}

// The measured file's name, the start and end of the run, and the sample; their literals are
// not tested.
bool Pf9809Reader::readNameLines()
{
    QString name, startDate, startTime, sample;
    bool untested = true;
    const FieldTemplate names = {{FieldSkip{1}, 14, &name},
                                 {FieldSkip{2}, 8, &startDate},
                                 {FieldSkip{1}, 5, &startTime},
                                 {QStringLiteral(" - "), 8, &info_.EndDate},
                                 {FieldSkip{1}, 5, &info_.EndTime}};
    if (!ParseLine(in_, names, untested) || !ParseLine(in_, {{FieldSkip{1}, 80, &sample}}, untested)) return false;
    MeasHeader::setText(h_.DataFileName, FileTitleOf(name.left(h_.DataFileName.size())).trimmed());
    MeasHeader::setText(h_.MeasDate, startDate);
    MeasHeader::setText(h_.MeasTime, startTime);
    MeasHeader::setText(h_.SampleText, sample.left(h_.SampleText.size()).trimmed());
    return true;
}

// Ring, monochromator, point count and block count.
bool Pf9809Reader::readRunLines(bool& literalsMatch)
{
    const FieldTemplate ring = {{QStringLiteral(" Ring : "), 5, &h_.RingEnergy},
                                {QStringLiteral(" GeV  "), 6, &h_.RingCurrent},
                                {QStringLiteral(" mA - "), 6, &info_.EndCurrent}};
    const FieldTemplate mono = {{QStringLiteral(" Mono :   "), 10, HeaderText{&h_.CrystalName}},
                                {QStringLiteral("    D= "), 8, &h_.Dspacing},
                                {QStringLiteral(" A    Initial angle="), 9, &h_.StartAngle}};
    const FieldTemplate size = {{FieldSkip{1}, 5, FieldDiscard{}},
                                {FieldSkip{4}, 13, FieldDiscard{}},
                                {QStringLiteral("("), 2, FieldDiscard{}},
                                {QStringLiteral(")   Repetition="), 3, &h_.Repetition},
                                {QStringLiteral("     Points="), 5, &numPoints_}};
    const FieldTemplate param = {{QStringLiteral(" Param file : "), 14, &info_.ParamFile},
                                 {FieldSkip{14}, 1, &info_.BlockUnit},
                                 {QStringLiteral(")     Block ="), 5, &numBlocks_}};
    for (const FieldTemplate* line : {&ring, &mono, &size, &param})
        if (!ParseLine(in_, *line, literalsMatch)) return false;
    // Counts from the file decide array sizes and loops: only what the record can hold. A point
    // count out of range is told, once the lines have shown that this is such a file.
    if (numBlocks_ < 1 || numBlocks_ > kMaxBlocks) return false;
    if (numPoints_ < 1 || numPoints_ > kMaxPoints) {
        if (literalsMatch) CheckPointCount(numPoints_, kPfColumnTitle, ctx_.prompter);
        return false;
    }
    h_.NumBlocks = qint16(numBlocks_);
    h_.NumPoints = qint16(numPoints_);
    return true;
}

// Two heading lines, then one line per block; the last block line's end value is ScanEnd.
bool Pf9809Reader::readBlockLines()
{
    if (!SkipLine(in_) || !SkipLine(in_)) return false;
    bool untested = true;
    for (int k = 1; k <= numBlocks_; ++k) {
        ScanBlock& b = h_.block(k);
        const FieldTemplate block = {{FieldSkip{1}, 5, FieldDiscard{}}, {FieldSkip{5}, 10, &b.StartValue},
                                     {{}, 10, &h_.ScanEnd},             {{}, 13, &b.StepValue},
                                     {{}, 11, &b.CountTime},            {{}, 10, &b.PointCount}};
        if (!ParseLine(in_, block, untested)) return false;
    }
    return true;
}

bool Pf9809Reader::readScalerLine(bool& literalsMatch)
{
    qint16 ndch = 0;
    const FieldTemplate scaler = {{FieldSkip{1}, 5, FieldDiscard{}},
                                  {QStringLiteral("("), 2, &scalerType_},
                                  {QStringLiteral(")     NDCH ="), 2, &ndch}};
    if (!ParseLine(in_, scaler, literalsMatch)) return false;
    lastChannel_ = ndch;
    return true;
}

bool Pf9809Reader::readScaler()
{
    if (!SkipLine(in_)) return false;
    if (scalerType_ == 1) {
        info_.FirstChannel = 1;
    } else if (scalerType_ == 0 || scalerType_ == -1) {
        info_.FirstChannel = 2;
    } else {
        if (!AskYesNo(ctx_.options.unknownScalerAsOrtec, ReadQuestion::UnknownScaler, ctx_.prompter,
                      kScalerUnknownText, kScalerUnknownTitle, MsgIcon::Critical, MsgButton::No))
            return false;
        scalerType_ = 0;
        info_.FirstChannel = 2;
    }
    // One Io and at least one I channel.
    return lastChannel_ >= info_.FirstChannel + 1;
}

bool Pf9809Reader::readChannelTables()
{
    const int first = info_.FirstChannel;
    info_.LastChannel = qint16(lastChannel_);
    info_.ChannelCode.redim(first, lastChannel_);
    info_.ChannelOffset.redim(first, lastChannel_);
    if (!values_.passLineStart(30)) return false;
    for (int n = first; n <= lastChannel_; ++n) {
        const std::optional<double> code = values_.number();
        if (!code) return false;
        info_.ChannelCode[n] = RoundToInt16(*code);
        if (info_.ChannelCode[n] == ChannelIo) info_.IoChannel = qint16(n);
    }
    if (scalerType_ == 1) values_.dropRestOfLine();
    if (info_.IoChannel == 0) return false;

    if (!values_.passLineStart(30)) return false;
    for (int n = first; n <= lastChannel_; ++n) {
        const std::optional<double> offset = values_.number();
        if (!offset) return false;
        info_.ChannelOffset[n] = float(*offset);
    }
    if (scalerType_ == 1)
        for (int n = first; n <= lastChannel_; ++n)
            if (!values_.number()) return false;
    h_.BlocksInEnergy = info_.BlockUnit == 2;
    ShowPf9809Conditions(ctx_.prompter, h_, info_);
    return true;
}

bool Pf9809Reader::readPoints()
{
    Spectrum& s = ctx_.spectrum;
    // One record: angle, encoder angle, time, a count per channel, and for scaler type 1 one
    // further value per channel.
    const int channels = channelCount();
    const size_t width = size_t(3 + channels * (scalerType_ == 1 ? 2 : 1));
    // Every item takes at least one byte: a file with fewer bytes left than its points have
    // values ends before the last point. Told apart here, before a channel count no file could
    // fill sizes the count table.
    const qint64 bytesLeft = in_.bytes().size() - in_.position();
    if (qint64(numPoints_) * qint64(width) > bytesLeft) return false;
    s.dimensionPointsUnset(numPoints_, true, true);
    time_.redimUnset(1, numPoints_);
    counts_.resize(size_t(numPoints_) * size_t(channels));
    // The records are asked for many points at a time: each call of the number loop has a cost of
    // its own, and line ends separate values as blanks do, so that the values of n records in one
    // call are those of n calls. A text that ends within a block fails the read, as it would at
    // its point: nothing is told on the way, and nothing read is kept.
    std::vector<double> block(width * size_t(kRecordsPerCall));
    // Raw pointers taken once: looked up through the spectrum, each store would fetch its
    // array's address again.
    float* angle = s.Angle.data();
    float* encoder = s.EncoderAngle.data();
    float* time = time_.data();
    for (int first = 0; first < numPoints_; first += kRecordsPerCall) {
        const int n = std::min(kRecordsPerCall, numPoints_ - first);
        if (!values_.numbers(block.data(), int(width) * n)) return false;
        for (int k = 0; k < n; ++k) {
            const double* record = block.data() + size_t(k) * width;
            const size_t p = size_t(first + k);
            angle[p] = float(record[0]);
            encoder[p] = float(record[1]);
            time[p] = float(record[2]);
            qint32* counts = counts_.data() + p * size_t(channels);
            for (int c = 0; c < channels; ++c) counts[c] = RoundCount(record[3 + c]);
        }
    }
    values_.dropRestOfLine();
    ctx_.outcome.linesNotRead = CountDataLines(in_);
    return true;
}

bool Pf9809Reader::chooseChannels()
{
    const int first = info_.FirstChannel;
    ctx_.outcome.encoderEnabled = true;
    if (lastChannel_ == first + 1) {
        selected_ = {2 * first + 1 - info_.IoChannel};
    } else {
        QVector<int> codes;
        for (int n = first; n <= lastChannel_; ++n) codes.push_back(info_.ChannelCode[n]);
        const ChannelSetup setup = MakeChannelSetup(kChannelCaptionDone, first, codes, info_.IoChannel);
        // With no I channel the dialog could never be confirmed.
        if (setup.proposed.iChannels.isEmpty()) return false;
        const std::optional<ChannelChoice> choice = AskChannels(ctx_.options, setup, ctx_.prompter);
        if (!choice || !IsValidChoice(setup, *choice)) return false;
        selected_ = choice->iChannels;
        refChannel_ = choice->refChannel;
        // The encoder angles then stand for the angles: reducePoints takes them in their place.
        useEncoder_ = choice->useEncoder;
        if (useEncoder_) ctx_.outcome.encoderEnabled = false;
    }
    modeCode_ = info_.ChannelCode[selected_.front()];
    if (!IsIChannelCode(modeCode_)) return false;
    h_.DarkIo = info_.ChannelOffset[info_.IoChannel];
    float darkI = 0;
    for (int n : selected_) darkI += info_.ChannelOffset[n];
    h_.DarkI = darkI;
    return true;
}

bool Pf9809Reader::reducePoints()
{
    Spectrum& s = ctx_.spectrum;
    const bool transmission = modeCode_ == ChannelTransmission;
    // Written for every point kept, and cut to them.
    if (refChannel_ != 0) s.RefMue.redimUnset(1, numPoints_);
    KeptPoints out(s);
    const float* angles = useEncoder_ ? s.EncoderAngle.data() : s.Angle.data();
    float* encoder = s.EncoderAngle.data();
    const float* times = time_.data();
    float* refMue = s.RefMue.data();
    const int first = info_.FirstChannel;
    const size_t ioAt = size_t(info_.IoChannel - first);
    const size_t refAt = size_t(refChannel_ - first);
    std::vector<size_t> iAt;
    for (int n : std::as_const(selected_)) iAt.push_back(size_t(n - first));
    const size_t stride = size_t(channelCount());
    // Every point's energy first, in one pass over the angles; the loop below then only checks it.
    float* energies = s.Energy.data();
    EnergiesFromAngles(energyConstant_, angles, energies, numPoints_);
    // A transmission scan's quotients Io / I, one per kept point, for its logarithms in a pass of
    // their own after the loop.
    std::vector<double, UnsetAllocator<double>> quotients(transmission ? size_t(numPoints_) : 0);
    // Kept points move down over dropped ones; point u is written only after point p >= u is read.
    int kept = 0;
    for (int p = 0; p < numPoints_; ++p) {
        const qint32* row = counts_.data() + size_t(p) * stride;
        const double io = row[ioAt];
        double i = 0;
        for (size_t at : iAt) i += row[at];
        if (!bad_.intensitiesUsable(io, transmission ? i : 1.0, p + 1)) continue;
        const float angle = angles[p];
        const std::optional<float> energy = bad_.energyOf(angle, energies[p], p + 1);
        if (!energy) continue;
        const int u = kept++;
        out.keep(u, angle, *energy, io, i, times[p]);
        if (transmission) quotients[size_t(u)] = io / i;
        else out.setMu(u, i / io);
        encoder[u] = encoder[p];
        // The foil behind the sample absorbs what the sample let through; a count of zero
        // gives no number, which every tool of the reference leaves out.
        if (refChannel_ != 0) refMue[u] = float(std::log(i / double(row[refAt])));
    }
    if (transmission) out.musOfLogs(quotients.data(), kept);
    bad_.finish();
    if (kept == 0) return false;
    if (kept < numPoints_) s.shrinkPoints(kept, true, true);
    if (refChannel_ == 0) s.RefMue = {};
    PutInEnergyOrder(s);
    ctx_.outcome.modePrefix = PfModePrefix(modeCode_);
    return true;
}

} // namespace

bool ReadPf9809File(ReadContext& ctx)
{
    // The reader takes the whole file and closes it before it reads a value.
    return Pf9809Reader(ctx).read();
}
