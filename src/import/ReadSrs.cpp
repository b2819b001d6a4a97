#include "import/ReadSrs.h"

#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "import/ReadQuestions.h"
#include "import/ReadSrsEnergyColumns.h"
#include "import/ReaderToolkit.h"
#include "import/SrsReport.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <cmath>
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

// ---- The data body -----------------------------------------------------------------------------
//
// Files written as the station's description has it hold groups of five values, in free format,
// up to "END OF DATA". The stations' own files hold records of six values on the record's first
// line (angle, time, Io, I and two more), often followed by lines of further detector values.

enum class BodyLayout { FiveValueGroups, SixValueRecords };

constexpr int kRecordValues = 6;
const QByteArray kEndOfData = "END OF DATA";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsItem(char c) { return IsBlank(c) || c == ','; }

// The free-format items of one line, the first `max` of them into `items`; `end` is set when the
// line holds "END OF DATA" where an item would begin (the items before it are counted).
int SplitItems(QByteArrayView line, QByteArrayView* items, int max, bool& end)
{
    end = false;
    int count = 0;
    qsizetype p = 0;
    const qsizetype n = line.size();
    for (;;) {
        while (p < n && IsBlank(line[p])) ++p;
        if (p >= n) return count;
        if (line[p] == kEndOfData.front() && line.sliced(p).startsWith(kEndOfData)) {
            end = true;
            return count;
        }
        const qsizetype start = p;
        if (line[p] != ',') {
            while (p < n && !EndsItem(line[p])) ++p;
        }
        if (count < max) items[count] = line.sliced(start, p - start);
        ++count;
        while (p < n && IsBlank(line[p])) ++p;
        if (p < n && line[p] == ',') ++p;
    }
}

struct Body {
    BodyLayout layout = BodyLayout::FiveValueGroups;
    qint64 points = 0;
};

constexpr UiText kBodyUnreadable{
    "ReadSrs", QT_TRANSLATE_NOOP("ReadSrs", "データの並びが解析できません。\r\n"
                                            "各点が5個の値の組でも、6個の値で始まる行でもありません。")};
constexpr UiText kNoEndOfData{"ReadSrs",
                              QT_TRANSLATE_NOOP("ReadSrs", "データの終わり (END OF DATA) がありません。")};

// Which layout the body has and how many points it holds, or why it fits neither. Looked at before
// any point is read, so that a body of another layout shows one clear message instead of a
// spectrum of nonsense or a message per point.
std::variant<Body, QString> ExamineBody(TextReader in)
{
    Body body;
    qint64 values = 0;  // of the five-value groups
    bool first = true;
    while (!in.atEnd()) {
        bool end = false;
        const int count = SplitItems(in.readLineView(), nullptr, 0, end);
        if (count > 0 && first) {
            first = false;
            if (count == kRecordValues) body.layout = BodyLayout::SixValueRecords;
        }
        if (body.layout == BodyLayout::FiveValueGroups) {
            values += count;
        } else if (count == kRecordValues && !end) {
            ++body.points;
        } else if (count >= kRecordValues || (end && count > 0)) {
            return kBodyUnreadable;  // neither a record nor a line of detector values
        }
        if (!end) continue;
        if (body.layout == BodyLayout::FiveValueGroups) {
            if (values % 5 != 0) return kBodyUnreadable;
            body.points = values / 5;
        }
        return body;
    }
    return kNoEndOfData;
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

struct SrsPoint {
    float angle, energy, ioRate, iRate, mue, time;
};

class PointReader {
public:
    PointReader(TextReader& in, float c, Prompter& prompter) : in_(in), c_(c), bad_(prompter) {}

    // The points up to "END OF DATA"; no value when the file ends before it.
    std::optional<std::vector<SrsPoint>> read(BodyLayout layout)
    {
        const bool ended = layout == BodyLayout::SixValueRecords ? readRecords() : readGroups();
        bad_.finish();
        if (!ended) return std::nullopt;
        return std::move(points_);
    }

private:
    bool readGroups()
    {
        FreeFormatReader values(in_);
        for (int filePoint = 1;; ++filePoint) {
            if (values.nextItemIs(kEndOfData)) return true;
            double v[5];
            if (in_.atEnd() || filePoint > kMaxPoints || !values.numbers(v, 5)) return false;
            add(v, filePoint);
        }
    }

    // A record's first line has six values; the lines of fewer values after it are passed over.
    bool readRecords()
    {
        int filePoint = 0;
        while (!in_.atEnd()) {
            QByteArrayView items[kRecordValues];
            bool end = false;
            const int count = SplitItems(in_.readLineView(), items, kRecordValues, end);
            if (end) return true;
            if (count != kRecordValues || filePoint >= kMaxPoints) continue;
            double v[kRecordValues];
            for (int k = 0; k < kRecordValues; ++k) v[k] = ReadNumber(items[k]);
            add(v, ++filePoint);
        }
        return false;
    }

    // Angle in millidegrees, time in ms, Io, I: a point when its values are usable.
    void add(const double* v, int filePoint)
    {
        const float time = float(v[1] * 0.001);
        const double io = v[2];
        const double i = v[3];
        if (!bad_.intensitiesUsable(io, i, filePoint)) return;
        SrsPoint p;
        p.angle = float(v[0] * 0.001);
        const std::optional<float> energy = bad_.energyAt(c_, p.angle, filePoint);
        if (!energy) return;
        p.energy = *energy;
        // A counting time of 0 gives no rate; the point's absorption does not depend on it.
        p.ioRate = time > 0 ? float(io / double(time)) : 0.0f;
        p.iRate = time > 0 ? float(i / double(time)) : 0.0f;
        p.mue = float(std::log(io / i));
        p.time = time;
        points_.push_back(p);
    }

    TextReader& in_;
    float c_;
    BadPoints bad_;
    std::vector<SrsPoint> points_;
};

void StorePoints(Spectrum& s, const std::vector<SrsPoint>& points)
{
    const int n = int(points.size());
    s.dimensionPointsUnset(n, true, false);
    for (int k = 1; k <= n; ++k) {
        const SrsPoint& p = points[size_t(k - 1)];
        s.Angle[k] = p.angle;
        s.Energy[k] = p.energy;
        s.IoRate[k] = p.ioRate;
        s.IRate[k] = p.iRate;
        s.Mue[k] = p.mue;
        s.MueOrg[k] = p.mue;
    }
}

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

    const std::variant<Body, QString> examined = ExamineBody(in);
    if (const QString* why = std::get_if<QString>(&examined)) {
        ctx.prompter.message(*why, kKeywordTitle, MsgIcon::Critical);
        return false;
    }
    const Body& body = std::get<Body>(examined);
    if (body.points > kMaxPoints) {
        CheckPointCount(double(body.points), kKeywordTitle, ctx.prompter);
        return false;
    }
    SetFixedValues(h);
    if (body.layout == BodyLayout::SixValueRecords && !AskCrystal(h, ctx.prompter, ctx.options)) return false;
    MeasHeader::setText(h.DataFileName, FileTitleOf(ctx.path));
    ShowSrsReport(ctx.prompter, h);

    const std::optional<std::vector<SrsPoint>> points =
        PointReader(in, EnergyConstant(h.Dspacing), ctx.prompter).read(body.layout);
    if (!points || points->empty()) return false;
    StorePoints(ctx.spectrum, *points);
    SetScanValues(ctx.spectrum, points->back().time);
    return true;
}
