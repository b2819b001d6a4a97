#pragma once
// The KEK-PF raw data layout of version 9809 (also written at SPring-8): a fixed-column header,
// the block table, the counter channels and one free-format record per point.
#include "store/RawReader.h"

#include <QString>

inline const QString kScalerUnknownTitle = QStringLiteral("使用スケーラ不明");
inline const QString kScalerUnknownText =
    QStringLiteral("使用したスケーラの種類が不明です。作者にご連絡ください。\r\n"
                   "とりあえず Ortec 974 と仮定して読み込みますか?");
inline const QString kChannelCaptionDone = QStringLiteral("チャネル選択 - データ読み込み終了");

// Reads the file into ctx.spectrum; sets ctx.outcome.modePrefix and ctx.outcome.encoderEnabled.
bool ReadPf9809File(ReadContext& ctx);
