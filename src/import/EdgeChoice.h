#pragma once
// Storing the absorption edge the person picked into the measurement header, as the open flow
// and the edge dialog do, with the warning for an edge outside the measured energies.
#include "base/Prompter.h"
#include "base/UiText.h"

inline constexpr UiText kSelectEdgeCaption{"EdgeChoice", QT_TRANSLATE_NOOP("EdgeChoice", "吸収端設定")};
inline constexpr UiText kEdgeOutOfRangeText{
    "EdgeChoice", QT_TRANSLATE_NOOP("EdgeChoice", "吸収端が測定範囲内にありません。")};
inline constexpr UiText kEdgeOutOfRangeTitle{"EdgeChoice", QT_TRANSLATE_NOOP("EdgeChoice", "吸収端位置設定")};

// EdgeElement and EdgeShell take the choice's texts, cut or padded to their two characters;
// EdgeEnergy takes its energy, except a tabulated one for a normalised spectrum, whose measured
// E0 stays.
void StoreEdgeChoice(Spectrum& spectrum, const EdgeChoice& choice);
// Whether the header's edge energy lies within the energies of the points (true when there are
// no points to compare with).
bool EdgeInMeasuredRange(const Spectrum& spectrum);
// Stores the choice and warns when the edge lies outside the measured energies; the value stays.
void StoreEdgeChoice(Spectrum& spectrum, const EdgeChoice& choice, Prompter& prompter);
