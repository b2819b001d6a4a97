/*
 * Turns the texts of --edge and --edge-energy into an answer, then that answer, an edge table and
 * a guess into the edge a spectrum gets, and prints such a choice. The first step looks at the
 * form of the texts alone, so an entry the table lacks shows up only in the second. Both steps
 * hand a reason back as the QString of their variant and print nothing themselves.
 */
#include "app/convert/EdgeOption.h"

#include "app/convert/OptionNumber.h"
#include "exafs/EdgeTable.h"

#include <cmath>

std::variant<EdgeAnswer, QString> ParseEdgeAnswer(const QString* edge, const QString* energy)
{
    EdgeAnswer answer;
    if (edge) {
        const QStringList parts = edge->trimmed().split(u':');
        // Exactly two parts that are not blank: "Cu : K" passes and is trimmed, while "Cu", "Cu:"
        // and "Cu:K:1" are refused.
        if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
            return QStringLiteral("--edge wants element and edge as SYMBOL:SHELL (e.g. Cu:K), not \"%1\"")
                .arg(*edge);
        answer.element = parts[0].trimmed();
        answer.shell = parts[1].trimmed();
    }
    if (energy) {
        const std::optional<double> value = OptionNumber(*energy);
        if (!value || *value <= 0)
            return QStringLiteral("--edge-energy wants an energy in eV, not \"%1\"").arg(*energy);
        answer.energy = *value;
    }
    return answer;
}

std::variant<EdgeChoice, QString> EdgeChoiceFor(const EdgeAnswer& answer, const EdgeTable* table,
                                                const EdgeGuess& guess)
{
    EdgeChoice choice;
    int line = 0;
    if (answer.needsTable()) {
        if (!table) return QStringLiteral("the edge table could not be read");
        // The element is empty here only when neither option was given, which is when the guess
        // decides. Line numbers start at 1, so a result below 1 means no entry.
        line = answer.element.isEmpty() ? PreselectLine(*table, guess)
                                        : table->find(answer.element, answer.shell);
        if (line < 1) {
            if (answer.element.isEmpty()) return QStringLiteral("the edge table has no entries");
            return QStringLiteral("--edge %1:%2: the edge table has no such entry")
                .arg(answer.element, answer.shell);
        }
        choice = {table->element(line), table->edge(line), float(table->energy(line)), true};
    }
    // A typed energy comes last so that it wins: Cu:K with 8980 keeps the element and edge of the
    // table entry but takes 8980. With the energy alone the table is not consulted.
    if (answer.energy) {
        choice.energy = float(*answer.energy);
        choice.tabulated = false;
    }
    return choice;
}

QString EdgeChoiceText(const EdgeChoice& choice)
{
    const QString name = choice.element.isEmpty() && choice.shell.isEmpty()
                             ? QStringLiteral("(no element and edge)")
                             : choice.element + QStringLiteral(", ") + choice.shell;
    return name + QStringLiteral(" ") + QString::number(double(choice.energy)) + QStringLiteral(" eV");
}
