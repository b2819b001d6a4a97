#pragma once
// Which table entry best explains an edge found in the data.
//
// The steepest rise of a compound lies above its element's tabulated (metal) edge by the chemical
// shift, up to about +20 eV and seldom below; so an entry below the found edge costs little per eV
// and one above it much. Lines that explain the edge about equally well are told apart by how
// often each is measured: K edges first, then L3 (the strongest L edge, and the one L-edge XAFS
// is taken on), L2 and L1 last (their jumps are a half and less of the L3 jump, and they lie in
// the EXAFS of the L3 edge); elements without a stable isotope and the noble gases, seldom
// measured, after the others.
#include "exafs/EdgeTable.h"
#include "store/Store.h"

#include <QString>
#include <optional>

// How badly an entry explains a found edge: the distance in eV weighed by its side, plus what
// the line's kind and element add. Lower is better.
double ExplanationCost(const QString& element, const QString& shell, double tableEnergy, double foundEdge);

// The line (1..n) of the table entry that best explains the found edge; 0 for an empty table.
// Equal costs go to the lower line.
int PreselectFoundEdge(const EdgeTable& table, double foundEdge);

// Where the first guess of an edge came from.
enum class EdgeGuessSource { FoundInData, EnergyRange };
struct EdgeGuess {
    float energy = 0;
    EdgeGuessSource source = EdgeGuessSource::EnergyRange;
};
// "found in the data" or "from the energy range", for the converter's account of its choice.
QString EdgeGuessSourceText(EdgeGuessSource source);

// The first guess for a spectrum whose header holds the open flow's guess: the edge found in the
// data when there is one, else the header's edge energy as it stands.
EdgeGuess FirstEdgeGuess(const Spectrum& spectrum);

// The line the edge dialog preselects for a guess: for a found edge the entry that best explains
// it, for a guess from the energy range the nearest entry, as the table has always chosen.
int PreselectLine(const EdgeTable& table, const EdgeGuess& guess);
