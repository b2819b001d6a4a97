#pragma once
// The second Photon Factory layout (also used for SPring-8 BL01B1): two fixed-column header
// lines, a free-format block table and run values, and two 39-character point cells per line.
#include "store/RawReader.h"

#include <QString>

inline const QString kPfColumnTitle = QStringLiteral("PF測定データ読み込み");
inline const QString kRockingCurveText = QStringLiteral("ロッキングカーブデータです。読み込めません。");

// Reads the file into ctx.spectrum; sets ctx.outcome.modePrefix.
bool ReadPfColumnFile(ReadContext& ctx);
