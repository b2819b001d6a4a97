#pragma once
// The ASCII export: the measurement header field by field, the scan blocks, the point count and
// one "x,mu x" line per point of the used range, as text other programs and people can read.
// Code page 932, every line ended by CR LF. Unlike the XAS file it keeps deleted points.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "files/FileDialogState.h"
#include "store/Store.h"

#include <optional>

inline constexpr UiText kAsciiSaveTitle{"AsciiFile",
                                        QT_TRANSLATE_NOOP("AsciiFile", "XASファイルアスキー保存中")};
inline constexpr UiText kAsciiDialogTitle{"AsciiFile",
                                          QT_TRANSLATE_NOOP("AsciiFile", "アスキー出力ファイル")};
inline constexpr UiText kAsciiFilter{
    "AsciiFile", QT_TRANSLATE_NOOP("AsciiFile", "エネルギーを横軸 (.TXT)|*.TXT|角度(θ)を横軸 (.TXT)|*.TXT")};

// A number as the file prints one alone on its line: a blank for a number that is not negative
// or "-", the general form of its magnitude, one blank (" 3.13551 ", "-2 ").
QString PrintedNumber(float value);
QString PrintedNumber(int value);

// The whole file for points first..last of the arrays; x is the angle or the energy as the
// header's title says. No value when the title names no axis, the header's block count is out of
// range, or the arrays do not hold first..last.
std::optional<QByteArray> AsciiFileBytes(const MeasHeader& header, const FloatArray& angles,
                                         const FloatArray& energies, const FloatArray& mus, int first,
                                         int last);

// Writes AsciiFileBytes to `path`; a file it cannot make is reported as "異常なデータです。" and
// a failed write with its reason, both under "XASファイルアスキー保存中". Nothing is written
// then, and a file already at `path` stays as it was.
bool WriteAsciiFile(const QString& path, const MeasHeader& header, const FloatArray& angles,
                    const FloatArray& energies, const FloatArray& mus, int first, int last,
                    Prompter& prompter);

// The spectrum title for the axis chosen: the kind of spectrum the title names ("Normalized
// XAS(", or the mode prefix and "X-ray Abs. Spectr.(") and the axis text; 40 characters.
QString AsciiTitleFor(const MeasHeader& header, bool angleAxis);

// The command: asks for the file and its axis (filter 1 energy, 2 angle), sets the title of the
// spectrum's own header to that axis (so a later XAS save carries it too) and writes the used
// range. A cancelled dialog changes nothing. True when the file was written.
bool FileSaveAscii(Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter);
