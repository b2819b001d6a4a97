#include "import/ReadTechnosWorkstation.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/ReadQuestions.h"
#include "import/ReaderToolkit.h"
#include "import/ReportText.h"
#include "import/TechnosCommon.h"
#include "import/TechnosReport.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The parameter block ends where the counts begin.
constexpr qint64 kCountsOffset = 1024;
// Energy, Io and I of a point, four bytes each.
constexpr qint64 kPointSize = 12;

struct Parameter {
    QString keyword;
    QString value;
};

// The keyword lines of the parameter block. The block ends at a NUL where a keyword would begin,
// or at byte 1024 even inside a line. A line ends with LF as the work station writes it, or with
// CR LF or CR where the file passed through another system; an empty line is passed over.
std::vector<Parameter> ParameterLines(const QByteArray& block)
{
    std::vector<Parameter> lines;
    TextReader in(block);
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (line.startsWith('\0')) break;
        if (line.isEmpty()) continue;
        const qsizetype blank = line.indexOf(' ');
        QString value = blank < 0 ? QString() : Cp932::decode(line.mid(blank + 1));
        value.remove(u'\'');
        lines.push_back({Cp932::decode(blank < 0 ? line : line.left(blank)), value});
    }
    return lines;
}

// Keywords the instrument writes that nothing here uses.
const QSet<QString>& IgnoredKeywords()
{
    static const QSet<QString> keys = {
        "Z", "atno", "ssd_ll", "ssd_ul", "spc_ll", "spc_ul", "target", "mtype", "iaxis", "pc_ll",
        "pc_ul", "nextblk", "thick", "decade", "wavel", "orgfl", "orgsqn", "kext1", "kext2",
        "kext3", "kpown", "krng1", "krng2", "krng3", "rrng1", "rrng2", "rrng3", "kcal1", "kcal2",
        "kcal3", "rcal1", "rcal2", "rcal3", "dmy1", "dmy2", "dmy3", "dmy4", "dmy5"};
    return keys;
}

// The block number after a keyword stem, 1..4, or 0 when the keyword is not stem + 1..4.
int BlockNumber(const QString& keyword, QLatin1String stem)
{
    if (keyword.size() != stem.size() + 1 || !keyword.startsWith(stem)) return 0;
    const int n = keyword.back().unicode() - '0';
    return n >= 1 && n <= kTechnosMaxBlocks ? n : 0;
}

// The last modification time of the data file; data read from memory have none.
QString ModificationTime(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toString(QStringLiteral("hh:mm:ss")) : QString();
}

// A count of the work station: four bytes, big-endian, in tenths.
double ScaledCount(const char* p) { return TenthsOf(qFromBigEndian<quint32>(p)); }

// The same at `offset`, as ReadScaledInt32 reads it from a device.
std::optional<double> ScaledInt32At(const QByteArray& bytes, qsizetype offset)
{
    if (offset + 4 > bytes.size()) return std::nullopt;
    return ScaledCount(bytes.constData() + offset);
}

class WorkstationRead {
public:
    explicit WorkstationRead(ReadContext& ctx)
        : ctx_(ctx), h_(ctx.spectrum.DataHeader), bytes_(ReadWholeFile(ctx.device).bytes()),
          bad_(ctx.prompter)
    {
        c_.WorkStation = true;
    }
    bool run();

private:
    bool apply(const Parameter& p);
    bool applyBlockKeyword(const QString& key, float number);
    bool refuseUnusable();
    void countBlockPoints();
    void nameCrystal();
    bool readPoints();
    void finishHeader();
    void tell(const QString& text, MsgIcon icon) { ctx_.prompter.message(text, kTechnosWsTitle, icon); }

    ReadContext& ctx_;
    MeasHeader& h_;
    const QByteArray bytes_;  // the whole file, read once
    BadPoints bad_;
    TechnosConditions c_;
    double announcedBlocks_ = 0;
    double announcedPoints_ = 0;
};

bool WorkstationRead::run()
{
    for (const Parameter& p : ParameterLines(bytes_.left(kCountsOffset)))
        if (!apply(p)) return false;
    if (!refuseUnusable()) return false;
    h_.NumBlocks = qint16(std::nearbyint(announcedBlocks_));
    h_.NumPoints = qint16(std::nearbyint(announcedPoints_));
    countBlockPoints();
    nameCrystal();
    MeasHeader::setText(h_.DataFileName, FileTitleOf(ctx_.path));
    MeasHeader::setText(h_.MeasTime, ModificationTime(ctx_.path));
    const QString station =
        AskText(ctx_.options.instrument, ReadQuestion::Instrument, ctx_.prompter, kTechnosInstrumentPrompt,
                kTechnosInstrumentTitle, kTechnosInstrumentProposed)
            .value_or(QString());
    MeasHeader::setText(h_.StationName, QStringLiteral("EXAC-") + station);
    ShowTechnosReport(c_, h_, ctx_.prompter);
    if (!readPoints()) return false;
    finishHeader();
    return true;
}

// Applies one keyword line; false when the line ends the read.
bool WorkstationRead::apply(const Parameter& p)
{
    const QString& key = p.keyword;
    const float number = float(ReadNumber(p.value));
    const qint16 rounded = RoundToInt16(number);
    if (key == u"files") c_.DataSetCount = rounded;
    else if (key == u"fluoro") c_.Fluorescence = rounded != 0;
    else if (key == u"imode") {
        if (rounded == 0 || rounded == 1) {
            c_.Mode = rounded == 0 ? QStringLiteral("FC") : QStringLiteral("FT");
        } else {
            ctx_.prompter.beep();
            tell(QCoreApplication::translate("ReadTechnosWorkstation", "測定モードが不明です。モード%1")
                     .arg(p.value),
                 MsgIcon::Information);
        }
    }
    else if (key == u"value") c_.Preset = RoundToInt32(number);
    else if (key == u"imeas") c_.Alternate = rounded == 1;
    else if (key == u"cry1" || key == u"crystal") c_.Crystal = FixedWidth(p.value, 10);
    else if (key == u"2d1" || key == u"2d") c_.TwoD = float(double(number) * 0.0001);
    else if (key == u"nedge") {
        const QString names = QStringLiteral("K L1L2L3M ");
        c_.Edge = rounded >= 0 && rounded <= 4 ? names.mid(2 * rounded, 2) : QStringLiteral("  ");
    }
    else if (key == u"edgeeng") h_.EdgeEnergy = float(double(number) * 0.1);
    else if (key == u"nrefl") c_.ReflectionOrder = rounded;
    else if (key == u"atom") MeasHeader::setText(h_.EdgeElement, p.value);
    else if (key == u"nblk") announcedBlocks_ = number;
    else if (key == u"nod") announcedPoints_ = number;
    else if (key == u"xg_kv") h_.RingEnergy = number;
    else if (key == u"xg_ma") h_.RingCurrent = number;
    else if (key == u"slit") c_.Slit = FixedWidth(p.value, 56);
    else if (key == u"smpl") c_.Sample = FixedWidth(p.value, 32);
    else if (key == u"comnt") c_.Comment = FixedWidth(p.value, 76);
    else if (key == u"date") MeasHeader::setText(h_.MeasDate, p.value);
    else if (key == u"offset") {
        // The counts are always read from byte 1024; a file that says otherwise is not read,
        // and the program goes on with the spectrum it had.
        if (number != 1024.0f) {
            tell(QCoreApplication::translate(
                     "ReadTechnosWorkstation",
                     "オフセットが不正です。%1\r\n作者までご連絡ください\r\nこのファイルは読み込みません")
                     .arg(p.value),
                 MsgIcon::Critical);
            return false;
        }
    }
    else if (!applyBlockKeyword(key, number) && !IgnoredKeywords().contains(key)) {
        ctx_.prompter.beep();
        tell(QCoreApplication::translate("ReadTechnosWorkstation", "未知のパラメータがあります。\r\n%1 = %2")
                 .arg(key, p.value),
             MsgIcon::Information);
    }
    return true;
}

// estart1..4, estop1..4 and estep1..4, in 0.1 eV; false for any other keyword.
bool WorkstationRead::applyBlockKeyword(const QString& key, float number)
{
    if (const int start = BlockNumber(key, QLatin1String("estart")))
        h_.block(start).StartValue = float(double(number) * 0.1);
    else if (const int stop = BlockNumber(key, QLatin1String("estop")))
        c_.BlockEnds[size_t(stop - 1)] = number;
    else if (const int step = BlockNumber(key, QLatin1String("estep")))
        h_.block(step).StepValue = float(double(number) * 0.1);
    else return false;
    return true;
}

// Files this reader cannot make a spectrum of, refused before anything is asked.
bool WorkstationRead::refuseUnusable()
{
    // Several data sets in one file are beyond this reader; a crystal without a lattice spacing
    // or reflection order gives no energy scale at all.
    if (c_.DataSetCount >= 2 || !(c_.TwoD > 0) || c_.ReflectionOrder <= 0) {
        tell(kTechnosUnreadable, MsgIcon::Critical);
        return false;
    }
    return CheckTechnosBlockCount(announcedBlocks_, kTechnosWsTitle, ctx_.prompter) &&
           CheckPointCount(announcedPoints_, kTechnosWsTitle, ctx_.prompter);
}

// Points per block from the block starts, in whole 0.1 eV steps; the last block counts its end
// point too. A step that rounds to nothing gives a block of no points rather than a division by 0.
void WorkstationRead::countBlockPoints()
{
    const int n = h_.NumBlocks;
    h_.ScanEnd = float(double(c_.BlockEnds[size_t(n - 1)]) * 0.1);
    for (int b = 1; b <= n; ++b) {
        ScanBlock& block = h_.block(b);
        const float end = b < n ? h_.block(b + 1).StartValue : h_.ScanEnd;
        const qint64 span = RoundToInt32((end - block.StartValue) * 10.0f);
        const qint64 step = RoundToInt32(block.StepValue * 10.0f);
        qint64 count = step != 0 ? span / step : 0;
        if (b == n) count += 1;
        block.PointCount = RoundToInt16(double(count));
        // A work station measures a fixed time per point only in FT mode.
        block.CountTime = c_.Mode == QLatin1String("FT") ? float(c_.Preset * 0.01) : 0.0f;
    }
}

// The crystals the instrument is built with are named by their reflection; any other name is
// asked for.
void WorkstationRead::nameCrystal()
{
    const QString base = TrimRight(c_.Crystal);
    static const struct { const char* name; const char* element; int miller; } known[] = {
        {"Ge(111)", "Ge(", 111}, {"Ge(220)", "Ge(", 220}, {"Ge(400)", "Ge(", 400}, {"Si(220)", "Si(", 220}};
    for (const auto& k : known) {
        if (base == QLatin1String(k.name)) {
            MeasHeader::setText(h_.CrystalName, QLatin1String(k.element) +
                                                    QString::number(k.miller * int(c_.ReflectionOrder)) + u')');
            return;
        }
    }
    const QString answer = AskText(ctx_.options.crystal, ReadQuestion::Crystal, ctx_.prompter,
                                   kTechnosCrystalPrompt, kTechnosCrystalTitle, kTechnosCrystalProposed)
                               .value_or(QString());
    c_.Crystal = FixedWidth(answer, 10);
    MeasHeader::setText(h_.CrystalName, answer);
}

bool WorkstationRead::readPoints()
{
    h_.Dspacing = float(double(c_.TwoD / float(c_.ReflectionOrder)) * 0.5);
    const bool fluorescence = c_.Fluorescence;
    TechnosPointStore store(ctx_.spectrum, EnergyConstant(h_.Dspacing),
                            fluorescence ? TechnosPointStore::Mue::Quotient
                                         : TechnosPointStore::Mue::LogOfQuotient);
    const int n = h_.NumPoints;
    // The points the file holds in full are read without a length check each.
    const qsizetype held = std::max<qsizetype>(bytes_.size() - kCountsOffset, 0) / kPointSize;
    const int whole = int(std::min<qsizetype>(n, held));
    const char* p = bytes_.constData() + kCountsOffset;
    for (int i = 1; i <= whole; ++i, p += kPointSize) {
        const double io = ScaledCount(p + 4);
        const double ii = ScaledCount(p + 8);
        // Fluorescence is I / Io: only Io must be positive, an I of 0 is a measured value.
        if (!bad_.intensitiesUsable(io, fluorescence ? 1.0 : ii, i)) continue;
        store.keep(i, float(ScaledCount(p)), io, ii, fluorescence ? ii / io : io / ii, bad_);
    }
    bad_.finish();
    if (whole < n) {
        TellTechnosFileEnded(whole + 1, n, kTechnosWsTitle, ctx_.prompter);
        return false;
    }
    return store.finish(kTechnosWsTitle, ctx_.prompter);
}

void WorkstationRead::finishHeader()
{
    h_.MeasDate.replace(u'/', u'-');
    h_.MonoExtra = 0;
    h_.Repetition = 1;
    MeasHeader::setText(h_.SampleText, TrimRight(c_.Sample) + QStringLiteral("  ") +
                                           TrimRight(c_.Comment) + QStringLiteral("  ") + c_.Slit);
    h_.DarkIo = h_.DarkI = float(c_.Preset * 0.01);
}

} // namespace

std::optional<double> ReadScaledInt32(QIODevice& file) { return ScaledInt32At(file.read(4), 0); }

bool ReadTechnosWorkstation(ReadContext& ctx)
{
    WorkstationRead read(ctx);
    const bool ok = read.run();
    ctx.device.close();
    return ok;
}
