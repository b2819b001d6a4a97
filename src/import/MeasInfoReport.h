#pragma once
// The texts of the measured-data information window, built from the header of the loaded
// spectrum whatever its format: the caption, the header panel and the two edge labels.
#include "store/MeasHeader.h"

#include <QString>

// "<file> - <station> 測定データ ".
QString RawDataInfoCaption(const MeasHeader& header);
// The panel's lines joined by CR LF, the last without a line end. Angle-scan data show the ring,
// the start angle, the dark currents and timed blocks; energy-scan data (laboratory sources,
// whose ring fields hold the tube's voltage and current) the tube and the counting times.
QString RawDataInfoText(const MeasHeader& header);
// "<element> <shell>吸収端".
QString EdgeNameLabel(const MeasHeader& header);
// "Eo = <energy> eV", with the edge jump of a normalised spectrum after it.
QString EdgeEnergyLabel(const MeasHeader& header);
