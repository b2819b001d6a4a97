/*
 * Encodes an image as PNG or SVG and writes it under a name picked in the save dialog. The path
 * comes first, so a cancel costs no encoding, and a failed encoding returns before the write.
 */
#include "ui/PictureFile.h"

#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/SavePath.h"
#include "plot/PlotPicture.h"

#include <QCoreApplication>

bool SavePictureFile(const QImage& picture, const QString& description, FileDialogState& dialogs,
                     Prompter& prompter)
{
    FileDialogSpec dialogSpec =
        ExportDialog(kPictureDialogTitle, kPictureFilter, QStringLiteral("PNG|PNG"), dialogs);
    dialogSpec.fileName = StripExtension(dialogs.openTag);
    const std::optional<FileDialogResult> chosen = ChooseSavePath(dialogSpec, dialogs, prompter);
    if (!chosen) return false;
    // The name's ending outranks the filter: plot.svg is SVG even under a PNG filter.
    const PictureFormat format =
        PictureFormatOf(chosen->path)
            .value_or(chosen->filterIndex == 2 ? PictureFormat::Svg : PictureFormat::Png);
    // Resolution follows the filter alone, whatever ending the name has.
    const int dpi = chosen->filterIndex == kPrintPictureFilter ? kPrintPictureDpi : int(PlotDpi);
    const std::optional<QByteArray> bytes = PictureBytes(PictureAtDpi(picture, dpi), format, description);
    if (!bytes) {
        prompter.message(QCoreApplication::translate("PictureFile", "画像を作れませんでした。"),
                         kPictureSaveTitle, MsgIcon::Critical);
        return false;
    }
    return SafeWriteFile(chosen->path, *bytes, prompter, kPictureSaveTitle);
}
