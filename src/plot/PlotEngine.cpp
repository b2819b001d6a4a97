#include "plot/PlotEngine.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
const QString TickFont = QStringLiteral("Arial");

// More ticks than this on one axis means a step far too fine for the view (a caller's step that
// does not fit its range); such an axis gets no ticks rather than a loop without end.
constexpr double MaxTicks = 10000;

// The part of a label's text that is one character to print: a whole code point, so that a
// character outside the basic plane is never split into halves.
int charLength(const QString& text, int i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// The tick values from start while v <= end, in 64-bit steps of inc. Each value is handed over
// as a single, and exactly 0 where it is within half a step of 0, so that rounding near zero never
// prints as a tiny exponent.
template <typename Tick>
void forEachTick(double start, double end, double inc, float step, Tick tick)
{
    if (!(inc > 0) || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(inc))
        return;
    if ((end - start) / inc > MaxTicks)
        return;
    int count = 0;
    for (double v = start; v <= end && count <= MaxTicks; v += inc, ++count) {
        float value = static_cast<float>(v);
        if (std::fabs(value) < 0.5f * step)
            value = 0;
        tick(value);
    }
}

// The y tick values from the smallest multiple of yStep at or above yMin (yStep positive).
template <typename Tick>
void forEachYTick(float yMin, float yMax, float yStep, Tick tick)
{
    const double start = -std::floor(ExactDouble(-yMin / yStep)) * ExactDouble(yStep);
    forEachTick(start, ExactDouble(yMax), ExactDouble(yStep), yStep, tick);
}

// Adds the width of "/" in Arial and of the unit to a title's width, as they are printed after it.
float withUnitWidth(float width, const AxisLabel& unit, PlotSurface& parent)
{
    if (unit.Text.isEmpty())
        return width;
    parent.setFont(TickFont, unit.FontSize);
    width += parent.textWidth(QStringLiteral("/"));
    return width + MeasureAxisLabel(unit, parent);
}

// Prints the characters of a label's text, following the script markup. A title's normal parts
// are italic; a unit never is.
void printMarkedText(PlotSurface& parent, const AxisLabel& label, float y0, bool italicNormal)
{
    const QString& text = label.Text;
    const float scriptSize = 0.8f * label.FontSize;
    for (int i = 0; i < text.size();) {
        const int n = charLength(text, i);
        const QChar c = text[i];
        if (c == u'^') {
            parent.setFontSize(scriptSize);
            parent.CurrentY = y0 - 2;
            if (italicNormal)
                parent.setFontItalic(false);
        } else if (c == u'_') {
            parent.setFontSize(scriptSize);
            parent.CurrentY = y0 + 0.25f * parent.textHeight(text) + 1;
            if (italicNormal)
                parent.setFontItalic(false);
        } else if (c == u'@') {
            parent.setFontSize(label.FontSize);
            parent.CurrentY = y0;
            if (italicNormal)
                parent.setFontItalic(true);
        } else {
            parent.print(text.mid(i, n));
        }
        i += n;
    }
}

void drawXAxis(PlotSurface& view, PlotSurface& parent, float xMin, float xMax, float& xStep,
               float yMin, const AxisLabel& xTitle, const AxisLabel& xUnit, int fontSize)
{
    const float L = view.Left(), T = view.Top(), W = view.OuterWidth(), H = view.OuterHeight();
    const float tickLength = 0.02f * std::fabs(view.ScaleHeight());
    const bool numbers = xStep > 0;
    // Where the numbers' top edge is; the title goes below it even without numbers.
    const float Y0 = T + H;
    if (!numbers)
        xStep = -xStep;
    parent.setFont(TickFont, fontSize);

    const double start = -std::floor(ExactDouble(-xMin / xStep)) * double(xStep);
    QString lastText;
    forEachTick(start, ExactDouble(xMax), ExactDouble(xStep), xStep, [&](float v) {
        view.lineRel(v, yMin, 0, tickLength);
        if (!numbers)
            return;
        lastText = ShortForm(v);
        const float w = parent.textWidth(lastText);
        float X = L + (v - xMin) / view.ScaleWidth() * (W - 2) - w / 2 + 1.5f;
        if (X + w > L + W)
            X = L + W - w;  // the last number never sticks out past the view's right edge
        parent.CurrentX = X;
        parent.CurrentY = Y0 - 2;
        parent.print(lastText);
    });

    if (xTitle.Text.isEmpty())
        return;
    float w = MeasureAxisLabel(xTitle, parent);
    const float Y = Y0 + parent.textHeight(lastText) - 4;
    w = withUnitWidth(w, xUnit, parent);
    parent.CurrentX = L + (W - w) / 2 + 1;
    parent.CurrentY = Y;
    DrawAxisLabel(parent, xTitle, xUnit);
}

void drawYAxis(PlotSurface& view, PlotSurface& parent, float xMin, float yMin, float yMax,
               float& yStep, const AxisLabel& yTitle, const AxisLabel& yUnit, int fontSize)
{
    const float L = view.Left(), T = view.Top(), H = view.OuterHeight();
    const float tickLength = 0.014f * view.ScaleWidth();
    parent.setFont(TickFont, fontSize);
    float widest = 0;
    const bool numbers = yStep > 0;
    if (!numbers)
        yStep = -yStep;

    QString lastText;
    forEachYTick(yMin, yMax, yStep, [&](float v) {
        view.lineRel(xMin, v, tickLength, 0);
        if (!numbers)
            return;
        lastText = ShortForm(v);
        const float w = parent.textWidth(lastText);
        widest = std::max(widest, w);
        float Y = T + (yMax - v) / (-view.ScaleHeight()) * (H - 2) - parent.textHeight(lastText) / 2 + 2;
        if (Y < T)
            Y = T;  // a number near the top stays beside the view
        parent.CurrentX = L - w - 0.7f;
        parent.CurrentY = Y;
        parent.print(lastText);
    });

    if (yTitle.Text.isEmpty())
        return;
    float w = MeasureAxisLabel(yTitle, parent);
    const float Y = T + (H - parent.textHeight(lastText)) / 2;
    w = withUnitWidth(w, yUnit, parent);
    parent.CurrentX = std::max(0.0f, L - w - widest - 3);
    parent.CurrentY = Y;
    DrawAxisLabel(parent, yTitle, yUnit);
}
}  // namespace

void DrawAxes(PlotSurface& view, PlotSurface& parent, int fontSize, float xMin, float xMax,
              float& xStep, const AxisLabel& xTitle, const AxisLabel& xUnit, float yMin, float yMax,
              float& yStep, const AxisLabel& yTitle, const AxisLabel& yUnit)
{
    NominalRange(xMin, xMax);
    NominalRange(yMin, yMax);
    const float W = std::max(1, view.OuterWidth()), H = std::max(1, view.OuterHeight());

    view.clear();
    view.setPen(PlotSurface::Pen::Copy);
    view.setForeColor(parent.ForeColor());
    // One pixel more to the right and below keeps the points at xMax and yMin inside the view.
    view.setScale(xMin, yMax, xMax + (xMax - xMin) / W, yMin - (yMax - yMin) / H);

    if (!xTitle.Text.isEmpty() || !yTitle.Text.isEmpty() || xStep > 0 || yStep > 0)
        parent.clear();
    drawXAxis(view, parent, xMin, xMax, xStep, yMin, xTitle, xUnit, fontSize);
    drawYAxis(view, parent, xMin, yMin, yMax, yStep, yTitle, yUnit, fontSize);
    view.setPen(PlotSurface::Pen::Copy);
}

YAxisTexts MeasureYAxisTexts(PlotSurface& parent, int fontSize, float yMin, float yMax, float yStep,
                             const AxisLabel& yTitle, const AxisLabel& yUnit)
{
    NominalRange(yMin, yMax);
    YAxisTexts out;
    parent.setFont(TickFont, fontSize);
    QString lastText;
    if (yStep > 0) {
        forEachYTick(yMin, yMax, yStep, [&](float v) {
            lastText = ShortForm(v);
            out.widestNumber = std::max(out.widestNumber, parent.textWidth(lastText));
        });
    }
    out.numberHeight = parent.textHeight(lastText);
    if (!yTitle.Text.isEmpty())
        out.title = withUnitWidth(MeasureAxisLabel(yTitle, parent), yUnit, parent);
    return out;
}

void DrawAxisLabel(PlotSurface& parent, const AxisLabel& title, const AxisLabel& unit)
{
    parent.setFont(title.FontName, title.FontSize, true);
    const float y0 = parent.CurrentY;
    printMarkedText(parent, title, y0, true);
    parent.setFontItalic(false);
    if (unit.Text.isEmpty())
        return;
    parent.CurrentY = y0;
    parent.setFont(TickFont, unit.FontSize, false);
    parent.print(QStringLiteral("/"));
    parent.setFontName(unit.FontName);
    printMarkedText(parent, unit, y0, false);
}

float MeasureAxisLabel(const AxisLabel& label, PlotSurface& parent)
{
    parent.setFont(label.FontName, label.FontSize, false);
    float width = 0;
    const QString& text = label.Text;
    for (int i = 0; i < text.size();) {
        const int n = charLength(text, i);
        const QChar c = text[i];
        if (c == u'^' || c == u'_')
            parent.setFontSize(0.75f * label.FontSize);
        else if (c == u'@')
            parent.setFontSize(label.FontSize);
        else
            width += parent.textWidth(text.mid(i, n));
        i += n;
    }
    return width;
}

float DecadeOf(float x)
{
    const float magnitude = std::fabs(x);
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return 0;
    // 2.3025851 is a little above ln 10, so the quotient of an exact power of ten from 10 up falls
    // just short of its exponent and gives the decade below; the corrections that follow put
    // such a decade right.
    const float d = static_cast<float>(std::pow(10.0, std::floor(std::log(double(magnitude)) / 2.3025851)));
    if (!(d > 0) || !std::isfinite(d))
        return 0;
    const float r = magnitude / d;
    if (r >= 10)
        return static_cast<float>(double(d) * 10.0);
    if (r <= 0.1f)
        return static_cast<float>(double(d) * 0.1);
    return d;
}

float TickStep(float span)
{
    const float d = DecadeOf(span);
    if (d == 0)
        return 0;
    // span / d lies within about -10..10 here, so the count fits a 16-bit integer.
    const int n = static_cast<int>(std::ceil(span / d));
    if (n >= 6)
        return d;
    if (n >= 3)
        return static_cast<float>(0.5 * double(d));
    if (n == 2)
        return static_cast<float>(0.2 * double(d));
    return static_cast<float>(0.1 * double(d));
}

double ExactDouble(float x)
{
    if (!std::isfinite(x))
        return x;
    return ShortForm(x).toDouble();
}

MinMax MinMaxOf(const FloatArray& values, int first, int last)
{
    first = std::max(first, values.lo());
    last = std::min(last, values.hi());
    if (first > last)
        return {};
    MinMax result{values[first], values[first]};
    for (int i = first + 1; i <= last; ++i) {
        if (values[i] > result.Max)
            result.Max = values[i];
        else if (values[i] < result.Min)
            result.Min = values[i];
    }
    return result;
}

void NominalRange(float& lo, float& hi)
{
    if (!std::isfinite(lo))
        lo = std::isfinite(hi) ? hi : 0;
    if (!std::isfinite(hi))
        hi = lo;
    if (lo != hi)
        return;
    const double v = lo;
    const auto toSingle = [](double x) { return static_cast<float>(std::clamp(x, -double(FLT_MAX), double(FLT_MAX))); };
    const double span = 0.01 * std::fabs(v);
    lo = toSingle(v - span / 2);
    hi = toSingle(v + span / 2);
    if (lo < hi)
        return;
    lo = toSingle(v - 0.5);
    hi = toSingle(v + 0.5);
}
