#pragma once
// The KEK-PF raw data layout of version 9809 (also written at SPring-8): a fixed-column header,
// the block table, the counter channels and one free-format record per point.
#include "base/UiText.h"
#include "store/RawReader.h"

#include <QString>

inline constexpr UiText kScalerUnknownTitle{"ReadPf9809",
                                            QT_TRANSLATE_NOOP("ReadPf9809", "使用スケーラ不明")};
inline constexpr UiText kScalerUnknownText{
    "ReadPf9809",
    QT_TRANSLATE_NOOP("ReadPf9809", "使用したスケーラの種類が不明です。作者にご連絡ください。\r\n"
                                    "とりあえず Ortec 974 と仮定して読み込みますか?")};
inline constexpr UiText kChannelCaptionDone{
    "ReadPf9809", QT_TRANSLATE_NOOP("ReadPf9809", "チャネル選択 - データ読み込み終了")};

// Reads the file into ctx.spectrum; sets ctx.outcome.modePrefix and ctx.outcome.encoderEnabled.
bool ReadPf9809File(ReadContext& ctx);
