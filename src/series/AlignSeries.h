#pragma once
// 自動位置合わせ: every included scan after the first gets the angle offset that aligns it on the
// first (with the first's own offset applied, so a series calibrated through its first scan
// stays calibrated). The first scan keeps its offset.
#include "base/UiText.h"
#include "series/SeriesScan.h"

#include <QString>

inline constexpr UiText kNoReferenceEdgeText{
    "AlignSeries", QT_TRANSLATE_NOOP("AlignSeries", "最初のスキャンに吸収端が見つかりません。")};
inline constexpr UiText kCannotAlignText{
    "AlignSeries", QT_TRANSLATE_NOOP("AlignSeries", "このスキャンは最初のスキャンと重なりません。")};

// Sets the offsets; the reason (and the offsets as they were) when the scans cannot be merged
// at all (SeriesRefusal), the first scan has no edge, or a scan does not overlap the first about
// its edge.
QString AlignSeries(ScanSeries& series);
