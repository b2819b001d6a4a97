#include "import/ReadTechnosPc.h"

#include "base/Cp932.h"
#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/ReadQuestions.h"
#include "import/ReaderToolkit.h"
#include "import/TechnosCommon.h"
#include "import/TechnosReport.h"
#include "store/EnergyAngle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Points read from the number loop in one call.
constexpr int kBlockPoints = 256;

// Whether RateForCheck takes the rate as it is: a single holds it as a number above 0.
inline bool StorableRate(double rate)
{
    const float stored = float(rate);
    return (stored > 0) & (stored <= std::numeric_limits<float>::max());
}

class PcRead {
public:
    explicit PcRead(ReadContext& ctx)
        : ctx_(ctx), h_(ctx.spectrum.DataHeader), lines_(ReadWholeFile(ctx.device)), values_(lines_),
          bad_(ctx.prompter)
    {
    }
    bool run();

private:
    bool readParameters();
    bool readBlocks();
    void countBlockPoints();
    bool readPoints();
    // The count rates of Io and I.
    struct PointRates {
        CountRate io;
        CountRate i;
    };
    bool readBlock(int first, int count, const PointRates& rates, TechnosPointStore& store);
    void keepPoint(int i, const double* v, const PointRates& rates, TechnosPointStore& store);
    void askSource();
    bool refuse()
    {
        ctx_.prompter.message(kTechnosUnreadable, kTechnosPcTitle, MsgIcon::Critical);
        return false;
    }

    ReadContext& ctx_;
    MeasHeader& h_;
    TextReader lines_;
    FreeFormatReader values_;  // the values as the PC's BASIC wrote them
    BadPoints bad_;
    TechnosConditions c_;
};

bool PcRead::run()
{
    if (!readParameters() || !readBlocks()) return false;
    countBlockPoints();
    MeasHeader::setText(h_.DataFileName, FileTitleOf(ctx_.path));
    MeasHeader::setText(h_.StationName, QStringLiteral("EXAC-800"));
    ShowTechnosReport(c_, h_, ctx_.prompter);
    if (!readPoints()) return false;
    MeasHeader::setText(h_.CrystalName, c_.Crystal);
    h_.MonoExtra = 0;
    h_.Repetition = 1;
    askSource();
    h_.DarkIo = c_.IoCountTime;
    h_.DarkI = c_.ICountTime;
    return true;
}

// The title line and the ten values of the parameter line.
bool PcRead::readParameters()
{
    const std::optional<QString> title =
        lines_.atEnd() ? std::nullopt : std::optional<QString>(lines_.readTextLine());
    const std::optional<QString> crystal = values_.text();
    std::optional<double> v[7];
    for (auto& value : v) value = values_.number();
    const bool unusedTexts = values_.text() && values_.text();
    if (!title || !crystal || !v[6] || !unusedTexts) return refuse();
    c_.Sample = FixedWidth(*title, 32);
    c_.Crystal = FixedWidth(*crystal, 10);
    c_.TwoD = float(*v[0]);
    c_.ReflectionOrder = RoundToInt16(*v[1]);
    c_.IoCountTime = float(*v[2]);
    c_.ICountTime = float(*v[3]);
    h_.EdgeEnergy = float(*v[4]);
    if (!(c_.TwoD > 0) || c_.ReflectionOrder <= 0 || !(c_.IoCountTime > 0 || c_.ICountTime > 0)) return refuse();
    if (!CheckTechnosBlockCount(*v[5], kTechnosPcTitle, ctx_.prompter) ||
        !CheckPointCount(*v[6], kTechnosPcTitle, ctx_.prompter))
        return false;
    h_.NumBlocks = qint16(std::nearbyint(*v[5]));
    h_.NumPoints = qint16(std::nearbyint(*v[6]));
    return true;
}

// Five block boundaries and four steps, always, whatever the number of blocks.
bool PcRead::readBlocks()
{
    for (int b = 1; b <= kTechnosMaxBlocks + 1; ++b) {
        const std::optional<double> start = values_.number();
        if (!start) return refuse();
        h_.block(b).StartValue = float(*start);
    }
    for (int b = 1; b <= kTechnosMaxBlocks; ++b) {
        const std::optional<double> step = values_.number();
        if (!step) return refuse();
        h_.block(b).StepValue = float(*step);
    }
    return true;
}

// Points per block from the boundaries; a point on a boundary belongs to the next block. A step
// of 0 gives a block of no points rather than a division by 0.
void PcRead::countBlockPoints()
{
    const int n = h_.NumBlocks;
    h_.ScanEnd = h_.block(n + 1).StartValue;
    for (int b = 1; b <= n; ++b) {
        ScanBlock& block = h_.block(b);
        const float next = h_.block(b + 1).StartValue;
        block.CountTime = c_.ICountTime;
        if (block.StepValue == 0) {
            block.PointCount = 0;
            continue;
        }
        block.PointCount = RoundToInt16(std::floor((next - block.StartValue) / block.StepValue) + 1.0f);
        if (b < n && float(float(block.PointCount) * block.StepValue + block.StartValue) >= next)
            block.PointCount = qint16(block.PointCount - 1);
    }
}

bool PcRead::readPoints()
{
    h_.Dspacing = c_.TwoD / float(c_.ReflectionOrder) / 2.0f;
    TechnosPointStore store(ctx_.spectrum, EnergyConstant(h_.Dspacing),
                            TechnosPointStore::Mue::LogOfQuotient);
    // A counting time of 0 (allowed for one of the two) would make every rate of that detector
    // infinite; its counts are then taken over the other detector's time, as for a simultaneous
    // measurement, so that mu x stays the plain ln(Io / I) of the counts.
    const PointRates rates{CountRate(c_.IoCountTime > 0 ? c_.IoCountTime : c_.ICountTime),
                           CountRate(c_.ICountTime > 0 ? c_.ICountTime : c_.IoCountTime)};
    const int n = h_.NumPoints;
    for (int first = 1; first <= n; first += kBlockPoints) {
        if (!readBlock(first, std::min(kBlockPoints, n - first + 1), rates, store)) return false;
    }
    bad_.finish();
    values_.dropRestOfLine();
    ctx_.outcome.linesNotRead = CountDataLines(lines_);
    return store.finish(kTechnosPcTitle, ctx_.prompter);
}

// The `count` points from point `first` on. They are asked of the number loop in one call: a
// call's fixed cost is large beside three values. The values of a block are those of its points
// read one by one, but a block the text ends in does not say how many it read: it is read again
// point by point, so that the message counts the points there are. False, after telling, when the
// text ends first.
bool PcRead::readBlock(int first, int count, const PointRates& rates, TechnosPointStore& store)
{
    double v[3 * kBlockPoints];  // energy, Io, I of each point
    const qsizetype blockStart = lines_.position();
    if (values_.numbers(v, 3 * count)) {
        for (int j = 0; j < count; ++j) keepPoint(first + j, v + 3 * j, rates, store);
        return true;
    }
    lines_.seek(blockStart);
    for (int i = first; i < first + count; ++i) {
        if (!values_.numbers(v, 3)) {
            bad_.finish();
            TellTechnosFileEnded(i, h_.NumPoints, kTechnosPcTitle, ctx_.prompter);
            return false;
        }
        keepPoint(i, v, rates, store);
    }
    return true;
}

// Point `i` of energy, Io and I `v` is kept unless a count or a rate is unusable, which is told.
// Both checks pass when both counts and both rates are above 0 and a single holds the rates: that
// is asked first, without a branch for each value, and only a point that fails it goes through the
// checks one by one for their messages.
void PcRead::keepPoint(int i, const double* v, const PointRates& rates, TechnosPointStore& store)
{
    const double ioRate = rates.io.of(v[1]);
    const double iRate = rates.i.of(v[2]);
    const bool usable = (v[1] > 0) & (v[2] > 0) & StorableRate(ioRate) & StorableRate(iRate);
    if (!usable && (!bad_.intensitiesUsable(v[1], v[2], i) ||
                    !bad_.intensitiesUsable(RateForCheck(ioRate), RateForCheck(iRate), i)))
        return;
    store.keep(i, float(v[0]), ioRate, iRate, ioRate / iRate, bad_);
}

// The file does not say how the X-ray tube was run.
void PcRead::askSource()
{
    ReadOptions& o = ctx_.options;
    h_.RingEnergy = float(AskNumber(o.tubeVoltage, ReadQuestion::TubeVoltage, ctx_.prompter,
                                    kTubeVoltagePrompt, kTubeVoltageTitle, kTubeVoltageProposed)
                              .value_or(0.0));
    h_.RingCurrent = float(AskNumber(o.tubeCurrent, ReadQuestion::TubeCurrent, ctx_.prompter,
                                     kTubeCurrentPrompt, kTubeCurrentTitle, kTubeCurrentProposed)
                               .value_or(0.0));
}

} // namespace

bool ReadTechnosPc(ReadContext& ctx)
{
    PcRead read(ctx);
    const bool ok = read.run();
    ctx.device.close();
    return ok;
}
