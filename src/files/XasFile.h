#pragma once
// The suite's binary spectrum file: the 226-byte header, the scan blocks, then one pair of
// singles (x, mu x) per point, x the Bragg angle or the photon energy as the title says.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "files/FileDialogState.h"
#include "store/RawReader.h"
#include "store/Store.h"

#include <vector>

inline constexpr UiText kXasReadTitle{"XasFile",
                                      QT_TRANSLATE_NOOP("XasFile", "Orvane データファイル読み込み")};
inline constexpr UiText kXasRefusalText{"XasFile",
                                        QT_TRANSLATE_NOOP("XasFile", "解析できないデータ形式です")};
inline constexpr UiText kXasSaveTitle{"XasFile", QT_TRANSLATE_NOOP("XasFile", "XASファイル保存中")};
inline constexpr UiText kXasSaveDialogTitle{"XasFile", QT_TRANSLATE_NOOP("XasFile", "出力ファイル")};

// Reads the open data file into ctx.spectrum (header, blocks, Angle, Energy, Mue, MueOrg; WaveNo
// and Chi sized). Refuses, with nothing changed, a file that is no spectrum file of the suite, is
// shorter than its header announces, announces a block or point count out of range, or holds a
// point whose angle and energy cannot be converted into each other. Closes the file.
bool ReadXasFile(ReadContext& ctx);

// The whole file for points first..last of the arrays under `header` (a copy; its TitleBreak,
// TextEndMark and NumPoints are set here). No value when the header names no axis, or when the
// file could not be read back (block or point count out of range, points missing).
std::optional<QByteArray> XasFileBytes(MeasHeader header, const FloatArray& angles,
                                       const FloatArray& energies, const FloatArray& mus,
                                       int first, int last);

// Writes XasFileBytes to `path`. The old file is replaced only by a completely written new one;
// data it cannot write is reported as "異常なデータです。" under `errorTitle`, nothing written.
bool WriteXasFile(const QString& path, MeasHeader header, const FloatArray& angles,
                  const FloatArray& energies, const FloatArray& mus, int first, int last,
                  Prompter& prompter, const QString& errorTitle = kXasSaveTitle);

struct SavedPoints {
    FloatArray angles, energies, mus;
    int count = 0;
};
// The points of the used range that are not deleted, numbered from 1.
SavedPoints CollectSavedPoints(const Spectrum& spectrum);
// Their point numbers in the store, in order: what every export that leaves deleted points out
// writes.
std::vector<int> SavedPointIndices(const Spectrum& spectrum);

// The title a saved spectrum carries, and the dialog settings that go with it.
struct XasSaveKind {
    QString title;       // 40 characters
    QString filter;
    QString defaultExt;
};
XasSaveKind XasSaveKindFor(const MeasHeader& header);

// The save command: asks for the file through the prompter and writes the used range without
// its deleted points. Clears IsChanged on success; a cancelled dialog changes nothing.
bool FileSaveXAS(Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter);
// The same without the dialog, for batch conversion: the title rewrite, the collected points.
bool SaveXasTo(const QString& path, Spectrum& spectrum, Prompter& prompter);
