#pragma once
// The point commands on one point of the spectrum: delete, correct from the neighbours, put back
// as read. Each is false, with the spectrum untouched, when it is refused.
#include "store/Store.h"

// Marks point i deleted: kept in every array and drawn grey, left out only of a saved XAS file.
// Sets IsChanged.
bool DeletePointAt(Spectrum& spectrum, int i);

// Replaces Mue(i) by the parabola of its energy neighbours and marks it corrected (a deleted point
// is saved again). Sets IsChanged. Refused, with the point untouched, when the neighbours fix no
// parabola.
bool CorrectPointAt(Spectrum& spectrum, int i);

// Puts Mue(i) back to the value as read, however often it was changed, and marks it normal.
// Leaves IsChanged alone: an earlier change may still be unsaved elsewhere.
bool UndoPointAt(Spectrum& spectrum, int i);
