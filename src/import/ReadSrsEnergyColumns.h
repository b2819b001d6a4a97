#pragma once
// The layout of the SRS soft X-ray stations: after the namelist, "C" lines that describe the scan
// regions, a heading line of column names ("ENERGY TIME REFER SIGNAL1 SIGNAL2 SIGNAL3 ENCODER"),
// then one record per point with the energy in eV first, up to "END OF DATA" or the end of the
// file. Which signal is I and which is Io, and what was measured, the person says.
#include "base/TextReader.h"
#include "base/UiText.h"
#include "store/RawReader.h"

inline constexpr UiText kSrsFileTitle{"ReadSrs",
                                      QT_TRANSLATE_NOOP("ReadSrs", "Daresbary Lab. SRS 測定データファイル")};

// Whether the body at the reader's position (right after " &END") has this layout.
bool IsSrsEnergyColumnBody(TextReader body);

// Reads such a body into ctx.spectrum, whose header already holds the namelist's values: the
// source's fixed values, the report, the column question, then the points against energy.
bool ReadSrsEnergyColumns(ReadContext& ctx, TextReader& body);
