#pragma once
// ファイル → 画像保存...: the picture of the main view as a PNG or SVG file, through the save
// path every export takes.
#include "base/Prompter.h"
#include "files/FileDialogState.h"

#include <QImage>

inline const QString kPictureDialogTitle = QStringLiteral("画像出力ファイル");
// The third filter is the PNG for print: 300 dpi, its pixels enlarged three times.
inline const QString kPictureFilter =
    QStringLiteral("PNG画像 (.PNG)|*.PNG|SVG画像 (.SVG)|*.SVG|PNG画像 300dpi 印刷用 (.PNG)|*.PNG");
inline constexpr int kPrintPictureFilter = 3;
inline constexpr int kPrintPictureDpi = 300;
inline const QString kPictureSaveTitle = QStringLiteral("画像保存中");

// Asks for the file and writes `picture`: as SVG when the name ends in .svg, or has neither
// ending and the SVG filter was chosen; as PNG otherwise, at 300 dpi when the print filter was
// chosen. True when the file was written.
bool SavePictureFile(const QImage& picture, const QString& description, FileDialogState& dialogs,
                     Prompter& prompter);
