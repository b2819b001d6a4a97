// The cursor of the spectrum view: its index, the exclusive-or cross drawn into the view's
// surface and taken away by drawing it again (the points are never repainted for it), the
// readouts that describe the cursor point, the focus colours, the mouse and the angle display.
#include "ui/MainWindow.h"

#include "base/NumberText.h"
#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"

#include <QAction>
#include <algorithm>

namespace {
bool HasPoint(const Spectrum& s, int i)
{
    return i >= 1 && i <= s.numPoints() && s.Energy.has(i) && s.Mue.has(i);
}

QString EnergyText(float energy)
{
    return QStringLiteral(" E = ") + ShortForm(energy) + QStringLiteral(" eV");
}
QString AngleText(float angle)
{
    return QStringLiteral(" \u03B8 = ") + ShortForm(angle) + QStringLiteral("\u00B0");
}
QString MueText(float mue) { return QStringLiteral(" \u00B5x = ") + ShortForm(mue); }
QString RateText(const QString& name, float rate)
{
    return u' ' + name + QStringLiteral(" = ") + ShortForm(rate) + QStringLiteral(" cps");
}

}  // namespace

void MainWindow::setXAScursor(int p)
{
    const Spectrum& s = spectrum_;
    int index = p;
    if (HasPoint(s, std::clamp(p, 1, std::max(1, s.numPoints())))) {
        if (active_ && (p < s.PlotFirst || p > s.PlotLast))
            index = p < s.PlotFirst ? s.PlotFirst : s.PlotLast;
        // Whatever the drawn range says, the readouts never read past the arrays.
        index = std::clamp(index, 1, s.numPoints());
    }
    if (index == doc_.cursor()) ShowCursor();
    else doc_.setCursor(index);  // shown when the document tells
}

// Outside the drawn range (another view moved the cursor there) only the readouts follow.
void MainWindow::ShowCursor()
{
    const Spectrum& s = spectrum_;
    const int index = doc_.cursor();
    if (!HasPoint(s, index)) return;  // nothing loaded yet: only the index is kept
    cross_.lift();
    ShowReadouts(index);
    if (index >= s.PlotFirst && index <= s.PlotLast) cross_.drawAt(s.Energy[index], s.Mue[index]);
    view_->update();
}

void MainWindow::RedrawCursor()
{
    if (active_) setXAScursor(doc_.cursor());
    else ShowCursor();
}

void MainWindow::ShowReadouts(int i)
{
    const Spectrum& s = spectrum_;
    if (angleDisplay()) energyReadout_->setText(AngleText(s.Angle.has(i) ? s.Angle[i] : 0.0f));
    else energyReadout_->setText(EnergyText(s.Energy[i]));
    mueReadout_->setText(MueText(s.Mue[i]));
    if (s.HasIntensity && s.IoRate.has(i) && s.IRate.has(i)) {
        ioReadout_->setText(RateText(QStringLiteral("Io"), s.IoRate[i]));
        iReadout_->setText(RateText(QStringLiteral("I"), s.IRate[i]));
    }
}

// The cross is taken away only where it is drawn: an exclusive-or cross drawn over none would
// stay on the screen.
void MainWindow::ClearCursor()
{
    cross_.clear();
    view_->update();
}

void MainWindow::RecolourCursor(qint32 color)
{
    if (viewState_.IsBusy) return;
    ClearCursor();
    cross_.setColor(color);
    setXAScursor(doc_.cursor());
}

void MainWindow::viewFocusIn() { RecolourCursor(CursorFocusedColor); }

void MainWindow::viewFocusOut() { RecolourCursor(CursorUnfocusedColor); }

// A press moves the cursor only in a view that already shows the focused cross, so the click that
// gives the view the focus moves it too (the focus arrives before the press).
void MainWindow::viewMousePressed(const QPoint& widgetPos)
{
    if (!cross_.focused() || !spectrum_.isLoaded()) return;
    setXAScursor(PointAtPixel(viewSurface_, spectrum_, widgetPos.x() - viewSurface_.Border()));
}

bool MainWindow::angleDisplay() const { return menus_.viewAngle->isChecked(); }

void MainWindow::AngleDisplayChanged()
{
    QFont font = angleDisplay() ? QFont(QStringLiteral("Symbol")) : QFont(QStringLiteral("Arial"));
    font.setPointSizeF(angleDisplay() ? 10 : 9);
    energyReadout_->setFont(font);
    PlaceReadouts(clientArea()->width(), clientArea()->height());
    setXAScursor(doc_.cursor());
}
