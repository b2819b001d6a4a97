/*
 * Reads an XDI file into a Reading and gathers every broken rule as text in its violations list.
 * Read takes the lines in one pass through the parts of the header and the data, and stores
 * fields, labels and rows as it goes. CheckFieldForms and CheckColumns run after the last line, on
 * the complete Reading, and append to the same list, so an empty list means that no check failed.
 * A file without a version line returns early, before either check.
 */
#pragma once
// A small reader of the rules an XDI 1.0 file must follow, for the tests of the XDI export: it
// lists every rule a file breaks, so a test can show the file is one that analysis programs read.
//
// Checked: the version line; header lines starting with the comment token; each field a
// "Family.key: value" item with a well-formed name; the required Element.symbol, Element.edge and
// Mono.d_spacing with values of their forms; Column.1 naming the abscissa and its unit; the
// field-end line before user comments; the header-end line; the column-label line before the
// data, one label per column, matching the Column items; data lines of finite numbers, the same
// count on every line; and the forms of the time, energy and current items this export writes.
#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace xdi {

inline const QStringList& ElementSymbols()
{
    // The adjacent literals are joined into one text, so each piece but the last must end in a
    // blank, or two symbols would merge at the seam. The split keeps empty parts: a double blank
    // would put an empty entry in the list, and a field without a value would then pass as a
    // symbol.
    static const QStringList list = QStringLiteral("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti "
                                                   "V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr "
                                                   "Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs "
                                                   "Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb "
                                                   "Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac "
                                                   "Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf "
                                                   "Db Sg Bh Hs Mt Ds Rg Cn Uut Fl Uup Lv Uus Uuo")
                                        .split(u' ');
    return list;
}

inline const QStringList& EdgeSymbols()
{
    static const QStringList list =
        QStringLiteral("K L L1 L2 L3 M M1 M2 M3 M4 M5 N N1 N2 N3 N4 N5 N6 N7 O O1 O2 O3 O4 O5 O6 O7")
            .split(u' ');
    return list;
}

// A number as C reads it, the whole text, and finite.
inline bool IsFloat(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    // strtod leaves end at the start of an empty text, which is also its end, and returns 0, so
    // without this line an empty text would pass as a number.
    if (latin.isEmpty()) return false;
    char* end = nullptr;
    const double v = std::strtod(latin.constData(), &end);
    // "12.5eV" stops strtod before the e and fails the first test; "nan" and "1e999" are read
    // whole but fail the second.
    return end == latin.constData() + latin.size() && std::isfinite(v);
}

// Needs exactly a number and a unit with blanks between: "8979 eV" passes, "8979eV" is a single
// part and fails, and "8979 ev" fails because units are compared with case.
inline bool IsFloatWithUnit(const QString& value, const QStringList& units)
{
    const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
    return parts.size() == 2 && IsFloat(parts[0]) && units.contains(parts[1]);
}

// Compares whole entries, so "cu" matches Cu, while a mere part of an entry matches nothing.
inline bool ContainsIgnoringCase(const QStringList& list, const QString& text)
{
    return list.contains(text, Qt::CaseInsensitive);
}

struct Reading {
    QStringList violations;
    QMap<QString, QString> fields;  // by lower-case name, the last occurrence
    QStringList comments;
    QStringList labels;
    // One entry for each data line that is not blank, kept whatever its width, so that
    // CheckColumns can report the odd ones.
    QList<QStringList> rows;
    QString versionLine;
};

// Field values by their defined forms.
inline void CheckFieldForms(Reading& r)
{
    // Read stores the names in lower case, so the lookup lowers them too. A missing field gives an
    // empty text here; only has tells it from a field with no value.
    auto value = [&](const char* name) { return r.fields.value(QString::fromLatin1(name).toLower()); };
    auto has = [&](const char* name) { return r.fields.contains(QString::fromLatin1(name).toLower()); };
    if (!has("Element.symbol") || !ContainsIgnoringCase(ElementSymbols(), value("Element.symbol")))
        r.violations << QStringLiteral("Element.symbol missing or no element symbol: ") +
                            value("Element.symbol");
    if (!has("Element.edge") || !ContainsIgnoringCase(EdgeSymbols(), value("Element.edge")))
        r.violations << QStringLiteral("Element.edge missing or no edge: ") + value("Element.edge");
    if (!has("Mono.d_spacing") || !IsFloat(value("Mono.d_spacing")))
        r.violations << QStringLiteral("Mono.d_spacing missing or no number: ") + value("Mono.d_spacing");
    const QStringList abscissa = value("Column.1").split(u' ', Qt::SkipEmptyParts);
    // The unit must be there but may be any word. The abscissa name is compared with case, so
    // "Energy eV" is refused.
    if (abscissa.size() != 2 || !QStringList{"energy", "angle"}.contains(abscissa.value(0)))
        r.violations << QStringLiteral("Column.1 does not name the abscissa and its unit: ") +
                            value("Column.1");
    // From here on the fields are optional: an absent one breaks no rule, a present one must have
    // its form.
    if (has("Scan.start_time") && !QDateTime::fromString(value("Scan.start_time"), Qt::ISODate).isValid())
        r.violations << QStringLiteral("Scan.start_time is no ISO 8601 time: ") + value("Scan.start_time");
    if (has("Scan.edge_energy") && !IsFloatWithUnit(value("Scan.edge_energy"), {"eV", "keV"}))
        r.violations << QStringLiteral("Scan.edge_energy is no float + unit: ") + value("Scan.edge_energy");
    if (has("Facility.energy") && !IsFloatWithUnit(value("Facility.energy"), {"GeV", "MeV"}))
        r.violations << QStringLiteral("Facility.energy is no float + unit");
    if (has("Facility.current") && !IsFloatWithUnit(value("Facility.current"), {"mA", "A"}))
        r.violations << QStringLiteral("Facility.current is no float + unit");
}

inline void CheckColumns(Reading& r)
{
    if (r.rows.isEmpty()) r.violations << QStringLiteral("no data");
    // Labels count from 0 and Column items from 1: labels[0] belongs to column.1. Only the first
    // word of the item is compared, so label "energy" matches "energy eV", and a label without an
    // item is reported too.
    for (qsizetype i = 0; i < r.labels.size(); ++i) {
        const QString item = r.fields.value(QStringLiteral("column.%1").arg(i + 1));
        if (item.split(u' ', Qt::SkipEmptyParts).value(0) != r.labels[i])
            r.violations << QStringLiteral("label %1 does not match Column.%2: %3")
                                .arg(r.labels[i])
                                .arg(i + 1)
                                .arg(item);
    }
    // The opposite direction: with four labels, column.5 is reported. A suffix that is no number
    // turns into 0 and is passed over.
    for (const QString& name : r.fields.keys())
        if (name.startsWith(QLatin1String("column.")) && name.mid(7).toInt() > r.labels.size())
            r.violations << QStringLiteral("%1 names no column").arg(name);
    for (const QStringList& row : r.rows) {
        if (row.size() != r.labels.size())
            r.violations << QStringLiteral("a data line of %1 columns, %2 labels")
                                .arg(row.size())
                                .arg(r.labels.size());
        for (const QString& v : row)
            if (!IsFloat(v)) r.violations << QStringLiteral("no number in the data: ") + v;
    }
}

inline Reading Read(const QByteArray& bytes)
{
    Reading r;
    // CR LF must stand first among the alternatives, or each such line end would count as two and
    // leave an empty line between.
    QStringList lines = QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    static const QRegularExpression version(
        QStringLiteral("^#\\s*XDI/\\d+\\.\\d+(\\.\\d+)?(\\s+\\S+)*\\s*$"));
    static const QRegularExpression field(
        QStringLiteral("^#\\s*([A-Za-z][A-Za-z0-9_-]*)\\.([A-Za-z0-9_-]+):\\s*(.*?)\\s*$"));
    // Two slashes and then one or more: at least three are needed. The dashes of the header end
    // follow the same pattern.
    static const QRegularExpression fieldEnd(QStringLiteral("^#\\s*///+\\s*$"));
    static const QRegularExpression headerEnd(QStringLiteral("^#\\s*---+\\s*$"));
    if (lines.isEmpty() || !version.match(lines[0]).hasMatch()) {
        r.violations << QStringLiteral("no version line");
        return r;
    }
    r.versionLine = lines[0];
    // The part only moves forward. Comments is skipped when the header-end line comes without a
    // field-end line.
    enum { Fields, Comments, Labels, Data } part = Fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (part == Data) {
            if (line.trimmed().isEmpty()) continue;
            if (line.startsWith(u'#')) r.violations << QStringLiteral("a data line starts with #: ") + line;
            r.rows << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            continue;
        }
        if (!line.startsWith(u'#')) {
            r.violations << QStringLiteral("a header line without #: ") + line;
            part = Data;
            // Steps back so that the loop meets the same line again, now as data, and its values
            // are not lost.
            --i;
            continue;
        }
        if (part == Labels) {
            r.labels = line.mid(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            // Tested before the comment branch, so a row of dashes ends the header even among user
            // comments, while a second row of slashes there is kept as a comment.
            part = Data;
        } else if (headerEnd.match(line).hasMatch()) {
            part = Labels;
        } else if (part == Comments) {
            r.comments << line.mid(1).trimmed();
        } else if (fieldEnd.match(line).hasMatch()) {
            part = Comments;
        } else if (const QRegularExpressionMatch m = field.match(line); m.hasMatch()) {
            r.fields.insert((m.captured(1) + u'.' + m.captured(2)).toLower(), m.captured(3));
        } else {
            r.violations << QStringLiteral("a header line that is no field: ") + line;
        }
    }
    if (part != Data) r.violations << QStringLiteral("no header-end line and column labels before the data");
    CheckFieldForms(r);
    CheckColumns(r);
    return r;
}

}  // namespace xdi
