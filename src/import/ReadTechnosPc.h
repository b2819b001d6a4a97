#pragma once
// Reader of the short free-format text files a Technos EXAC-800 spectrometer writes on its
// PC-9801: a title line, the measurement parameters, the block boundaries and steps, then
// energy, Io and I for every point.
#include "import/RawReader.h"

bool ReadTechnosPc(ReadContext& ctx);

inline const QString kTechnosPcTitle = QStringLiteral("Technos データファイル読み込み");
