// The cursor of the spectrum view: its index, the exclusive-or cross drawn into the view's
// surface and taken away by drawing it again (the points are never repainted for it), the
// readouts that describe the cursor point, the focus colours, the mouse, the angle display and
// the two ways the cursor point's mu-x changes in place.
#include "ui/RawXAS.h"

#include "base/NumberText.h"
#include "exafs/RoughChi.h"
#include "plot/Nudge.h"
#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"

#include <QAction>
#include <algorithm>

namespace {
bool HasPoint(const Spectrum& s, int i)
{
    return i >= 1 && i <= s.numPoints() && s.Energy.has(i) && s.Mue.has(i);
}

QString EnergyText(float energy) { return QStringLiteral(" E = ") + ShortForm(energy) + QStringLiteral(" eV"); }
QString AngleText(float angle) { return QStringLiteral(" \u03B8 = ") + ShortForm(angle) + QStringLiteral("\u00B0"); }
QString MueText(float mue) { return QStringLiteral(" \u00B5x = ") + ShortForm(mue); }
QString RateText(const QString& name, float rate) { return u' ' + name + QStringLiteral(" = ") + ShortForm(rate) + QStringLiteral(" cps"); }

} // namespace

void RawXAS::setXAScursor(int p)
{
    if (cursorBusy_) return;
    cursorBusy_ = true;
    if (!HasPoint(spectrum_, std::clamp(p, 1, std::max(1, spectrum_.numPoints())))) {
        cursor_ = p;  // nothing loaded yet: only the index is kept
        cursorBusy_ = false;
        return;
    }
    cross_.lift();

    int index = p;
    bool show = true;
    if (p < spectrum_.PlotFirst || p > spectrum_.PlotLast) {
        show = MainActive;
        if (MainActive) index = p < spectrum_.PlotFirst ? spectrum_.PlotFirst : spectrum_.PlotLast;
    }
    // Whatever the drawn range says, the readouts never read past the arrays.
    index = std::clamp(index, 1, spectrum_.numPoints());
    cursor_ = index;
    ShowReadouts(index);
    if (show) cross_.drawAt(spectrum_.Energy[index], spectrum_.Mue[index]);
    view_->update();
    if (MainActive && ChiDisped) emit cursorMoved(index);
    cursorBusy_ = false;
}

void RawXAS::ShowReadouts(int i)
{
    const Spectrum& s = spectrum_;
    if (angleDisplay())
        energyReadout_->setText(AngleText(s.Angle.has(i) ? s.Angle[i] : 0.0f));
    else
        energyReadout_->setText(EnergyText(s.Energy[i]));
    mueReadout_->setText(MueText(s.Mue[i]));
    if (s.HasIntensity && s.IoRate.has(i) && s.IRate.has(i)) {
        ioReadout_->setText(RateText(QStringLiteral("Io"), s.IoRate[i]));
        iReadout_->setText(RateText(QStringLiteral("I"), s.IRate[i]));
    }
}

// The cross is taken away only where it is drawn: an exclusive-or cross drawn over none would
// stay on the screen.
void RawXAS::ClearCursor()
{
    cross_.clear();
    view_->update();
}

void RawXAS::RecolourCursor(qint32 color)
{
    if (viewState_.IsBusy) return;
    ClearCursor();
    cross_.setColor(color);
    setXAScursor(cursor_);
}

void RawXAS::XAS_GotFocus()
{
    RecolourCursor(CursorFocusedColor);
}

void RawXAS::XAS_LostFocus()
{
    RecolourCursor(CursorUnfocusedColor);
}

// A press moves the cursor only in a view that already shows the focused cross, so the click that
// gives the view the focus moves it too (the focus arrives before the press).
void RawXAS::XAS_MouseDown(const QPoint& widgetPos)
{
    if (!cross_.focused() || !spectrum_.isLoaded()) return;
    setXAScursor(PointAtPixel(viewSurface_, spectrum_, widgetPos.x() - viewSurface_.Border()));
}

bool RawXAS::angleDisplay() const
{
    return menus_.viewAngle->isChecked();
}

void RawXAS::AngleDisplayChanged()
{
    QFont font = angleDisplay() ? QFont(QStringLiteral("Symbol")) : QFont(QStringLiteral("Arial"));
    font.setPointSizeF(angleDisplay() ? 10 : 9);
    energyReadout_->setFont(font);
    PlaceReadouts(clientArea()->width(), clientArea()->height());
    setXAScursor(cursor_);
}

void RawXAS::NudgePoint(int count)
{
    const int i = cursor_;
    if (!HasPoint(spectrum_, i) || !spectrum_.PointColor.has(i)) return;
    const float y = spectrum_.Mue[i];
    ClearCursor();
    ErasePoint(viewSurface_, spectrum_, i);
    spectrum_.Mue[i] = NudgedValue(viewSurface_, y, count);
    spectrum_.PointColor[i] = PointCorrected;
    // The point first, then the cross over it, so that erasing the cross restores the point.
    DrawPoint(viewSurface_, spectrum_, i);
    setXAScursor(i);
    if (ChiDisped) RefreshChi();
    spectrum_.IsChanged = true;
}

void RawXAS::RefreshMue(bool keepDeleted)
{
    ClearCursor();
    const int i = cursor_;
    const Spectrum& s = spectrum_;
    if (!HasPoint(s, i) || !s.PointColor.has(i)) {
        setXAScursor(i);
        return;
    }
    ErasePoint(viewSurface_, spectrum_, i);
    // No chi at this point (k = 0, or outside the chi arrays): mu-x stays as it is.
    const bool carried = RefreshMueAt(spectrum_, i);
    if (carried && !keepDeleted) spectrum_.PointColor[i] = PointCorrected;
    const float mue = s.Mue[i];
    const float bottom = viewSurface_.ScaleTop() + viewSurface_.ScaleHeight();
    if (mue > bottom && mue < viewSurface_.ScaleTop()) {
        DrawPoint(viewSurface_, spectrum_, i);
        setXAScursor(i);
    } else {
        viewState_.NeedRescale = true;
        XAS_Paint();
    }
}
