#pragma once
// Reader of the XAFS station files of the Daresbury Laboratory SRS: a " &SRS" namelist, then
// angle, counting time, Io, I and one more value per point, up to "END OF DATA".
#include "store/RawReader.h"

// Reads the file into ctx.spectrum as a transmission spectrum against the Bragg angle, with the
// station's Si(220) crystal and a first estimate of the edge energy. Shows the measurement
// conditions before the points are read. False, with nothing told here, when the file is not
// such a file, is cut short, or holds no usable point.
bool ReadSrsFile(ReadContext& ctx);
