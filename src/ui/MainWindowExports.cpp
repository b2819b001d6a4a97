// The exports of the ファイル menu: ASCII text, the I and Io files, XDI and the picture of the
// view. Each runs through the save path of files/ and reports its own failures.
#include "ui/MainWindow.h"

#include "files/AsciiFile.h"
#include "files/IntensityFile.h"
#include "files/XdiFile.h"
#include "plot/PlotPicture.h"
#include "series/MergeXdi.h"
#include "ui/PictureFile.h"

void MainWindow::SaveAscii() { doc_.exportAscii(dialogs_, prompter_); }

void MainWindow::SaveIntensity(bool incident) { ExportIntensity(spectrum_, incident, dialogs_, prompter_); }

// An average carries the scatter between its scans and the files it came from.
void MainWindow::SaveXdi()
{
    FileSaveXdi(spectrum_, dialogs_, prompter_, doc_.merge() ? MergeXdiExtras(*doc_.merge()) : XdiExtras{});
}

QImage MainWindow::PlotPicture() const
{
    PictureLayout layout;
    layout.size = parentSurface_.image().size();
    layout.view =
        QRect(viewSurface_.Left(), viewSurface_.Top(), viewSurface_.OuterWidth(), viewSurface_.OuterHeight());
    layout.border = viewSurface_.Border();
    PictureColours colours;
    colours.window = parentSurface_.BackColor();
    colours.text = parentSurface_.ForeColor();
    colours.frame = ToVbColor(palette().color(QPalette::Dark).rgb());
    return RenderSpectrumPicture(spectrum_, viewState_, layout, colours);
}

void MainWindow::SavePlotPicture() { SavePictureFile(PlotPicture(), windowTitle(), dialogs_, prompter_); }
