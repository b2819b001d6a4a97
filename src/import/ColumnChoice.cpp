/*
 * Turns a partly given choice of columns into a checked plan, and converts choices to and from
 * their written form. Text passes through ParseColumnRequest, which checks only its form, then
 * ResolveColumnRequest, which needs the file's labels to turn names into numbers, then PlanOf,
 * which holds the numbers against the file's width and the kind of measurement. These three return
 * either their result or a text that says what is wrong, and stop at the first problem.
 */
#include "import/ColumnChoice.h"

#include "import/ReaderToolkit.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

struct KindName {
    ColumnKind kind;
    const char* name;
};
// Read in both directions: ResolveColumnRequest finds the kind by name, ColumnChoiceText the name
// by kind. A new kind needs an entry here, or it could not be given and would be missing from the
// written form.
constexpr KindName kKindNames[] = {
    {ColumnKind::Transmission, "trans"},
    {ColumnKind::Fluorescence, "fluor"},
    {ColumnKind::Yield, "yield"},
    {ColumnKind::MuGiven, "mu"},
};
struct UnitName {
    EnergyUnit unit;
    const char* name;
};
// Used in both directions like the kinds above; names are matched without case, so "kev" is
// accepted, and written back as "keV".
constexpr UnitName kUnitNames[] = {
    {EnergyUnit::Ev, "eV"}, {EnergyUnit::Kev, "keV"}, {EnergyUnit::Degrees, "deg"}};

bool InRange(int column, int count) { return column >= 1 && column <= count; }

QString ColumnOutOfRange(const QString& role, int column, int count)
{
    return QCoreApplication::translate("ColumnChoice", "%1 の列 %2 がありません (列は 1 から %3 まで)。")
        .arg(role)
        .arg(column)
        .arg(count);
}

// A column named by its number from 1 or by its label; 0 when it names none.
int FindColumn(const QString& text, const QStringList& labels)
{
    bool isNumber = false;
    const int n = text.trimmed().toInt(&isNumber);
    // A number wins over a label: "2" means column 2 even if another column is labelled "2". It is
    // returned unchecked and may lie outside the file.
    if (isNumber) return n;
    for (int k = 0; k < labels.size(); ++k) {
        // Unlabelled columns are skipped, or the empty part of "i=8+" would match the first of
        // them. When two columns share a label, the first one is taken.
        if (!labels[k].isEmpty() && labels[k].compare(text.trimmed(), Qt::CaseInsensitive) == 0) return k + 1;
    }
    return 0;
}

// Checks the lower end only: 0, negative numbers and unknown labels stop here, while a number past
// the last column passes and is caught by PlanOf, which knows the file's width.
std::variant<int, QString> ResolveColumn(const QString& key, const QString& text, const QStringList& labels)
{
    const int n = FindColumn(text, labels);
    if (n < 1) return QStringLiteral("%1=%2: no column has that number or label").arg(key, text);
    return n;
}

}  // namespace

QString ColumnSetup::columnName(int number) const
{
    const QString label = number >= 1 && number <= labels.size() ? labels[number - 1] : QString();
    // The label is filled in last, so a "%1" inside it is not replaced.
    return label.isEmpty() ? QString::number(number) : QStringLiteral("%1: %2").arg(number).arg(label);
}

// Transmission and given mu x both have an empty prefix, so the prefix alone does not tell them
// apart.
QString ModePrefixOf(ColumnKind kind)
{
    if (kind == ColumnKind::Fluorescence) return QStringLiteral("F-");
    if (kind == ColumnKind::Yield) return QStringLiteral("E-");
    return {};
}

// Checks in an order that lets later steps rely on earlier ones: the required answers are tested
// before they are dereferenced, and the ranges before the columns are compared. Answers that the
// chosen kind or unit does not need are not copied into the plan.
std::variant<ColumnPlan, QString> PlanOf(const ColumnChoice& choice, int columnCount, float fileSpacing)
{
    ColumnPlan plan;
    // Io is not asked for here, since whether it is needed depends on the kind.
    if (!choice.energy || !choice.kind || !choice.i || choice.i->isEmpty())
        return QCoreApplication::translate("ColumnChoice",
                                           "エネルギーの列、I の列と測定の種類を選んでください。");
    plan.energy = *choice.energy;
    plan.kind = *choice.kind;
    // A choice without a unit is taken as eV.
    plan.unit = choice.unit.value_or(EnergyUnit::Ev);
    if (!InRange(plan.energy, columnCount))
        return ColumnOutOfRange(QCoreApplication::translate("ColumnChoice", "エネルギー"), plan.energy,
                                columnCount);
    for (int c : *choice.i) {
        if (!InRange(c, columnCount)) return ColumnOutOfRange(QStringLiteral("I"), c, columnCount);
    }
    plan.i = *choice.i;
    // Given mu x needs no Io: an i0 in the choice is passed over and plan.i0 stays 0, which means
    // none.
    if (plan.kind == ColumnKind::MuGiven) {
        if (plan.i.size() != 1)
            return QCoreApplication::translate("ColumnChoice", "μx の列は一つだけ選んでください。");
    } else {
        if (!choice.i0) return QCoreApplication::translate("ColumnChoice", "Io の列を選んでください。");
        plan.i0 = *choice.i0;
        if (!InRange(plan.i0, columnCount))
            return ColumnOutOfRange(QStringLiteral("Io"), plan.i0, columnCount);
        // One column in both places would make the ratio constant; in transmission mu x would be
        // ln 1 = 0 at each point.
        if (plan.i.contains(plan.i0))
            return QCoreApplication::translate("ColumnChoice", "Io と I に同じ列 %1 が選ばれています。")
                .arg(plan.i0);
    }
    if (plan.kind == ColumnKind::Transmission && plan.i.size() > 1)
        return QCoreApplication::translate(
            "ColumnChoice", "透過の I の列は一つだけ選んでください (複数の列の和は蛍光と収量だけです)。");
    if (choice.reference) {
        plan.reference = *choice.reference;
        if (!InRange(plan.reference, columnCount))
            return ColumnOutOfRange(QCoreApplication::translate("ColumnChoice", "参照"), plan.reference,
                                    columnCount);
    }
    // The file's own spacing goes before the crystal of the choice, and plan.crystal then stays
    // empty. For eV and keV neither branch runs and the spacing stays 0.
    if (plan.unit == EnergyUnit::Degrees && fileSpacing > 0) {
        plan.dspacing = fileSpacing;
    } else if (plan.unit == EnergyUnit::Degrees) {
        const std::optional<KnownCrystal> crystal = FindCrystal(choice.crystal.value_or(QString()));
        if (!crystal)
            return QCoreApplication::translate(
                "ColumnChoice",
                "角度の列には分光結晶 (Si(111), Si(311), Si(220) のどれか) を指定してください。");
        plan.crystal = crystal->name;
        plan.dspacing = crystal->dspacing;
    }
    return plan;
}

std::variant<ColumnRequest, QString> ParseColumnRequest(const QString& text)
{
    static const QStringList kKeys = {QStringLiteral("energy"), QStringLiteral("i0"),   QStringLiteral("i"),
                                      QStringLiteral("kind"),   QStringLiteral("unit"), QStringLiteral("ref"),
                                      QStringLiteral("crystal")};
    ColumnRequest request;
    // Empty parts are skipped, so a doubled or trailing comma does no harm. A comma always ends an
    // item, so a label that contains one can only be given by its number.
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        // Only the first "=" divides the item; later ones belong to the value.
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0) return QStringLiteral("\"%1\" is not key=value").arg(item);
        const QString key = item.left(eq).trimmed().toLower();
        const QString value = item.mid(eq + 1).trimmed();
        if (!kKeys.contains(key))
            return QStringLiteral("unknown key \"%1\" (energy, i0, i, kind, unit, ref, crystal)").arg(key);
        if (value.isEmpty()) return QStringLiteral("%1 has no value").arg(key);
        // Keys are compared after lower-casing, so "I0=2,i0=3" is refused as given twice.
        for (const auto& [seen, v] : request.items) {
            if (seen == key) return QStringLiteral("%1 is given twice").arg(key);
        }
        request.items.push_back({key, value});
    }
    if (request.items.isEmpty()) return QStringLiteral("no columns given");
    return request;
}

std::variant<ColumnChoice, QString> ResolveColumnRequest(const ColumnRequest& request,
                                                         const QStringList& labels)
{
    ColumnChoice choice;
    for (const auto& item : request.items) {
        // Named, not bound: clang before 16 lets no lambda capture a structured binding.
        const QString& key = item.first;
        const QString& value = item.second;
        if (key == QLatin1String("kind")) {
            const auto* k =
                std::find_if(std::begin(kKindNames), std::end(kKindNames), [&](const KindName& n) {
                    return value.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0;
                });
            if (k == std::end(kKindNames))
                return QStringLiteral("kind=%1: not trans, fluor, yield or mu").arg(value);
            choice.kind = k->kind;
        } else if (key == QLatin1String("unit")) {
            const auto* u =
                std::find_if(std::begin(kUnitNames), std::end(kUnitNames), [&](const UnitName& n) {
                    return value.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0;
                });
            if (u == std::end(kUnitNames)) return QStringLiteral("unit=%1: not eV, keV or deg").arg(value);
            choice.unit = u->unit;
        } else if (key == QLatin1String("crystal")) {
            choice.crystal = value;
        } else if (key == QLatin1String("i")) {
            QVector<int> columns;
            // "8+9+10" becomes the columns 8, 9, 10. Each part may be a number or a label, and one
            // that cannot be found rejects the whole request.
            for (const QString& part : value.split(u'+')) {
                const std::variant<int, QString> c = ResolveColumn(key, part, labels);
                if (const QString* why = std::get_if<QString>(&c)) return *why;
                columns.push_back(std::get<int>(c));
            }
            choice.i = columns;
        } else {
            const std::variant<int, QString> c = ResolveColumn(key, value, labels);
            if (const QString* why = std::get_if<QString>(&c)) return *why;
            const int n = std::get<int>(c);
            if (key == QLatin1String("energy")) choice.energy = n;
            else if (key == QLatin1String("i0")) choice.i0 = n;
            else choice.reference = n;
        }
    }
    return choice;
}

QString ColumnChoiceText(const ColumnChoice& c)
{
    QStringList items;
    if (c.energy) items << QStringLiteral("energy=%1").arg(*c.energy);
    if (c.unit) {
        for (const UnitName& n : kUnitNames)
            if (n.unit == *c.unit) items << QStringLiteral("unit=") + QLatin1String(n.name);
    }
    if (c.crystal) items << QStringLiteral("crystal=") + *c.crystal;
    if (c.i0) items << QStringLiteral("i0=%1").arg(*c.i0);
    if (c.i) {
        QStringList parts;
        for (int n : *c.i) parts << QString::number(n);
        items << QStringLiteral("i=") + parts.join(u'+');
    }
    if (c.kind) {
        for (const KindName& n : kKindNames)
            if (n.kind == *c.kind) items << QStringLiteral("kind=") + QLatin1String(n.name);
    }
    if (c.reference) items << QStringLiteral("ref=%1").arg(*c.reference);
    return items.join(u',');
}

// Three labelled columns give "3:energy", "i0" and "itrans" joined by tabs; two without labels
// give "2:" and one tab. Order and case of the labels count, so a file with its columns rearranged
// has another key.
QString ColumnLabelsKey(const QStringList& labels)
{
    // Column counts matter as much as names: files without labels are told apart by their width.
    return QString::number(labels.size()) + u':' + labels.join(u'\t');
}
