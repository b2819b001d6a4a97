/*
 * Turns the text of an XDI file into a spectrum against energy or angle. XdiParser walks the lines
 * once, moving from the header sections into the number rows, and yields an XdiText or a refusal
 * that names the line. ReadXdiFile then looks fields up by lower-case name through Fields, labels
 * the columns, settles the unit of the first one and picks the columns that give mu x, asking the
 * person when the labels leave none or several and no remembered choice fits. The header is filled
 * only once a plan exists, and the points are stored after it.
 */
#include "import/ReadXdi.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "exafs/EdgeTable.h"
#include "exafs/ParamFile.h"
#include "import/NumberRow.h"
#include "import/ReaderToolkit.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// Matched against the raw first line, so the # is part of the pattern. The minor number is free
// but must be followed by a blank or the end: "# XDI/1.0 GSE/1.0" passes, "# XDI/2.0" and "#
// XDI/1.0b" do not.
const QRegularExpression kVersion(QStringLiteral("^#\\s*XDI/1\\.\\d+(\\s|$)"),
                                  QRegularExpression::CaseInsensitiveOption);
// Both separators are matched after a header line has lost its # and outer blanks, so "# ///"
// arrives here as "///".
const QRegularExpression kFieldEnd(QStringLiteral("^/{3,}\\s*$"));
const QRegularExpression kHeaderEnd(QStringLiteral("^-{3,}\\s*$"));
// A name, a colon, a value: the name is checked on its own, so the message can say which rule
// it breaks.
const QRegularExpression kFieldShape(QStringLiteral("^([^\\s:]+)\\s*:\\s*(.*)$"));
// Exactly one dot, since neither character class admits it: "Mono.d_spacing" passes, "Mono" and
// "a.b.c" do not.
const QRegularExpression kFieldName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*\\.[A-Za-z0-9_-]+$"));

// The reason goes in last, so a percent sign quoted from the file is not taken for a placeholder.
QString AtLine(int line, const QString& what)
{
    return QCoreApplication::translate("ReadXdi", "XDIファイルの %1 行目: %2").arg(line).arg(what);
}

// The parts of a file in their order. The parser moves only forward through them and may skip
// some.
enum class Section { Fields, Comments, Labels, Data };

// State machine over the lines of one file: the private methods return an empty string to go on,
// or the reason to stop. parse() moves the result out at the end, so an object serves a single
// parse.
class XdiParser {
public:
    std::variant<XdiText, QString> parse(const QByteArray& bytes)
    {
        TextReader in(bytes);
        int number = 0;
        while (!in.atEnd()) {
            const QByteArrayView line = in.readLineView();
            // Counted before any test, blank lines included, so messages and stored row numbers
            // match the lines of the file.
            ++number;
            if (number == 1) {
                const QString text = QString::fromUtf8(line);
                if (!kVersion.match(text).hasMatch())
                    return AtLine(
                        1, QCoreApplication::translate("ReadXdi", "バージョン行 (# XDI/1.0) がありません。"));
                text_.version = text.mid(1).trimmed();
                continue;
            }
            if (QString why = take(line, number); !why.isEmpty()) return AtLine(number, why);
        }
        if (text_.data.rows.empty())
            return AtLine(number, QCoreApplication::translate("ReadXdi", "数値のデータがありません。"));
        return std::move(text_);
    }

private:
    QString take(QByteArrayView line, int number)
    {
        const QByteArrayView trimmed = line.trimmed();
        // Before the data a # line belongs to the header, whatever its section, and is handed on
        // without the #. Once numbers have begun, the same line falls through to the refusal
        // below.
        if (section_ != Section::Data && trimmed.startsWith('#'))
            return header(QString::fromUtf8(trimmed.sliced(1)).trimmed());
        if (trimmed.isEmpty()) return {};
        if (trimmed.startsWith('#'))
            return QCoreApplication::translate("ReadXdi", "データの中に # で始まる行があります。");
        // The first line without a # starts the data from any section, so the separators and the
        // label line may be missing.
        section_ = Section::Data;
        return row(trimmed, number);
    }

    QString header(const QString& text)
    {
        // Tested ahead of the sections, so the dashes lead to the labels even when no slashes and
        // no comments came before.
        if (kHeaderEnd.match(text).hasMatch()) {
            section_ = Section::Labels;
            return {};
        }
        switch (section_) {
        case Section::Fields:
            if (kFieldEnd.match(text).hasMatch()) {
                section_ = Section::Comments;
                return {};
            }
            return field(text);
        case Section::Comments: text_.comments << text; return {};
        // Each line here replaces the one before. "energy i0 itrans" becomes three words, which
        // ColumnsOf uses only when the data have three columns.
        default:
            // The last comment line before the data holds the labels.
            text_.labelLine = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            return {};
        }
    }

    QString field(const QString& text)
    {
        // A bare # may stand between fields.
        if (text.isEmpty()) return {};
        // The name stops at the first colon, so "Scan.start_time: 2001-06-26T22:27:31" keeps the
        // colons of the time in its value.
        const QRegularExpressionMatch m = kFieldShape.match(text);
        if (!m.hasMatch())
            return QCoreApplication::translate("ReadXdi", "「%1」は「族.名前: 値」の形の項目ではありません。")
                .arg(text);
        const QString name = m.captured(1);
        if (!kFieldName.match(name).hasMatch())
            return QCoreApplication::translate(
                       "ReadXdi",
                       "項目名「%1」が正しくありません (族は英字で始まる英数字と _、名前は英数字と _ と -、"
                       "間に「.」)。")
                .arg(name);
        text_.fields.push_back({name, m.captured(2).trimmed()});
        return {};
    }

    QString row(QByteArrayView line, int number)
    {
        NumberRow r = SplitNumberRow(line, false);
        if (!r.allNumbers())
            return QCoreApplication::translate("ReadXdi", "数値でない値「%1」があります。")
                .arg(QString::fromUtf8(r.badItem));
        // The first row sets the width for the whole file: a row of 4 numbers after rows of 5 ends
        // the reading.
        if (text_.columns == 0) text_.columns = r.items;
        if (r.items != text_.columns)
            return QCoreApplication::translate("ReadXdi", "列の数が %1 から %2 に変わっています。")
                .arg(text_.columns)
                .arg(r.items);
        // The two lists grow together, so entry k of lines is the file line of row k.
        text_.data.rows.push_back(std::move(r.values));
        text_.data.lines.push_back(number);
        return {};
    }

    XdiText text_;
    Section section_ = Section::Fields;
};

// ---- What the fields mean -------------------------------------------------------------------

// Field values by lower-case name; the last occurrence counts, as the standard says.
class Fields {
public:
    explicit Fields(const XdiText& text)
    {
        // insert replaces an earlier value of the same key. Keys are lowered here but not in the
        // lookups, so callers must pass lower-case names.
        for (const auto& [name, value] : text.fields) values_.insert(name.toLower(), value);
    }
    QString value(const char* name) const { return values_.value(QLatin1String(name)); }
    // Tells an absent field from one with an empty value, which value() cannot.
    bool has(const char* name) const { return values_.contains(QLatin1String(name)); }

private:
    QHash<QString, QString> values_;
};

struct Column {
    QString label;  // lower case
    QString unit;   // lower case
};

// One entry per data column. A Column.N field wins for its column, with N counting from 1:
// "Column.1: Energy eV" gives "energy" and "ev". Without one the word of the label line is taken,
// and the unit stays empty.
QVector<Column> ColumnsOf(const XdiText& text, const Fields& fields)
{
    QVector<Column> columns(text.columns);
    // A label line with another number of words cannot be matched to the columns, so it is ignored
    // altogether.
    const bool labelLineFits = text.labelLine.size() == text.columns;
    for (int k = 0; k < text.columns; ++k) {
        const QStringList words = fields.value(QStringLiteral("column.%1").arg(k + 1).toLatin1().constData())
                                      .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!words.isEmpty()) {
            columns[k].label = words[0].toLower();
            if (words.size() > 1) columns[k].unit = words[1].toLower();
        } else if (labelLineFits) {
            columns[k].label = text.labelLine[k].toLower();
        }
    }
    return columns;
}

// The unit of the abscissa, or the refusal.
std::variant<EnergyUnit, QString> AbscissaUnit(const Column& first)
{
    const QString& unit = first.unit;
    // A missing unit means eV, except under the label "angle", where it means degrees.
    if (unit == QLatin1String("ev") || (unit.isEmpty() && first.label != QLatin1String("angle")))
        return EnergyUnit::Ev;
    if (unit == QLatin1String("kev")) return EnergyUnit::Kev;
    if (unit.startsWith(QLatin1String("deg")) || (unit.isEmpty() && first.label == QLatin1String("angle")))
        return EnergyUnit::Degrees;
    return QCoreApplication::translate("ReadXdi",
                                       "1 列目の単位「%1」は読めません (eV, keV, degrees のどれかです)。")
        .arg(first.unit);
}

// The column's number from 1, which leaves 0 free for "not there"; the first match wins.
int Find(const QVector<Column>& columns, const char* label)
{
    for (int k = 0; k < columns.size(); ++k)
        if (columns[k].label == QLatin1String(label)) return k + 1;
    return 0;
}

// Builds a choice with the abscissa in column 1. An i0 of 0, Find's answer for a missing label,
// leaves c.i0 as constructed.
ColumnChoice Choice(EnergyUnit unit, ColumnKind kind, int i0, int i)
{
    ColumnChoice c;
    c.energy = 1;
    c.unit = unit;
    c.kind = kind;
    if (i0) c.i0 = i0;
    c.i = QVector<int>{i};
    return c;
}

// The ways the file's labels give mu x: its mu columns, else Io with a transmission or
// fluorescence intensity, else the reference behind the transmission detector.
QVector<ColumnChoice> Candidates(const QVector<Column>& columns, EnergyUnit unit)
{
    QVector<ColumnChoice> found;
    // Starts at the second column because the first is the abscissa; k + 1 turns the index into a
    // column number.
    for (int k = 1; k < columns.size(); ++k) {
        if (columns[k].label.startsWith(QLatin1String("mu")))
            found << Choice(unit, ColumnKind::MuGiven, 0, k + 1);
    }
    // Given mu columns hide the intensities: with "mutrans", "i0" and "itrans" there is one
    // candidate, and nobody is asked.
    if (!found.isEmpty()) return found;
    const int i0 = Find(columns, "i0"), itrans = Find(columns, "itrans"), ifluor = Find(columns, "ifluor"),
              irefer = Find(columns, "irefer");
    if (i0 && itrans) found << Choice(unit, ColumnKind::Transmission, i0, itrans);
    if (i0 && ifluor) found << Choice(unit, ColumnKind::Fluorescence, i0, ifluor);
    // A last resort, tried only when neither pair above was found: itrans takes the place of Io
    // and irefer that of I.
    if (found.isEmpty() && itrans && irefer) found << Choice(unit, ColumnKind::Transmission, itrans, irefer);
    return found;
}

ColumnSetup SetupOf(const ReadContext& ctx, const XdiText& text, const QVector<Column>& columns)
{
    ColumnSetup setup;
    setup.fileName = FileTitleOf(ctx.path);
    for (const Column& c : columns) setup.labels << c.label;
    for (size_t k = 0; k < text.data.rows.size() && k < 5; ++k)
        setup.firstRows << QVector<double>(text.data.rows[k].begin(), text.data.rows[k].end());
    return setup;
}

// The tabulated energy of an edge, read without a word: an XDI file names its edge, and the
// edge dialog comes anyway when the table cannot be read.
std::optional<float> TabulatedEdge(const QString& element, const QString& edge)
{
    QFile file(ParamFilePath(ParameterDirs(), kEdgeTableFile));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    TextReader in(file.readAll());
    // This also consumes the signature line, so parse starts on the line after it.
    if (!in.readTextLine().contains(kEdgeTableSignature)) return std::nullopt;
    const std::optional<EdgeTable> table = EdgeTable::parse(in);
    if (!table) return std::nullopt;
    const int line = table->find(element, edge);
    if (line == 0) return std::nullopt;
    return float(table->energy(line));
}

// The table's energy wins over the file's own scan.edge_energy. The names stay in the header even
// if the table lacks the edge, and an energy of 0 means that neither source gave one.
void SetEdge(MeasHeader& h, const Fields& fields)
{
    const QString element = fields.value("element.symbol");
    const QString edge = fields.value("element.edge");
    h.EdgeEnergy = 0;
    if (!element.isEmpty() && !edge.isEmpty()) {
        // The header gets two characters of each name at most, while the table is searched with
        // the text as the file has it.
        MeasHeader::setText(h.EdgeElement, element.left(2));
        MeasHeader::setText(h.EdgeShell, edge.left(2).toUpper());
        if (const std::optional<float> e = TabulatedEdge(element, edge)) {
            h.EdgeEnergy = *e;
            return;
        }
    }
    // A file whose edge the table does not hold may still say where it is.
    const double given = ReadNumber(fields.value("scan.edge_energy"));
    if (std::isfinite(given) && given > 0) h.EdgeEnergy = float(given);
}

// "7.00 GeV" in GeV, "100 mA" in mA: the number, scaled when the unit says so.
float Quantity(const QString& value, const char* smallerUnit, double factor)
{
    // "7000 MeV" with a factor of 0.001 gives 7; a value that does not name the smaller unit is
    // taken as it stands.
    const double v = ReadNumber(value);
    return float(value.contains(QLatin1String(smallerUnit), Qt::CaseInsensitive) ? v * factor : v);
}

// "2001-06-26T22:27:31+09:00" gives 01-06-26 and 22:27:31: the zone is dropped, and the seconds
// may be missing. Any other form leaves date and time as they were.
void SetStartTime(MeasHeader& h, const QString& start)
{
    static const QRegularExpression iso(
        QStringLiteral("^\\d\\d(\\d\\d)-(\\d\\d)-(\\d\\d)[T ](\\d\\d:\\d\\d(:\\d\\d)?)"));
    const QRegularExpressionMatch m = iso.match(start);
    if (!m.hasMatch()) return;
    // Year first, as the header's other sources write it; the two-digit year keeps it in 8 characters.
    MeasHeader::setText(h.MeasDate, m.captured(1) + u'-' + m.captured(2) + u'-' + m.captured(3));
    MeasHeader::setText(h.MeasTime, m.captured(4));
}

// The sample's name, then what else the file says about the sample and the user's comments, as
// far as the 65 characters of the field hold them.
QString SampleTextOf(const XdiText& text, const Fields& fields)
{
    QStringList parts;
    if (const QString name = fields.value("sample.name"); !name.isEmpty()) parts << name;
    // Goes through the list and not the lookup, because a QHash would lose the order of the file.
    for (const auto& [name, value] : text.fields) {
        if (name.startsWith(QLatin1String("sample."), Qt::CaseInsensitive) &&
            name.compare(QLatin1String("sample.name"), Qt::CaseInsensitive) != 0 && !value.isEmpty())
            parts << value;
    }
    for (const QString& c : text.comments) {
        // A comment that repeats a part already taken is left out.
        if (!c.isEmpty() && !parts.contains(c)) parts << c;
    }
    QString joined;
    for (const QString& p : parts) {
        const QString next = joined.isEmpty() ? p : joined + QStringLiteral("; ") + p;
        // Parts go in whole: 40 and 30 characters with the "; " between them would make 72, so the
        // second is left out along with all that follow.
        if (next.size() > 65) break;
        joined = next;
    }
    return joined;
}

// Ring energy and current are written only when their fields exist; otherwise the header keeps
// what it held. Texts are set even when the field is missing.
void SetHeader(MeasHeader& h, const XdiText& text, const Fields& fields, const QString& path)
{
    MeasHeader::setText(h.DataFileName, FileTitleOf(path));
    MeasHeader::setText(h.CrystalName, fields.value("mono.name"));
    QString station = fields.value("facility.name");
    if (const QString beamline = fields.value("beamline.name"); !beamline.isEmpty())
        station = station.isEmpty() ? beamline : station + u' ' + beamline;
    MeasHeader::setText(h.StationName, station);
    if (fields.has("facility.energy")) h.RingEnergy = Quantity(fields.value("facility.energy"), "MeV", 0.001);
    if (fields.has("facility.current"))
        h.RingCurrent = Quantity(fields.value("facility.current"), "uA", 0.001);
    SetStartTime(h, fields.value("scan.start_time"));
    MeasHeader::setText(h.SampleText, SampleTextOf(text, fields));
    h.DarkIo = 0;
    h.DarkI = 0;
    SetEdge(h, fields);
}

// Which columns give mu x: the only way the labels offer, or the person's choice.
std::optional<ColumnPlan> ChoosePlan(ReadContext& ctx, const XdiText& text, const QVector<Column>& columns,
                                     EnergyUnit unit, float spacing)
{
    const QVector<ColumnChoice> candidates = Candidates(columns, unit);
    // A single way is taken without a question, even when an earlier choice is remembered.
    if (candidates.size() == 1)
        return std::get<ColumnPlan>(PlanOf(candidates.front(), text.columns, spacing));
    ColumnSetup setup = SetupOf(ctx, text, columns);
    // Without a candidate the dialog still gets a starting point: the last column as I, with no
    // Io, marked as not to be trusted.
    setup.proposed =
        candidates.isEmpty() ? Choice(unit, ColumnKind::Transmission, 0, text.columns) : candidates.front();
    setup.proposalTrusted = !candidates.isEmpty();
    // A remembered choice saves the question only if PlanOf accepts it for this file's column
    // count and spacing; otherwise the person is asked again.
    if (ctx.options.columns) {
        std::variant<ColumnPlan, QString> kept = PlanOf(*ctx.options.columns, text.columns, spacing);
        if (ColumnPlan* plan = std::get_if<ColumnPlan>(&kept)) return *plan;
    }
    const std::optional<ColumnChoice> chosen = ctx.prompter.chooseColumns(setup);
    if (!chosen) {
        ctx.prompter.message(QCoreApplication::translate(
                                 "ReadXdi", "μx を求める列が選ばれなかったため、読み込みを中止します。"),
                             kXdiReadTitle, MsgIcon::Exclamation);
        return std::nullopt;
    }
    ColumnChoice fixed = *chosen;
    fixed.energy = 1;  // the standard puts the abscissa first, in the unit Column.1 names
    fixed.unit = unit;
    std::variant<ColumnPlan, QString> plan = PlanOf(fixed, text.columns, spacing);
    if (const QString* why = std::get_if<QString>(&plan)) {
        ctx.prompter.message(*why, kXdiReadTitle, MsgIcon::Critical);
        return std::nullopt;
    }
    // Remembered only after PlanOf accepted it, and with the abscissa and unit already put in, so
    // a refused choice is not kept.
    ctx.options.columns = fixed;
    return std::get<ColumnPlan>(plan);
}

// A mu column's intensities: i0 with itrans for mutrans, with ifluor for mufluor, as written by
// the programs that export all three.
void AddRates(ColumnPlan& plan, const QVector<Column>& columns)
{
    // Column numbers count from 1, hence the - 1 when the label is looked up. Both partners must
    // be present, or the plan keeps the rate columns it had.
    if (plan.kind != ColumnKind::MuGiven) return;
    const QString& mu = columns[plan.i.front() - 1].label;
    const int i = mu == QLatin1String("mutrans")   ? Find(columns, "itrans")
                  : mu == QLatin1String("mufluor") ? Find(columns, "ifluor")
                                                   : 0;
    const int i0 = Find(columns, "i0");
    if (i0 && i) {
        plan.rateIo = i0;
        plan.rateI = i;
    }
}

QString ModePrefix(const ColumnPlan& plan, const QVector<Column>& columns)
{
    // The kind MuGiven does not tell the detector, so the label decides: "mufluor" gives "F-".
    if (plan.kind == ColumnKind::MuGiven &&
        columns[plan.i.front() - 1].label.contains(QLatin1String("fluor")))
        return QStringLiteral("F-");
    return ModePrefixOf(plan.kind);
}

}  // namespace

bool IsXdiHead(QStringView head)
{
    // The head may be a single line or end its lines with \r\n. A missing end gives index -1, for
    // which left() keeps the whole text.
    const QString firstLine = head.left(head.indexOf(u'\n')).toString();
    return kVersion.match(firstLine.left(firstLine.indexOf(u'\r'))).hasMatch();
}

std::variant<XdiText, QString> ParseXdi(const QByteArray& bytes) { return XdiParser().parse(bytes); }

bool ReadXdiFile(ReadContext& ctx)
{
    const TextReader whole = ReadWholeFile(ctx.device);
    std::variant<XdiText, QString> parsed = ParseXdi(whole.bytes());
    if (const QString* why = std::get_if<QString>(&parsed)) {
        ctx.prompter.message(*why, kXdiReadTitle, MsgIcon::Critical);
        return false;
    }
    const XdiText& text = std::get<XdiText>(parsed);
    const Fields fields(text);
    const QVector<Column> columns = ColumnsOf(text, fields);
    // ParseXdi refuses a file without rows, so there is a first column to ask about.
    const std::variant<EnergyUnit, QString> unit = AbscissaUnit(columns.front());
    if (const QString* why = std::get_if<QString>(&unit)) {
        ctx.prompter.message(*why, kXdiReadTitle, MsgIcon::Critical);
        return false;
    }
    // Degrees need the spacing to become energies, so its absence is a refusal there; for eV and
    // keV it is allowed.
    const double spacing = ReadNumber(fields.value("mono.d_spacing"));
    const bool hasSpacing = std::isfinite(spacing) && spacing > 0;
    if (std::get<EnergyUnit>(unit) == EnergyUnit::Degrees && !hasSpacing) {
        ctx.prompter.message(
            QCoreApplication::translate(
                "ReadXdi", "角度のデータですが、分光結晶の面間隔 (Mono.d_spacing) がありません。"),
            kXdiReadTitle, MsgIcon::Critical);
        return false;
    }
    if (text.columns < 2) {
        ctx.prompter.message(QCoreApplication::translate("ReadXdi", "データが 1 列しかありません。"),
                             kXdiReadTitle, MsgIcon::Critical);
        return false;
    }
    // The person is asked before the header is touched, so a cancelled choice leaves ctx.spectrum
    // as it was.
    std::optional<ColumnPlan> plan =
        ChoosePlan(ctx, text, columns, std::get<EnergyUnit>(unit), hasSpacing ? float(spacing) : 0.0f);
    if (!plan) return false;
    AddRates(*plan, columns);
    MeasHeader& h = ctx.spectrum.DataHeader;
    SetHeader(h, text, fields, ctx.path);
    const float dspacing = hasSpacing ? float(spacing) : SpacingForEnergies(text.data, *plan);
    if (!StoreColumnSpectrum(text.data, *plan, dspacing, ctx.spectrum, ctx.prompter, kXdiReadTitle))
        return false;
    // Set only after the points are stored, because hasIntensity is taken from the finished
    // spectrum.
    ctx.outcome.modePrefix = ModePrefix(*plan, columns);
    ctx.outcome.angleAxis = plan->unit == EnergyUnit::Degrees;
    ctx.outcome.hasIntensity = ctx.spectrum.HasIntensity;
    return true;
}
