#pragma once
// Whether the included scans of a series may be aligned and averaged: one measurement mode, raw
// or normalised alike, all with intensities or none, one absorption edge, and energies in common.
// Averaging anything else would give a spectrum that looks sound and means nothing.
#include "base/UiText.h"
#include "series/SeriesScan.h"

#include <QString>

inline constexpr UiText kMergeTitle{"SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "スキャンの平均")};
inline constexpr UiText kNoScansText{"SeriesCheck",
                                     QT_TRANSLATE_NOOP("SeriesCheck", "平均するスキャンがありません。")};
inline constexpr UiText kMixedModesText{
    "SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "測定モードの異なるファイルは平均できません。")};
inline constexpr UiText kMixedKindsText{
    "SeriesCheck",
    QT_TRANSLATE_NOOP("SeriesCheck", "規格化したスペクトルと規格化していないスペクトルは平均できません。")};
inline constexpr UiText kMixedIntensitiesText{
    "SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "I, Io のあるファイルとないファイルは平均できません。")};
inline constexpr UiText kMixedEdgesText{
    "SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "吸収端の異なるスキャンは平均できません。")};
inline constexpr UiText kNoCommonRangeText{
    "SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "スキャンに共通のエネルギー範囲がありません。")};
inline constexpr UiText kTooFewPointsText{
    "SeriesCheck", QT_TRANSLATE_NOOP("SeriesCheck", "点の少なすぎるスキャンは平均できません。")};

// Found edges further apart than this belong to different edges (a chemical shift, a
// miscalibrated scan, stay well within it).
inline constexpr double kSameEdgeSpread = 30.0;  // eV

// The reason the included scans cannot be merged, naming the first file that breaks the rule;
// empty when they can.
QString SeriesRefusal(const ScanSeries& series);
