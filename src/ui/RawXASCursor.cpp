// The cursor of the spectrum view: its index, the exclusive-or cross drawn into the view's
// surface and taken away by drawing it again (the points are never repainted for it), the
// readouts that describe the cursor point, the focus colours, the mouse, the angle display and
// the two ways the cursor point's mu-x changes in place.
#include "ui/RawXAS.h"

#include "base/NumberText.h"
#include "ui/Readout.h"
#include "ui/XasViewWidget.h"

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

// The lowest mu-x the view still shows: the middle of its last pixel row. The scale's bottom
// edge itself lies one pixel below the image.
float LowestVisible(const PlotSurface& view)
{
    return float(double(view.ScaleTop()) + view.userPerPixelY() * (view.pixelHeight() - 0.5));
}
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
    if (viewState_.CursorShown)
        DrawCursorCross(viewSurface_, cursorScale_, cursorEnergy_, cursorMue_, cursorColor_);
    else
        cursorScale_ = viewSurface_.scale();

    int index = p;
    if (p < spectrum_.PlotFirst || p > spectrum_.PlotLast) {
        viewState_.CursorShown = MainActive;
        if (MainActive) index = p < spectrum_.PlotFirst ? spectrum_.PlotFirst : spectrum_.PlotLast;
    } else {
        viewState_.CursorShown = true;
    }
    // Whatever the drawn range says, the readouts never read past the arrays.
    index = std::clamp(index, 1, spectrum_.numPoints());
    cursor_ = index;
    cursorMue_ = spectrum_.Mue[index];
    cursorEnergy_ = spectrum_.Energy[index];
    ShowReadouts(index);
    if (viewState_.CursorShown)
        DrawCursorCross(viewSurface_, cursorScale_, cursorEnergy_, cursorMue_, cursorColor_);
    view_->update();
    if (MainActive && ChiDisped) SetChiCursor(index);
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
    if (viewState_.CursorShown)
        DrawCursorCross(viewSurface_, cursorScale_, cursorEnergy_, cursorMue_, cursorColor_);
    viewState_.CursorShown = false;
    view_->update();
}

void RawXAS::RecolourCursor(qint32 color)
{
    if (viewState_.IsBusy) return;
    ClearCursor();
    cursorColor_ = color;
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
    if (cursorColor_ != CursorFocusedColor || !spectrum_.isLoaded()) return;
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
    // A step is measured against the view's height in the window, its frame included.
    float newY =
        float(double(y) - double(count) / viewSurface_.OuterHeight() * double(viewSurface_.ScaleHeight()));
    if (newY > viewSurface_.ScaleTop())
        newY = viewSurface_.ScaleTop();
    else if (newY < LowestVisible(viewSurface_))
        newY = LowestVisible(viewSurface_);
    spectrum_.Mue[i] = newY;
    spectrum_.PointColor[i] = PointCorrected;
    // The point first, then the cross over it, so that erasing the cross restores the point.
    DrawPoint(viewSurface_, spectrum_, i);
    setXAScursor(i);
    if (ChiDisped) RefreshChi();
    spectrum_.IsChanged = true;
}

void RawXAS::RefreshMue()
{
    ClearCursor();
    const int i = cursor_;
    const Spectrum& s = spectrum_;
    const bool hasChi = HasPoint(s, i) && s.PointColor.has(i) && s.WaveNo.has(i) && s.Chi.has(i) && s.MueBack.has(i) && s.WaveNo[i] != 0;
    if (!hasChi) {
        setXAScursor(i);  // no chi at this point: mu-x stays as it is
        return;
    }
    ErasePoint(viewSurface_, spectrum_, i);
    const float k = s.WaveNo[i];
    spectrum_.Mue[i] = s.Chi[i] / k / k / k + s.MueBack[i];
    spectrum_.PointColor[i] = PointCorrected;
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
