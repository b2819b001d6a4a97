#pragma once
// The second Photon Factory layout (also used for SPring-8 BL01B1): two fixed-column header
// lines, a free-format block table and run values, and two 39-character point cells per line.
#include "base/UiText.h"
#include "store/RawReader.h"

#include <QString>

inline constexpr UiText kPfColumnTitle{"ReadPfColumn",
                                       QT_TRANSLATE_NOOP("ReadPfColumn", "PF測定データ読み込み")};
inline constexpr UiText kRockingCurveText{
    "ReadPfColumn", QT_TRANSLATE_NOOP("ReadPfColumn", "ロッキングカーブデータです。読み込めません。")};

// Reads the file into ctx.spectrum; sets ctx.outcome.modePrefix.
bool ReadPfColumnFile(ReadContext& ctx);
