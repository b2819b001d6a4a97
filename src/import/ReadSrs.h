#pragma once
// Reader of the XAFS station files of the Daresbury Laboratory SRS: a " &SRS" namelist, then per
// point angle, counting time, Io, I and more values, up to "END OF DATA". The values come in
// groups of five, or, as the stations wrote them, in records of six values on the record's first
// line followed by lines of further detector values.
#include "store/RawReader.h"

// Reads the file into ctx.spectrum as a transmission spectrum against the Bragg angle, with a
// first estimate of the edge energy. Groups of five are measured with the Si(220) crystal; for
// six-value records the crystal is asked. Shows the measurement conditions before the points are
// read. A soft X-ray station's body of energy columns under a heading line is read against energy,
// with the columns asked. False when the file is not such a file (nothing told here), when its body fits neither
// layout or holds more points than a spectrum can (told), or when no point is usable.
bool ReadSrsFile(ReadContext& ctx);
