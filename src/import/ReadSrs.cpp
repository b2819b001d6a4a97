#include "import/ReadSrs.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "import/ReadQuestions.h"
#include "import/ReadSrsEnergyColumns.h"
#include "import/ReaderToolkit.h"
#include "import/SrsBody.h"
#include "import/SrsReport.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace {

const UiText& kKeywordTitle = kSrsFileTitle;

// The namelist lines up to and including " &END", leading blanks stripped, joined without
// separators; no value when the file ends first.
std::optional<QString> JoinedNamelist(TextReader& in)
{
    QString joined;
    while (!in.atEnd()) {
        const QString line = in.readTextLine();
        qsizetype lead = 0;
        while (lead < line.size() && line[lead] == u' ') ++lead;
        joined += line.mid(lead);
        if (line == QLatin1String(" &END")) return joined;
    }
    return std::nullopt;
}

void ApplyKeyword(const QString& key, const QString& value, MeasHeader& h, Prompter& prompter)
{
    // The first three characters of a key name the namelist and are not checked.
    const QString keyword = key.mid(3);
    if (keyword == QLatin1String("DAT")) {
        MeasHeader::setText(h.MeasDate, value.mid(0, 2) + u'/' + value.mid(2, 2) + u'/' + value.right(2));
    } else if (keyword == QLatin1String("TIM")) {
        MeasHeader::setText(h.MeasTime, value.mid(0, 2) + u':' + value.mid(2, 2) + u':' + value.right(2));
    } else if (keyword == QLatin1String("STN")) {
        MeasHeader::setText(h.StationName, QStringLiteral("DL SRS  ") + value);
    } else if (keyword == QLatin1String("TLE")) {
        MeasHeader::setText(h.SampleText, value.trimmed());
    } else if (keyword == QLatin1String("CN1")) {
        h.RingCurrent = float(ReadNumber(value));
    } else if (keyword != QLatin1String("RUN") && keyword != QLatin1String("PRJ") &&
               keyword != QLatin1String("EXP") && keyword != QLatin1String("CN2") &&
               keyword != QLatin1String("CN3")) {
        prompter.beep();
        prompter.message(
            QCoreApplication::translate("ReadSrs", "未知のキーワードがあります。\r\n%1 = %2").arg(key, value),
            kKeywordTitle, MsgIcon::Information);
    }
}

// key=value pairs, each ended by a comma; a value in apostrophes may hold commas. A value that
// runs to the end of the text without its comma is taken as it stands.
void ApplyNamelist(const QString& joined, MeasHeader& h, Prompter& prompter)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype eq = joined.indexOf(u'=', start);
        if (eq < 0) return;
        const QString key = joined.mid(start, eq - start);
        const qsizetype from = eq + 1;
        QString value;
        qsizetype terminator;
        if (from < joined.size() && joined[from] == u'\'') {
            const qsizetype close = joined.indexOf(u'\'', from + 1);
            value = close < 0 ? joined.mid(from + 1) : joined.mid(from + 1, close - from - 1);
            terminator = close < 0 ? joined.size() : close + 1;
            // The stations end a line with a quoted value and no comma; the lines are joined
            // without separators, so the next item starts right after the apostrophe.
            while (terminator < joined.size() && joined[terminator] == u' ') ++terminator;
            if (terminator < joined.size() && joined[terminator] != u',') --terminator;
        } else {
            const qsizetype comma = joined.indexOf(u',', from);
            terminator = comma < 0 ? joined.size() : comma;
            value = joined.mid(from, terminator - from);
        }
        ApplyKeyword(key, value, h, prompter);
        start = terminator + 1;
    }
}

void SetFixedValues(MeasHeader& h)
{
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(220)"));
    h.Dspacing = 1.9201f;
    h.MonoExtra = 1;
    h.RingEnergy = 2;
    h.DarkIo = 0;
    h.DarkI = 0;
    h.Repetition = 1;
    h.NumBlocks = 1;
}

// The crystal of a station that did not use the Si(220) of the description: asked, proposed as
// Si(220), its spacing from the crystal table. False when the person gave none or one the table
// does not know; such an answer is not kept for the next file, which asks again.
bool AskCrystal(MeasHeader& h, Prompter& prompter, ReadOptions& options)
{
    const std::optional<QString> answer = AskText(options.crystal, ReadQuestion::Crystal, prompter,
                                                  kCrystalPrompt, kCrystalTitle, QStringLiteral("Si(220)"));
    if (!answer) return false;
    const std::optional<KnownCrystal> crystal = FindCrystal(*answer);
    if (!crystal) {
        options.crystal.reset();
        prompter.message(QCoreApplication::translate("ReadSrs",
                                                     "分光結晶 %1 の面間隔がわかりません。\r\nSi(111), "
                                                     "Si(311), Si(220) のどれかを指定してください。")
                             .arg(answer->trimmed()),
                         kKeywordTitle, MsgIcon::Critical);
        return false;
    }
    MeasHeader::setText(h.CrystalName, crystal->name);
    h.Dspacing = crystal->dspacing;
    return true;
}

// The usable points into the spectrum's arrays, in the file's order; a point with bad values is
// told and left out. The energies and the logarithms of mu x are worked out in passes of their own
// over whole arrays, the energies of every point before the checks and the logarithms of the kept
// points after them: neither tells anything, so the messages come point by point as the checks
// meet them, and a pass over an array can take several points at once.
class PointStore {
public:
    PointStore(Spectrum& s, float c, Prompter& prompter) : s_(s), c_(c), bad_(prompter) {}

    // The number of points kept; the arrays hold them and no more.
    int store(const std::vector<SrsRawPoint>& raw)
    {
        const int n = int(raw.size());
        // Every array is written point by point below, and cut to the points kept.
        s_.dimensionPointsUnset(n, true, false);
        const KeptPoints to(s_);
        // Angles in millidegrees.
        for (int k = 0; k < n; ++k) to.angle[k] = float(raw[size_t(k)].angle * 0.001);
        EnergiesFromAngles(c_, to.angle, to.energy, n);
        const auto quotients = std::make_unique_for_overwrite<double[]>(size_t(n));
        for (int k = 0; k < n; ++k) keepIfUsable(raw[size_t(k)], k, to, quotients.get());
        bad_.finish();
        to.musOfLogs(quotients.get(), kept_);
        if (kept_ < n) s_.shrinkPoints(kept_, true, false);
        return kept_;
    }
    // The counting time of the last point kept.
    float lastTime() const { return lastTime_; }

private:
    // Point k (from 0) of time in ms, Io and I, whose angle and energy stand at k in the arrays, is
    // moved to the next place of the kept points when its values are usable; its Io / I into
    // `quotients` at that place. No kept point goes beyond the point being looked at, so the
    // arrays are compacted in place.
    void keepIfUsable(const SrsRawPoint& v, int k, const KeptPoints& to, double* quotients)
    {
        const int filePoint = k + 1;
        const float time = float(v.time * 0.001);
        if (!bad_.intensitiesUsable(v.io, v.i, filePoint)) return;
        const std::optional<float> energy = bad_.energyOf(to.angle[k], to.energy[k], filePoint);
        if (!energy) return;
        const int u = kept_++;
        to.angle[u] = to.angle[k];
        to.energy[u] = *energy;
        // A counting time of 0 gives no rate; the point's absorption does not depend on it.
        to.ioRate[u] = time > 0 ? float(v.io / double(time)) : 0.0f;
        to.iRate[u] = time > 0 ? float(v.i / double(time)) : 0.0f;
        quotients[u] = v.io / v.i;
        lastTime_ = time;
    }

    Spectrum& s_;
    float c_;
    BadPoints bad_;
    int kept_ = 0;
    float lastTime_ = 0;
};

// Scan values, the single block and a first estimate of the edge, eleven sixtieths of the way
// from the first energy to the last.
void SetScanValues(Spectrum& s, float lastTime)
{
    MeasHeader& h = s.DataHeader;
    const int n = s.numPoints();
    h.StartAngle = s.Angle[1];
    h.ScanEnd = s.Angle[n];
    h.EdgeEnergy = float((49.0 * double(s.Energy[1]) + 11.0 * double(s.Energy[n])) / 60.0);
    ScanBlock& block = h.block(1);
    block.PointCount = qint16(n);
    block.StartValue = h.StartAngle;
    block.CountTime = lastTime;
    block.StepValue = n < 2 ? 0.0f
                            : float((std::nearbyint(double(s.Angle[1]) * 100000.0) -
                                     std::nearbyint(double(s.Angle[2]) * 100000.0)) / 100000.0);
}

} // namespace

bool ReadSrsFile(ReadContext& ctx)
{
    TextReader in = ReadWholeFile(ctx.device);
    if (in.readTextLine() != QLatin1String(" &SRS")) return false;
    const std::optional<QString> joined = JoinedNamelist(in);
    if (!joined) return false;
    MeasHeader& h = ctx.spectrum.DataHeader;
    ApplyNamelist(*joined, h, ctx.prompter);
    if (IsSrsEnergyColumnBody(in)) return ReadSrsEnergyColumns(ctx, in);

    std::variant<SrsBody, QString> scanned = ScanSrsBody(in.bytes(), in.position());
    if (const QString* why = std::get_if<QString>(&scanned)) {
        ctx.prompter.message(*why, kKeywordTitle, MsgIcon::Critical);
        return false;
    }
    SrsBody& body = std::get<SrsBody>(scanned);
    if (body.points > kMaxPoints) {
        CheckPointCount(double(body.points), kKeywordTitle, ctx.prompter);
        return false;
    }
    SetFixedValues(h);
    if (body.layout == SrsLayout::SixValueRecords && !AskCrystal(h, ctx.prompter, ctx.options)) return false;
    MeasHeader::setText(h.DataFileName, FileTitleOf(ctx.path));
    ShowSrsReport(ctx.prompter, h);

    bool ended = true;
    if (body.quotedItem) {
        body.raw.clear();
        ended = ReadSrsGroupsFreeFormat(in.bytes(), in.position(), body.raw);
    }
    PointStore points(ctx.spectrum, EnergyConstant(h.Dspacing), ctx.prompter);
    if (points.store(body.raw) == 0 || !ended) return false;
    SetScanValues(ctx.spectrum, points.lastTime());
    return true;
}
