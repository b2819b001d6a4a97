/*
 * Reads plain text columns of numbers into a spectrum. ReadColumnsFile parses the whole file with
 * ParseColumnTable, lets ColumnSetupOf propose a choice of columns, gets the final one through
 * AskColumnPlan, stores the points and then fills in the header. Parsing returns either the table
 * or a text saying what is wrong, which is shown before the read is given up. An accepted choice
 * stays in the ReadOptions, so a later file read with them can pass without a question. Chosen
 * column numbers count from 1, vector indexes from 0.
 */
#include "import/ReadColumns.h"

#include "base/Cp932.h"
#include "base/Paths.h"
#include "base/TextReader.h"
#include "import/NumberRow.h"
#include "import/ReaderToolkit.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

bool IsCommentMark(char c) { return c == '#' || c == '!' || c == ';'; }

// A header line as text: its comment marks and surrounding blanks taken off.
QString HeaderLineText(QByteArrayView line)
{
    qsizetype p = 0;
    while (p < line.size() && (IsCommentMark(line[p]) || line[p] == ' ' || line[p] == '\t')) ++p;
    return Cp932::decode(line.sliced(p).trimmed().toByteArray());
}

QStringList LabelsOf(const QString& line)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return line.split(separators, Qt::SkipEmptyParts);
}

struct Line {
    int number;
    NumberRow row;  // for lines that are not comments
    bool comment;
};

bool IsRow(const Line& l) { return !l.comment && l.row.allNumbers(); }

// The labels a guess can go by, in lower case.
int Labelled(const QStringList& labels, std::initializer_list<const char*> names)
{
    // The order of the names decides, not that of the columns: with labels i1 and itrans, a list
    // that has itrans first picks itrans. The result is a column number from 1, or 0 when nothing
    // matches.
    for (const char* name : names) {
        for (int k = 0; k < labels.size(); ++k)
            if (labels[k].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return k + 1;
    }
    return 0;
}

}  // namespace

std::variant<ColumnTable, QString> ParseColumnTable(const QByteArray& bytes)
{
    TextReader in(bytes);
    std::vector<Line> lines;
    std::vector<QByteArrayView> texts;
    int number = 0;
    while (!in.atEnd()) {
        const QByteArrayView text = in.readLineView();
        ++number;
        const QByteArrayView trimmed = text.trimmed();
        // Blank lines are dropped after being counted, so they neither break up the data nor shift
        // the line numbers given in messages.
        if (trimmed.isEmpty()) continue;
        const bool comment = IsCommentMark(trimmed[0]);
        lines.push_back({number, comment ? NumberRow() : SplitNumberRow(trimmed, true), comment});
        texts.push_back(trimmed);
    }
    // The data are the rows after the last line that is not one; rows of numbers above it
    // ("2 scans", a lone count) belong to the header.
    size_t first = lines.size();
    while (first > 0 && IsRow(lines[first - 1])) --first;
    // A row with an empty place between two commas is a broken row, not a header line: taken as
    // one it would drop every row above it without a word.
    bool rowSeen = false;
    // For the rows "1,2", "3,,4" and "5,6", the broken one stops the backward search and so falls
    // in this range, with rowSeen already set by the first. Ahead of any row, such a line passes
    // as header text.
    for (size_t k = 0; k < first; ++k) {
        if (rowSeen && !lines[k].comment && lines[k].row.badItem == ",")
            return QCoreApplication::translate("ReadColumns", "%1 行目: 値のない列があります (「,,」)。")
                .arg(lines[k].number);
        rowSeen = rowSeen || IsRow(lines[k]);
    }
    ColumnTable table;
    for (size_t k = 0; k < first; ++k) table.header << HeaderLineText(texts[k]);
    if (first == lines.size()) return QCoreApplication::translate("ReadColumns", "数値の行がありません。");
    // The first data row fixes the width; a longer or shorter row after it is an error and is not
    // padded or cut.
    table.columns = lines[first].row.items;
    for (size_t k = first; k < lines.size(); ++k) {
        if (lines[k].row.items != table.columns)
            return QCoreApplication::translate("ReadColumns",
                                               "%1 行目: 列の数が %2 から %3 に変わっています。")
                .arg(lines[k].number)
                .arg(table.columns)
                .arg(lines[k].row.items);
        table.data.rows.push_back(std::move(lines[k].row.values));
        table.data.lines.push_back(lines[k].number);
    }
    if (!table.header.isEmpty()) {
        const QStringList labels = LabelsOf(table.header.back());
        // The last header line gives the labels only when its word count fits: "# energy i0 i1"
        // does for three columns. Otherwise each column gets an empty label, so a finished table
        // has as many labels as columns.
        if (labels.size() == table.columns) table.labels = labels;
    }
    if (table.labels.isEmpty()) {
        for (int k = 0; k < table.columns; ++k) table.labels << QString();
    }
    return table;
}

bool LooksLikeColumnTable(const QByteArray& bytes)
{
    const std::variant<ColumnTable, QString> table = ParseColumnTable(bytes);
    const ColumnTable* t = std::get_if<ColumnTable>(&table);
    // Two columns and two rows are the least that counts, so a plain list of single numbers is not
    // taken for a table.
    return t && t->columns >= 2 && t->data.rows.size() >= 2;
}

ColumnSetup ColumnSetupOf(const ColumnTable& table, const QString& path)
{
    ColumnSetup setup;
    setup.fileName = FileTitleOf(path);
    setup.labels = table.labels;
    for (size_t k = 0; k < table.data.rows.size() && k < 5; ++k)
        setup.firstRows << QVector<double>(table.data.rows[k].begin(), table.data.rows[k].end());
    // A first guess the person confirms or changes: the labels beamlines commonly use.
    ColumnChoice& c = setup.proposed;
    c.energy = std::max(1, Labelled(table.labels, {"energy", "e", "ev", "kev", "energy_ev", "mono_energy"}));
    // For a table from ParseColumnTable the index stays inside the row: the energy column is 1 or
    // the place of a label, and there are as many labels as values.
    const double first = table.data.rows.empty() ? 0 : table.data.rows.front()[size_t(*c.energy - 1)];
    // A first value of 8.98 is taken as keV and 8980 as eV; a zero, negative or absent value also
    // gives eV.
    c.unit = first > 0 && first < 100 ? EnergyUnit::Kev : EnergyUnit::Ev;
    c.kind = ColumnKind::Transmission;
    if (const int i0 = Labelled(table.labels, {"i0", "io", "i_0"})) c.i0 = i0;
    if (const int i = Labelled(table.labels, {"itrans", "it", "i1", "i", "i_t"})) c.i = QVector<int>{i};
    return setup;
}

std::optional<ColumnPlan> AskColumnPlan(Prompter& prompter, ReadOptions& options, const ColumnSetup& setup,
                                        const QString& title)
{
    // A kept choice is checked against the column count of this file; if it does not fit, the
    // person is asked as if there were none.
    if (options.columns) {
        std::variant<ColumnPlan, QString> kept = PlanOf(*options.columns, setup.columnCount());
        if (ColumnPlan* plan = std::get_if<ColumnPlan>(&kept)) return *plan;
    }
    const std::optional<ColumnChoice> chosen = prompter.chooseColumns(setup);
    if (!chosen) {
        prompter.message(
            QCoreApplication::translate("ReadColumns",
                                        "エネルギー、Io、I の列が選ばれなかったため、読み込みを中止します。"),
            title, MsgIcon::Exclamation);
        return std::nullopt;
    }
    std::variant<ColumnPlan, QString> plan = PlanOf(*chosen, setup.columnCount());
    if (const QString* why = std::get_if<QString>(&plan)) {
        prompter.message(*why, title, MsgIcon::Critical);
        return std::nullopt;
    }
    // Kept only once PlanOf has accepted it, so a refused choice is not carried over to the next
    // file.
    options.columns = *chosen;
    return std::get<ColumnPlan>(plan);
}

bool ReadColumnsFile(ReadContext& ctx)
{
    const TextReader whole = ReadWholeFile(ctx.device);
    const std::variant<ColumnTable, QString> parsed = ParseColumnTable(whole.bytes());
    if (const QString* why = std::get_if<QString>(&parsed)) {
        ctx.prompter.message(*why, kColumnsReadTitle, MsgIcon::Critical);
        return false;
    }
    const ColumnTable& table = std::get<ColumnTable>(parsed);
    const std::optional<ColumnPlan> plan =
        AskColumnPlan(ctx.prompter, ctx.options, ColumnSetupOf(table, ctx.path), kColumnsReadTitle);
    if (!plan) return false;
    MeasHeader& h = ctx.spectrum.DataHeader;
    const bool angles = plan->unit == EnergyUnit::Degrees;
    const float dspacing = angles ? plan->dspacing : SpacingForEnergies(table.data, *plan);
    if (!StoreColumnSpectrum(table.data, *plan, dspacing, ctx.spectrum, ctx.prompter, kColumnsReadTitle))
        return false;
    // The file names neither crystal nor station: what a previous file left there would be wrong.
    MeasHeader::setText(h.CrystalName, angles ? plan->crystal : QString());
    MeasHeader::setText(h.StationName, QString());
    MeasHeader::setText(h.DataFileName, FileTitleOf(ctx.path));
    MeasHeader::setText(h.SampleText, table.header.isEmpty() ? QString() : table.header.front());
    // Zero says that the file names no edge. On a reload KeepEdgeOfFileWithout then puts the
    // previous edge back, and for a new file ChooseEdge can propose one; a value left from the
    // file before would get in the way of both.
    h.EdgeEnergy = 0;
    h.DarkIo = 0;
    h.DarkI = 0;
    ctx.outcome.modePrefix = ModePrefixOf(plan->kind);
    ctx.outcome.angleAxis = angles;
    ctx.outcome.hasIntensity = ctx.spectrum.HasIntensity;
    return true;
}
