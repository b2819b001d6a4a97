#include "series/EdgePreselection.h"

#include "exafs/EdgeTableSource.h"
#include "series/EdgeFinding.h"
#include "support/ScriptedPrompter.h"
#include "synth/EdgeSynth.h"

#include <gtest/gtest.h>

namespace {

const EdgeTable& ShippedTable()
{
    static const EdgeTable table = [] {
        ScriptedPrompter quiet;
        std::optional<EdgeTable> t = ReadEdgeTable(quiet, {{QStringLiteral(MIRAVEL_PARAMETER_SOURCE)}, {}});
        EXPECT_TRUE(t);
        return t.value_or(EdgeTable());
    }();
    return table;
}

QString Preselected(double foundEdge)
{
    const EdgeTable& t = ShippedTable();
    const int line = PreselectFoundEdge(t, foundEdge);
    return line > 0 ? t.lineText(line) : QString();
}

bool Seldom(const QString& element) { return ExplanationCost(element, QStringLiteral("K"), 0, 0) > 0; }

}  // namespace

// Found edges the table alone would misread: an oxide's shifted rise, lines of equal energy.
TEST(PreselectFoundEdge, ChoosesTheLikelyLine)
{
    struct Case {
        double found;
        const char* line;
    };
    const Case cases[] = {
        {7122, "Fe, K "},   // oxidised iron: Nd L1 at 7126 lies nearer, but above the rise
        {7112, "Fe, K "},   // the foil
        {7127, "Fe, K "},   // a large shift still reaches back past Nd L1
        {8979, "Cu, K "},   // Cu foil, Ho L2 and Yb L3 nearby
        {8984, "Cu, K "},   // Cu(I)
        {12658, "Se, K "},  // Se K and Tl L3 share the energy: K first
        {5989, "Cr, K "},   // Cr K and Ba L1 share it
        {15200, "Rb, K "},  // Rb K and Pb L2
        {13419, "Bi, L3"},  // Bi L3 and Ir L1: L3 first
        {11566, "Pt, L3"},  // Pt L3 between W L2 and Ta L1
        {17170, "U , L3"},  // U L3, an actinide that is measured
        {18000, "Zr, K "},  // Zr K, with Rn L1 and Pu L3 just above, both seldom measured
    };
    for (const Case& c : cases) EXPECT_EQ(Preselected(c.found), QString::fromLatin1(c.line)) << c.found;
}

// Every K and L3 edge from 2 to 30 keV of an element that is commonly measured is preselected
// when its rise lies 0 to 15 eV above its table energy, except where another K or L3 line lies
// within that shift above it: then the data cannot tell the two apart, and the line nearer the
// rise, or the K line, is taken.
TEST(PreselectFoundEdge, EveryCommonKAndL3EdgeWithItsChemicalShift)
{
    const EdgeTable& t = ShippedTable();
    int checked = 0;
    for (int i = 1; i <= t.count(); ++i) {
        const QString shell = t.edge(i).trimmed();
        if ((shell != QLatin1String("K") && shell != QLatin1String("L3")) || t.energy(i) < 2000 ||
            t.energy(i) > 30000 || Seldom(t.element(i)))
            continue;
        for (double shift = 0; shift <= 15; shift += 0.5) {
            const int chosen = PreselectFoundEdge(t, t.energy(i) + shift);
            if (chosen == i) continue;
            const QString other = t.edge(chosen).trimmed();
            const bool closeAbove = (other == QLatin1String("K") || other == QLatin1String("L3")) &&
                                    t.energy(chosen) >= t.energy(i) && t.energy(chosen) <= t.energy(i) + 16;
            EXPECT_TRUE(closeAbove) << t.lineText(i).toStdString() << " +" << shift << " eV gave "
                                    << t.lineText(chosen).toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// From synthetic spectra through the edge finding: elements and edges over the whole range,
// shifted, with noise, a glitch, a pre-edge peak and a long pre-edge range.
TEST(PreselectFoundEdge, SyntheticSpectraOfSeveralEdges)
{
    struct Case {
        const char* line;
        double table, rise;
        double noise = 0, glitch = 0, preEdgePeak = 0, below = 200;
    };
    const Case cases[] = {
        {"P , K ", 2146, 2},
        {"S , K ", 2472, 12, 0.01},
        {"Ca, K ", 4038, 4, 0, 2.0},
        {"Ti, K ", 4966, 5, 0, 0, 0.8},
        {"Fe, K ", 7112, 10, 0.01, 0, 0.4},
        {"Fe, K ", 7112, 15},
        {"Ce, L3", 5723, 3, 0.005},
        {"Gd, L3", 7243, 8, 0, 0, 0, 1200},
        {"Cu, K ", 8979, 0, 0.02, 2.5},
        {"Zn, K ", 9659, 1},
        {"Pt, L3", 11564, 0},
        {"Au, L3", 11919, 6, 0.01},
        {"Pb, L3", 13035, 2},
        {"U , L3", 17166, 4},
        {"Mo, K ", 20000, 0, 0, 0, 0, 1000},
        {"Ag, K ", 25514, 7, 0.01},
        {"Sn, K ", 29200, 15},
    };
    for (const Case& c : cases) {
        EdgeSynthRecipe r;
        r.tableEnergy = c.table;
        r.rise = c.rise;
        r.noise = c.noise;
        r.glitch = c.glitch;
        r.preEdgePeak = c.preEdgePeak;
        r.below = c.below;
        const std::optional<double> edge = FindEdge(MakeEdgeSpectrum(r));
        ASSERT_TRUE(edge) << c.line;
        EXPECT_EQ(Preselected(*edge), QString::fromLatin1(c.line))
            << c.table << " +" << c.rise << " found " << *edge;
    }
}

// The first guess: the found edge when there is one, else the open flow's guess from the energy
// range, which keeps the nearest-entry preselection the table has always made.
TEST(PreselectLine, FoundEdgeOrEnergyRange)
{
    EdgeSynthRecipe r;
    r.tableEnergy = 7112;
    r.rise = 10;
    Spectrum s = MakeEdgeSpectrum(r);
    s.DataHeader.EdgeEnergy = 7000;
    const EdgeGuess found = FirstEdgeGuess(s);
    EXPECT_EQ(found.source, EdgeGuessSource::FoundInData);
    EXPECT_NEAR(found.energy, 7122, 0.3);
    EXPECT_EQ(ShippedTable().lineText(PreselectLine(ShippedTable(), found)), QStringLiteral("Fe, K "));

    r.jump = 0;
    s = MakeEdgeSpectrum(r);
    s.DataHeader.EdgeEnergy = 7122;
    const EdgeGuess range = FirstEdgeGuess(s);
    EXPECT_EQ(range.source, EdgeGuessSource::EnergyRange);
    EXPECT_EQ(range.energy, 7122.0f);
    EXPECT_EQ(ShippedTable().lineText(PreselectLine(ShippedTable(), range)), QStringLiteral("Nd, L1"));
    EXPECT_EQ(PreselectFoundEdge(EdgeTable(), 7122), 0) << "an empty table";
}
