#pragma once
// Reader of the scan files of beamline BL01B1 of SPring-8, layout versions "v1a" and "v1b".
#include "store/RawReader.h"

// Reads the file into ctx.spectrum and sets ctx.outcome.modePrefix from the measurement mode
// ("" transmission, "F-" fluorescence, "E-" electron yield) and ctx.outcome.encoderEnabled
// (true for "v1b", whose points carry encoder angles). Shows the measurement conditions as it
// reads. On false the person has been told what the reader knows to tell.
bool ReadSpring8File(ReadContext& ctx);
