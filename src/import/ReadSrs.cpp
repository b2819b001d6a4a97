#include "import/ReadSrs.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "import/SrsReport.h"
#include "store/EnergyAngle.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

const QString kKeywordTitle = QStringLiteral("Daresbary Lab. SRS 測定データファイル");

// --- stand-ins for the shared reader toolkit, until it is merged ---------------------------------

bool CheckIntensities(Prompter& prompter, double io, double i, int point)
{
    bool usable = true;
    const QString title = QStringLiteral("測定生データ読み込み");
    if (!(io > 0)) {
        prompter.message(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(point), title, MsgIcon::Critical);
        usable = false;
    }
    if (!(i > 0)) {
        prompter.message(QStringLiteral("I(%1) が異常です。データを無視します。").arg(point), title, MsgIcon::Critical);
        usable = false;
    }
    return usable;
}

// Lines and free-format items of a text whose lines end in CR LF, LF or CR.
class TextCursor {
public:
    explicit TextCursor(const QByteArray& text) : t_(text) {}
    std::optional<QString> readLine()
    {
        if (pos_ >= t_.size()) return std::nullopt;
        const qsizetype start = pos_;
        while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n') ++pos_;
        const QByteArray line = t_.mid(start, pos_ - start);
        if (pos_ < t_.size() && t_[pos_++] == '\r' && pos_ < t_.size() && t_[pos_] == '\n') ++pos_;
        return Cp932::decode(line);
    }
    void skipSeparators()
    {
        while (pos_ < t_.size() && IsSeparator(t_[pos_])) ++pos_;
    }
    bool atEnd() const { return pos_ >= t_.size(); }
    bool startsWith(const char* text) const { return t_.mid(pos_).startsWith(text); }
    std::optional<double> item()
    {
        skipSeparators();
        if (pos_ >= t_.size()) return std::nullopt;
        const qsizetype start = pos_;
        while (pos_ < t_.size() && !IsSeparator(t_[pos_])) ++pos_;
        return ReadNumber(t_.mid(start, pos_ - start));
    }
    bool group(double* out, int n)
    {
        for (int k = 0; k < n; ++k) {
            const std::optional<double> v = item();
            if (!v) return false;
            out[k] = *v;
        }
        return true;
    }

private:
    static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
    const QByteArray& t_;
    qsizetype pos_ = 0;
};

// --------------------------------------------------------------------------------------------------

// The namelist lines up to and including " &END", leading blanks stripped, joined without
// separators; no value when the file ends first.
std::optional<QString> JoinedNamelist(TextCursor& cursor)
{
    QString joined;
    for (;;) {
        const std::optional<QString> line = cursor.readLine();
        if (!line) return std::nullopt;
        qsizetype lead = 0;
        while (lead < line->size() && (*line)[lead] == u' ') ++lead;
        joined += line->mid(lead);
        if (*line == QLatin1String(" &END")) return joined;
    }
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
        prompter.message(QStringLiteral("未知のキーワードがあります。\r\n") + key + QStringLiteral(" = ") + value,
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

struct SrsPoint {
    float angle, energy, ioRate, iRate, mue, time;
};

// The points up to "END OF DATA"; no value when the file ends before it or holds more points
// than the store can take.
std::optional<std::vector<SrsPoint>> ReadPoints(TextCursor& cursor, float c, Prompter& prompter)
{
    std::vector<SrsPoint> points;
    for (int filePoint = 1;; ++filePoint) {
        cursor.skipSeparators();
        if (cursor.atEnd()) return std::nullopt;
        if (cursor.startsWith("END OF DATA")) return points;
        if (filePoint > kMaxPoints) return std::nullopt;
        double v[5];
        if (!cursor.group(v, 5)) return std::nullopt;
        const float time = float(v[1] * 0.001);
        const double io = v[2];
        const double i = v[3];
        if (!CheckIntensities(prompter, io, i, filePoint)) continue;
        SrsPoint p;
        p.angle = float(v[0] * 0.001);
        p.energy = EnergyFromAngle(c, p.angle);
        // A counting time of 0 gives no rate; the point's absorption does not depend on it.
        p.ioRate = time > 0 ? float(io / double(time)) : 0.0f;
        p.iRate = time > 0 ? float(i / double(time)) : 0.0f;
        p.mue = float(std::log(io / i));
        p.time = time;
        points.push_back(p);
    }
}

void StorePoints(Spectrum& s, const std::vector<SrsPoint>& points)
{
    const int n = int(points.size());
    s.dimensionPoints(n, true, false);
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
    ctx.file.seek(0);
    const QByteArray bytes = ctx.file.readAll();
    const QString path = ctx.file.fileName();
    ctx.file.close();
    TextCursor cursor(bytes);
    if (cursor.readLine() != QStringLiteral(" &SRS")) return false;
    const std::optional<QString> joined = JoinedNamelist(cursor);
    if (!joined) return false;
    MeasHeader& h = ctx.spectrum.DataHeader;
    ApplyNamelist(*joined, h, ctx.prompter);
    SetFixedValues(h);
    MeasHeader::setText(h.DataFileName, FileTitleOf(path));
    ShowSrsReport(ctx.prompter, h);

    const std::optional<std::vector<SrsPoint>> points = ReadPoints(cursor, EnergyConstant(h.Dspacing), ctx.prompter);
    if (!points || points->empty()) return false;
    StorePoints(ctx.spectrum, *points);
    SetScanValues(ctx.spectrum, points->back().time);
    return true;
}
