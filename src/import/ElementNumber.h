#pragma once
// Atomic numbers of chemical symbols, as beamline files write the absorbing element.
#include <QString>

// The atomic number (hydrogen 1 to lawrencium 103) of `symbol`, 0 when it names no element.
// The symbol is normalised in place to the two-character form the header keeps: trimmed, first
// letter upper case, second lower case, a one-letter symbol followed by a blank ("Cu", "C ").
qint16 ElementNumber(QString& symbol);
