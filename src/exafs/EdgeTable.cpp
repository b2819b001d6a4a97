#include "exafs/EdgeTable.h"

#include "base/Cp932.h"
#include "base/FreeFormatReader.h"
#include "base/NumberText.h"

#include <cmath>
#include <limits>

namespace {

// A whole-number field of the table, or no value when the item is not a number at all. A table
// that is not what it claims must be refused, not read as zeros.
std::optional<double> StrictNumber(const std::optional<QString>& item)
{
    if (!item) return std::nullopt;
    bool ok = false;
    const double value = item->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool FitsInt32(double value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

}  // namespace

void EdgeTable::add(const QString& element, const QString& edge, qint32 energy)
{
    elements_.push_back(FixedWidth(element, 2));
    edges_.push_back(FixedWidth(edge, 2));
    energies_.push_back(energy);
}

const QString& EdgeTable::element(int i) const { return elements_.at(size_t(i - 1)); }
const QString& EdgeTable::edge(int i) const { return edges_.at(size_t(i - 1)); }
qint32 EdgeTable::energy(int line) const { return energies_.at(size_t(line)); }

QString EdgeTable::lineText(int line) const
{
    if (line == 0) return kOtherEdgeLine;
    return element(line) + QStringLiteral(", ") + edge(line);
}

QStringList EdgeTable::lineTexts() const
{
    QStringList lines;
    for (int line = 0; line <= count(); ++line) lines << lineText(line);
    return lines;
}

int EdgeTable::preselect(float edgeEnergy) const
{
    const int n = count();
    if (n == 0) return 0;
    const qint32 a = RoundToInt32(edgeEnergy);
    int b = 1;
    for (int i = 1; i <= n; ++i)
        if (energy(i) < a) b = i;
    if (b == n) return n;
    // The midpoint in whole eV, truncated toward zero; an energy on it goes to the upper entry.
    const qint64 midpoint = (qint64(energy(b)) + energy(b + 1)) / 2;
    return a < midpoint ? b : b + 1;
}

int EdgeTable::topLineFor(int selectedLine) { return selectedLine < 5 ? 0 : selectedLine - 5; }

int EdgeTable::find(const QString& elementName, const QString& edgeName) const
{
    const QString wantElement = elementName.trimmed();
    const QString wantEdge = edgeName.trimmed();
    for (int i = 1; i <= count(); ++i) {
        if (element(i).trimmed().compare(wantElement, Qt::CaseInsensitive) == 0 &&
            edge(i).trimmed().compare(wantEdge, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

std::optional<EdgeTable> EdgeTable::parse(TextReader& in)
{
    FreeFormatReader items(in);
    const std::optional<double> n = StrictNumber(items.text());
    if (!n || *n < 0 || *n > std::numeric_limits<qint16>::max() || *n != std::floor(*n)) return std::nullopt;
    EdgeTable table;
    for (int i = 1; i <= int(*n); ++i) {
        const std::optional<QString> element = items.text();
        const std::optional<QString> edge = items.text();
        const std::optional<double> energy = StrictNumber(items.text());
        if (!element || !edge || !energy || !FitsInt32(*energy)) return std::nullopt;
        // The preselection counts on energies that never fall; a negative one is no edge.
        const qint32 eV = RoundToInt32(*energy);
        if (eV < 0 || eV < table.energy(table.count())) return std::nullopt;
        table.add(*element, *edge, eV);
    }
    return table;
}
