// The EXAFS window's cursor, readouts, focus colours, mouse and painting. The cross is drawn
// with the exclusive-or pen into the plot's surface and taken away by drawing it again, so the
// points are never repainted for it.
#include "ui/ExafsWindow.h"

#include "base/NumberText.h"
#include "ui/ClientArea.h"
#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"

#include <algorithm>

void ExafsWindow::openOnRegion()
{
    ShowRegionWithMarkers();
    ClearCursor();
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    active_ = true;
    paintPlot();  // ends by setting the cursor, limited to the shown range
    plot_->setFocus();
}

// The shown range within the EXAFS region and the chi arrays; a rescale is asked for.
void ExafsWindow::ShowRange(int first, int last)
{
    viewState_.First = std::max(first, spectrum_.Chi.lo());
    viewState_.Last = std::min(last, spectrum_.Chi.hi());
    viewState_.NeedRescale = true;
}

void ExafsWindow::ShowRegionWithMarkers()
{
    ShowRange(spectrum_.ChiFirst, spectrum_.ChiLast);
    markerStart_ = viewState_.First;
    markerEnd_ = viewState_.Last;
}

void ExafsWindow::paintPlot()
{
    if (viewState_.Painting) return;
    cross_.forget();  // the cross goes with the old picture
    if (!PaintChi(plotSurface_, parentSurface_, spectrum_, viewState_, [this] { RedrawCursor(); })) return;
    plot_->update();
    client_->update();
}

void ExafsWindow::setChiCursor(int j)
{
    const bool haveRange = viewState_.First <= viewState_.Last;
    if (!InShownRange(j) && active_ && haveRange) j = std::clamp(j, viewState_.First, viewState_.Last);
    if (j == doc_.cursor()) ShowCursor();
    else doc_.setCursor(j);  // shown when the document tells
}

void ExafsWindow::ShowCursor()
{
    const int j = doc_.cursor();
    cross_.lift();
    const bool shown = InShownRange(j) && HasChiPoint(spectrum_, j);
    ShowReadouts(j, shown);
    if (shown) cross_.drawAt(spectrum_.WaveNo[j], spectrum_.Chi[j]);
    plot_->update();
}

void ExafsWindow::RedrawCursor()
{
    if (active_) setChiCursor(doc_.cursor());
    else ShowCursor();
}

void ExafsWindow::ShowReadouts(int j, bool shown)
{
    if (!shown) {
        currWaveNo_->setText(QStringLiteral(" k ="));
        currChi_->setText(QStringLiteral(" k^3\u03C7 ="));
        return;
    }
    currWaveNo_->setText(QStringLiteral(" k = ") + ShortForm(spectrum_.WaveNo[j]) + u' ' + kWaveNoUnit);
    currChi_->setText(QStringLiteral(" k^3\u03C7 = ") + ShortForm(spectrum_.Chi[j]));
}

// Only a cross that is drawn is taken away: an exclusive-or cross drawn over none would stay.
void ExafsWindow::ClearCursor()
{
    cross_.clear();
    plot_->update();
}

void ExafsWindow::RecolourCursor(qint32 color)
{
    if (viewState_.Painting) return;
    ClearCursor();
    cross_.setColor(color);
    setChiCursor(doc_.cursor());
}

void ExafsWindow::plotFocusIn() { RecolourCursor(CursorFocusedColor); }
void ExafsWindow::plotFocusOut() { RecolourCursor(CursorUnfocusedColor); }

// The press that gives the plot the focus only does that; later presses move the cursor to the
// shown point whose k is nearest the pointer.
void ExafsWindow::plotMousePressed(const QPoint& widgetPos)
{
    if (!cross_.focused()) return;
    setChiCursor(ChiPointAtPixel(plotSurface_, spectrum_, viewState_, widgetPos.x() - plotSurface_.Border()));
}
