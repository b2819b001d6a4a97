#pragma once
// The converter's answer to the edge question of a file without an edge energy, where the
// program shows its edge dialog: a table entry named by --edge SYMBOL:SHELL, an energy typed with
// --edge-energy EV, or else the line the dialog preselects, as a person who just presses the
// select button gets it.
#include "base/Prompter.h"
#include "series/EdgePreselection.h"

#include <QString>
#include <optional>
#include <variant>

class EdgeTable;

inline const char* kEdgeOptionHelp =
    "The absorption edge of the inputs, an entry of the edge table AbsEdges.PAR named by element "
    "and edge (e.g. Cu:K, Fe:L3): its element, edge and tabulated energy go into the header of each "
    "input, also of one whose file gives an edge energy; a normalised spectrum keeps its measured "
    "E0. Without --edge and --edge-energy, a raw file without an edge energy takes the table line "
    "the program's edge dialog preselects for it, as pressing its select button would: the entry that "
    "best explains the edge found in the data, or else the one nearest a guess from the energy range "
    "(standard error says which).";
inline const char* kEdgeEnergyOptionHelp =
    "A typed edge energy in eV, for an edge the table does not hold: it goes into the header of "
    "each input (with --edge, in place of the tabulated energy; without it, element and edge stay "
    "blank). An energy outside the measured range is kept, with the program's warning.";

// What the two options said.
struct EdgeAnswer {
    QString element, shell;        // --edge; empty when not given
    std::optional<double> energy;  // --edge-energy
    bool given() const { return !element.isEmpty() || energy.has_value(); }
    bool needsTable() const { return !element.isEmpty() || !energy.has_value(); }
};

// Reads the option texts (null: the option was not given); the reason when one is not usable.
std::variant<EdgeAnswer, QString> ParseEdgeAnswer(const QString* edge, const QString* energy);

// The choice for a spectrum with the first guess `guess`: the named entry of `table` (which may be
// null when only a typed energy is given), the typed energy, or the line the edge dialog
// preselects for the guess. The reason when there is no answer (an entry the table lacks, an empty table).
std::variant<EdgeChoice, QString> EdgeChoiceFor(const EdgeAnswer& answer, const EdgeTable* table,
                                                const EdgeGuess& guess);
// How a choice reads on the terminal: "Cu, K  8979 eV" (the energy as typed, or tabulated).
QString EdgeChoiceText(const EdgeChoice& choice);
