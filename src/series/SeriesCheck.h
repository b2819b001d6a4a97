#pragma once
// Whether the included scans of a series may be aligned and averaged: one measurement mode, raw
// or normalised alike, all with intensities or none, one absorption edge, and energies in common.
// Averaging anything else would give a spectrum that looks sound and means nothing.
#include "series/SeriesScan.h"

#include <QString>

inline const QString kMergeTitle = QStringLiteral("スキャンの平均");
inline const QString kNoScansText = QStringLiteral("平均するスキャンがありません。");
inline const QString kMixedModesText = QStringLiteral("測定モードの異なるファイルは平均できません。");
inline const QString kMixedKindsText =
    QStringLiteral("規格化したスペクトルと規格化していないスペクトルは平均できません。");
inline const QString kMixedIntensitiesText =
    QStringLiteral("I, Io のあるファイルとないファイルは平均できません。");
inline const QString kMixedEdgesText = QStringLiteral("吸収端の異なるスキャンは平均できません。");
inline const QString kNoCommonRangeText = QStringLiteral("スキャンに共通のエネルギー範囲がありません。");
inline const QString kTooFewPointsText = QStringLiteral("点の少なすぎるスキャンは平均できません。");

// Found edges further apart than this belong to different edges (a chemical shift, a
// miscalibrated scan, stay well within it).
inline constexpr double kSameEdgeSpread = 30.0;  // eV

// The reason the included scans cannot be merged, naming the first file that breaks the rule;
// empty when they can.
QString SeriesRefusal(const ScanSeries& series);
