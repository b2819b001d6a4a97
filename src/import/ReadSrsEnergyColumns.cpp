/*
 * Reads point records laid out under a heading line whose first name is ENERGY, and stores them as
 * a spectrum against energy. The reader's position is the shared state: the heading search leaves
 * it at the heading, the labels are taken from there, and the records follow up to the end mark.
 * The labels fix the width each record must have and shape the column question, whose answer
 * decides how the collected rows are stored. A malformed record ends the read with a message
 * before anything is asked.
 */
#include "import/ReadSrsEnergyColumns.h"

#include "base/Cp932.h"
#include "base/Paths.h"
#include "import/ColumnSpectrum.h"
#include "import/NumberRow.h"
#include "import/ReadColumns.h"
#include "import/SrsReport.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Expects a trimmed line. The C must stand alone or be followed by a blank, so a word that merely
// begins with C is not skipped as a region line.
bool IsRegionLine(QByteArrayView line)
{
    return line == "C" || line.startsWith("C ") || line.startsWith("C\t");
}

// The heading line's position: the first line after the region lines, when it names ENERGY first.
bool SkipToHeading(TextReader& body)
{
    while (!body.atEnd()) {
        const qsizetype at = body.position();
        const QByteArrayView line = body.readLineView().trimmed();
        if (line.isEmpty() || IsRegionLine(line)) continue;
        // Goes back to the start of this line, so that the caller can read the heading again for
        // its labels.
        body.seek(at);
        // The size test comes first because line[6] does not exist when the line is just ENERGY. A
        // longer word such as ENERGY2 is refused.
        return line.startsWith("ENERGY") && (line.size() == 6 || line[6] == ' ' || line[6] == '\t');
    }
    return false;
}

QString AtLine(int line, const QString& what)
{
    return QCoreApplication::translate("ReadSrsEnergyColumns", "%1 行目: %2").arg(line).arg(what);
}

// The records up to "END OF DATA" (or the end of the file), each as wide as the heading.
std::variant<ColumnRows, QString> ReadRecords(TextReader& body, int columns, int firstLine)
{
    ColumnRows data;
    // The number also advances over empty lines, so messages give the line in the file and not the
    // index of the record.
    for (int number = firstLine; !body.atEnd(); ++number) {
        const QByteArrayView line = body.readLineView().trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith("END OF DATA")) break;
        NumberRow row = SplitNumberRow(line, true);
        if (!row.allNumbers())
            return AtLine(
                number, QCoreApplication::translate("ReadSrsEnergyColumns", "数値でない値「%1」があります。")
                            .arg(Cp932::decode(row.badItem)));
        if (row.items != columns)
            return AtLine(number, QCoreApplication::translate("ReadSrsEnergyColumns",
                                                              "見出しの %1 列に対して %2 個の値があります。")
                                      .arg(columns)
                                      .arg(row.items));
        data.rows.push_back(std::move(row.values));
        data.lines.push_back(number);
    }
    if (data.rows.empty()) return QCoreApplication::translate("ReadSrsEnergyColumns", "測定点がありません。");
    return data;
}

int LineNumberAt(const TextReader& body)
{
    TextReader counter(body.bytes());
    int number = 0;
    while (!counter.atEnd() && counter.position() < body.position()) {
        counter.readLineView();
        ++number;
    }
    return number;
}

// Column numbers start at 1, and 0 means the label is absent: REFER in third place has index 2 and
// gives 3.
int Labelled(const QStringList& labels, const char* name)
{
    const qsizetype k = labels.indexOf(QLatin1String(name));
    return k < 0 ? 0 : int(k) + 1;
}

// The question as the station's columns suggest it: the reference as Io, the first signal as I,
// an electron yield. Not trusted: the stations wired their signals differently.
ColumnSetup SetupOf(const QStringList& labels, const ColumnRows& data, const QString& path)
{
    ColumnTable table;
    table.labels = labels;
    table.columns = int(labels.size());
    table.data = data;
    ColumnSetup setup = ColumnSetupOf(table, path);
    ColumnChoice& c = setup.proposed;
    // Clears what ColumnSetupOf proposed, so a missing REFER or SIGNAL1 leaves that choice at its
    // default.
    c = ColumnChoice();
    c.energy = 1;
    c.unit = EnergyUnit::Ev;
    c.kind = ColumnKind::Yield;
    if (const int refer = Labelled(labels, "REFER")) c.i0 = refer;
    if (const int signal = Labelled(labels, "SIGNAL1")) c.i = QVector<int>{signal};
    return setup;
}

void SetFixedValues(MeasHeader& h, const QString& path)
{
    MeasHeader::setText(h.CrystalName, QString());  // a grating, not a crystal
    h.MonoExtra = 1;
    h.RingEnergy = 2;
    h.DarkIo = 0;
    h.DarkI = 0;
    MeasHeader::setText(h.DataFileName, FileTitleOf(path));
}

}  // namespace

// The reader is taken by value, so the search does not move the caller's position.
bool IsSrsEnergyColumnBody(TextReader body) { return SkipToHeading(body); }

bool ReadSrsEnergyColumns(ReadContext& ctx, TextReader& body)
{
    if (!SkipToHeading(body)) return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList labels = body.readTextLine().split(blanks, Qt::SkipEmptyParts);
    // The labels must already be read here, since both the width and the first line number depend
    // on the position after the heading.
    std::variant<ColumnRows, QString> records = ReadRecords(body, int(labels.size()), LineNumberAt(body) + 1);
    if (const QString* why = std::get_if<QString>(&records)) {
        ctx.prompter.message(*why, kSrsFileTitle, MsgIcon::Critical);
        return false;
    }
    const ColumnRows& data = std::get<ColumnRows>(records);
    MeasHeader& h = ctx.spectrum.DataHeader;
    SetFixedValues(h, ctx.path);
    ShowSrsReport(ctx.prompter, h);
    std::optional<ColumnPlan> plan =
        AskColumnPlan(ctx.prompter, ctx.options, SetupOf(labels, data, ctx.path), kSrsFileTitle);
    if (!plan) return false;
    // The stations wrote their energies in eV, whatever the answer says.
    plan->unit = EnergyUnit::Ev;
    if (!StoreColumnSpectrum(data, *plan, SpacingForEnergies(data, *plan), ctx.spectrum, ctx.prompter,
                             kSrsFileTitle))
        return false;
    // A point 11/60 of the way from the first energy to the last: 700 to 760 eV gives 711. It
    // needs the stored points, so it comes after StoreColumnSpectrum.
    h.EdgeEnergy = float(
        (49.0 * double(ctx.spectrum.Energy[1]) + 11.0 * double(ctx.spectrum.Energy[h.NumPoints])) / 60.0);
    ctx.outcome.modePrefix = ModePrefixOf(plan->kind);
    ctx.outcome.angleAxis = false;
    ctx.outcome.hasIntensity = ctx.spectrum.HasIntensity;
    return true;
}
