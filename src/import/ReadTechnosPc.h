#pragma once
// Reader of the short free-format text files a Technos EXAC-800 spectrometer writes on its
// PC-9801: a title line, the measurement parameters, the block boundaries and steps, then
// energy, Io and I for every point.
#include "base/UiText.h"
#include "store/RawReader.h"

bool ReadTechnosPc(ReadContext& ctx);

inline constexpr UiText kTechnosPcTitle{"ReadTechnosPc",
                                        QT_TRANSLATE_NOOP("ReadTechnosPc", "Technos データファイル読み込み")};

// How the X-ray tube was run, which the file does not say, asked with a one-value number input.
inline constexpr UiText kTubeVoltagePrompt{"ReadTechnosPc",
                                           QT_TRANSLATE_NOOP("ReadTechnosPc", "Ｘ線源電圧/kV")};
inline constexpr UiText kTubeVoltageTitle{"ReadTechnosPc", QT_TRANSLATE_NOOP("ReadTechnosPc", "Ｘ線源電圧")};
inline constexpr double kTubeVoltageProposed = 20;
inline constexpr UiText kTubeCurrentPrompt{"ReadTechnosPc",
                                           QT_TRANSLATE_NOOP("ReadTechnosPc", "Ｘ線源電流/mA")};
inline constexpr UiText kTubeCurrentTitle{"ReadTechnosPc", QT_TRANSLATE_NOOP("ReadTechnosPc", "Ｘ線源電流")};
inline constexpr double kTubeCurrentProposed = 100;
