#include "series/EdgePreselection.h"

#include "series/EdgeFinding.h"

#include <QStringList>

namespace {

// Cost per eV of an entry below the found edge (a chemical shift of 20 eV costs 0.8) and above it
// (a table energy 4 eV above the rise costs 1): a compound seldom rises below its metal's edge,
// and a foil rises at its tabulated energy within a calibration error of an eV or two.
constexpr double kCostPerEvBelow = 1.0 / 25.0;
constexpr double kCostPerEvAbove = 1.0 / 4.0;

// What a line's kind adds. L2 and L1 cost more than the 15 eV a shift may put between a K or L3
// entry and a line just above it, so that such a line does not take the preselection.
double ShellCost(const QString& shell)
{
    const QString s = shell.trimmed().toUpper();
    if (s == QLatin1String("K")) return 0.0;
    if (s == QLatin1String("L3")) return 0.1;
    if (s == QLatin1String("L2")) return 0.7;
    return 0.8;  // L1 and anything else
}

// Noble gases and the elements without a stable isotope: measured, but seldom.
bool SeldomMeasured(const QString& element)
{
    static const QStringList seldom = {
        QStringLiteral("He"), QStringLiteral("Ne"), QStringLiteral("Ar"), QStringLiteral("Kr"),
        QStringLiteral("Xe"), QStringLiteral("Rn"), QStringLiteral("Tc"), QStringLiteral("Pm"),
        QStringLiteral("Po"), QStringLiteral("At"), QStringLiteral("Fr"), QStringLiteral("Ra"),
        QStringLiteral("Ac"), QStringLiteral("Pa"), QStringLiteral("Np"), QStringLiteral("Pu"),
        QStringLiteral("Am"), QStringLiteral("Cm"), QStringLiteral("Bk"), QStringLiteral("Cf"),
    };
    return seldom.contains(element.trimmed(), Qt::CaseInsensitive);
}
constexpr double kSeldomCost = 0.5;

}  // namespace

double ExplanationCost(const QString& element, const QString& shell, double tableEnergy, double foundEdge)
{
    const double d = foundEdge - tableEnergy;
    const double distance = d >= 0 ? d * kCostPerEvBelow : -d * kCostPerEvAbove;
    return distance + ShellCost(shell) + (SeldomMeasured(element) ? kSeldomCost : 0.0);
}

int PreselectFoundEdge(const EdgeTable& table, double foundEdge)
{
    int best = 0;
    double bestCost = 0;
    for (int i = 1; i <= table.count(); ++i) {
        const double cost = ExplanationCost(table.element(i), table.edge(i), table.energy(i), foundEdge);
        if (best == 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

QString EdgeGuessSourceText(EdgeGuessSource source)
{
    return source == EdgeGuessSource::FoundInData ? QStringLiteral("found in the data")
                                                  : QStringLiteral("from the energy range");
}

EdgeGuess FirstEdgeGuess(const Spectrum& spectrum)
{
    if (const std::optional<double> found = FindEdge(spectrum))
        return {float(*found), EdgeGuessSource::FoundInData};
    return {spectrum.DataHeader.EdgeEnergy, EdgeGuessSource::EnergyRange};
}

int PreselectLine(const EdgeTable& table, const EdgeGuess& guess)
{
    if (guess.source == EdgeGuessSource::FoundInData) return PreselectFoundEdge(table, guess.energy);
    return table.preselect(guess.energy);
}
