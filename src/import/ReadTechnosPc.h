#pragma once
// Reader of the short free-format text files a Technos EXAC-800 spectrometer writes on its
// PC-9801: a title line, the measurement parameters, the block boundaries and steps, then
// energy, Io and I for every point.
#include "store/RawReader.h"

bool ReadTechnosPc(ReadContext& ctx);

inline const QString kTechnosPcTitle = QStringLiteral("Technos データファイル読み込み");

// How the X-ray tube was run, which the file does not say, asked with a one-value number input.
inline const QString kTubeVoltagePrompt = QStringLiteral("Ｘ線源電圧/kV");
inline const QString kTubeVoltageTitle = QStringLiteral("Ｘ線源電圧");
inline constexpr double kTubeVoltageProposed = 20;
inline const QString kTubeCurrentPrompt = QStringLiteral("Ｘ線源電流/mA");
inline const QString kTubeCurrentTitle = QStringLiteral("Ｘ線源電流");
inline constexpr double kTubeCurrentProposed = 100;
