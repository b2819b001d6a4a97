#include "import/ReadSrs.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/FreeFormatReader.h"
#include "import/ReaderToolkit.h"
#include "import/SrsReport.h"
#include "store/EnergyAngle.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

const QString kKeywordTitle = QStringLiteral("Daresbary Lab. SRS 測定データファイル");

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
std::optional<std::vector<SrsPoint>> ReadPoints(TextReader& in, float c, Prompter& prompter)
{
    std::vector<SrsPoint> points;
    FreeFormatReader values(in);
    for (int filePoint = 1;; ++filePoint) {
        if (values.nextItemIs("END OF DATA")) return points;
        if (in.atEnd() || filePoint > kMaxPoints) return std::nullopt;
        double v[5];
        if (!values.numbers(v, 5)) return std::nullopt;
        const float time = float(v[1] * 0.001);
        const double io = v[2];
        const double i = v[3];
        if (!CheckIntensities(io, i, filePoint, prompter)) continue;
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
    TextReader in = ReadWholeFile(ctx.file);
    if (in.readTextLine() != QLatin1String(" &SRS")) return false;
    const std::optional<QString> joined = JoinedNamelist(in);
    if (!joined) return false;
    MeasHeader& h = ctx.spectrum.DataHeader;
    ApplyNamelist(*joined, h, ctx.prompter);
    SetFixedValues(h);
    MeasHeader::setText(h.DataFileName, FileTitleOf(ctx.file.fileName()));
    ShowSrsReport(ctx.prompter, h);

    const std::optional<std::vector<SrsPoint>> points = ReadPoints(in, EnergyConstant(h.Dspacing), ctx.prompter);
    if (!points || points->empty()) return false;
    StorePoints(ctx.spectrum, *points);
    SetScanValues(ctx.spectrum, points->back().time);
    return true;
}
