#pragma once
// ファイル → 画像保存...: the picture of the main view as a PNG or SVG file, through the save
// path every export takes.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "files/FileDialogState.h"

#include <QImage>

inline constexpr UiText kPictureDialogTitle{"PictureFile",
                                            QT_TRANSLATE_NOOP("PictureFile", "画像出力ファイル")};
// The third filter is the PNG for print: 300 dpi, its pixels enlarged three times.
inline constexpr UiText kPictureFilter{
    "PictureFile", QT_TRANSLATE_NOOP("PictureFile", "PNG画像 (.PNG)|*.PNG|SVG画像 (.SVG)|*.SVG|"
                                                    "PNG画像 300dpi 印刷用 (.PNG)|*.PNG")};
inline constexpr int kPrintPictureFilter = 3;
inline constexpr int kPrintPictureDpi = 300;
inline constexpr UiText kPictureSaveTitle{"PictureFile", QT_TRANSLATE_NOOP("PictureFile", "画像保存中")};

// Asks for the file and writes `picture`: as SVG when the name ends in .svg, or has neither
// ending and the SVG filter was chosen; as PNG otherwise, at 300 dpi when the print filter was
// chosen. True when the file was written.
bool SavePictureFile(const QImage& picture, const QString& description, FileDialogState& dialogs,
                     Prompter& prompter);
