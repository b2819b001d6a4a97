/*
 * Draws pixels, lines and text into a QImage, translating user coordinates through the current
 * scale. Drawing calls first turn a position into fractional pixels, where NaN marks one that
 * cannot be mapped and suppresses the drawing. Pixels and lines end in drawPixel, while text goes
 * through QPainter; both follow the current pen. A change of size resets the scale, so callers set
 * the size or place first and the scale afterwards.
 */
#include "plot/PlotSurface.h"

#include "plot/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// 96 dots per inch, in the dots per metre a QImage keeps (qRound(3780 * 0.0254) = 96).
constexpr int DotsPerMeter = 3780;
// Lines are clipped to the client area widened by this many pixels before they are rasterised,
// so a line through a far-away data value costs no more than one across the view.
constexpr double ClipMargin = 2;

bool usable(double v) { return std::isfinite(v); }

// Liang-Barsky clipping of the segment (x0,y0)-(x1,y1) to [xmin,xmax] x [ymin,ymax].
// Returns false when nothing of it is inside; t0, t1 are the kept part.
bool clipSegment(double x0, double y0, double x1, double y1, double xmin, double ymin, double xmax,
                 double ymax, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // Entry k stands for one border, in the order xmin, xmax, ymin, ymax. The point at parameter t
    // is on the inner side of it when p[k] * t <= q[k], so a negative p means the segment enters
    // there and a positive p that it leaves.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to this border never crosses it: it is wholly inside or outside by
        // the sign of q, and dividing by p is avoided.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        // Example: x running from -10 to 30 against 0..20 enters at -10 / -40 = 0.25 and leaves at
        // 30 / 40 = 0.75.
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}
}  // namespace

QRgb VbRgb(qint32 bbggrr)
{
    const quint32 c = static_cast<quint32>(bbggrr);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QColor VbColor(qint32 bbggrr) { return QColor(VbRgb(bbggrr)); }

qint32 ToVbColor(QRgb rgb)
{
    return static_cast<qint32>(static_cast<quint32>(qRed(rgb)) | (static_cast<quint32>(qGreen(rgb)) << 8)
                               | (static_cast<quint32>(qBlue(rgb)) << 16));
}

PlotSurface::PlotSurface() : PlotSurface(1, 1) {}

PlotSurface::PlotSurface(int pixelWidth, int pixelHeight)
{
    resize(pixelWidth, pixelHeight);
    setFont(QStringLiteral("Arial"), 9);
}

void PlotSurface::resize(int pixelWidth, int pixelHeight)
{
    image_ = QImage(std::max(1, pixelWidth), std::max(1, pixelHeight), QImage::Format_RGB32);
    image_.setDotsPerMeterX(DotsPerMeter);
    image_.setDotsPerMeterY(DotsPerMeter);
    // A new QImage has undefined contents, so it must be filled before anyone reads or blits it.
    image_.fill(back_);
    setPixelScale();
    CurrentX = CurrentY = 0;
}

void PlotSurface::setPlace(int left, int top, int outerWidth, int outerHeight, int border)
{
    left_ = left;
    top_ = top;
    outerWidth_ = outerWidth;
    outerHeight_ = outerHeight;
    border_ = std::max(0, border);
    const int w = std::max(1, outerWidth - 2 * border_);
    const int h = std::max(1, outerHeight - 2 * border_);
    // With an unchanged client size the picture and the user scale survive a move; otherwise
    // resize clears both. An outer size of 546 x 299 with border 1 gives a client area of 544 x
    // 297.
    if (w != image_.width() || h != image_.height())
        resize(w, h);
}

void PlotSurface::setScale(float x1, float y1, float x2, float y2)
{
    scale_ = PlotScale{x1, y1, x2 - x1, y2 - y1};
}

void PlotSurface::setScale(const PlotScale& scale) { scale_ = scale; }

void PlotSurface::setPixelScale()
{
    scale_ = PlotScale{0, 0, static_cast<float>(image_.width()), static_cast<float>(image_.height())};
}

double PlotSurface::toPixelX(double x) const
{
    const double w = scale_.Width;
    if (w == 0 || !usable(w) || !usable(scale_.Left) || !usable(x))
        return std::nan("");
    // Example: with Left 100, Width 200 and 400 pixels, x = 150 maps to pixel 100.
    return (x - double(scale_.Left)) / w * image_.width();
}

double PlotSurface::toPixelY(double y) const
{
    const double h = scale_.Height;
    if (h == 0 || !usable(h) || !usable(scale_.Top) || !usable(y))
        return std::nan("");
    // With a negative height both signs cancel: Top 10, Height -10 and 300 pixels put y = 7.5 at
    // pixel 75 from the top.
    return (y - double(scale_.Top)) / h * image_.height();
}

double PlotSurface::toUserX(double px) const { return double(scale_.Left) + px * userPerPixelX(); }

double PlotSurface::toUserY(double py) const { return double(scale_.Top) + py * userPerPixelY(); }

double PlotSurface::userPerPixelX() const { return static_cast<double>(scale_.Width) / image_.width(); }

double PlotSurface::userPerPixelY() const { return static_cast<double>(scale_.Height) / image_.height(); }

void PlotSurface::clear()
{
    image_.fill(back_);
    CurrentX = scale_.Left;
    CurrentY = scale_.Top;
}

void PlotSurface::drawPixel(int px, int py, QRgb rgb)
{
    // Line pixels inside the clip margin lie outside the image and are dropped here.
    if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height())
        return;
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(py));
    // The alpha byte is set again because the exclusive-or of two opaque colours would cancel it;
    // only the 24 colour bits are combined.
    if (pen_ == Pen::Xor)
        line[px] = 0xFF000000u | ((line[px] ^ rgb) & 0x00FFFFFFu);
    else
        line[px] = rgb;
}

void PlotSurface::setPixel(float x, float y) { setPixel(x, y, ToVbColor(fore_)); }

void PlotSurface::setPixel(float x, float y, qint32 bbggrr)
{
    const double px = toPixelX(x), py = toPixelY(y);
    // The range is tested before the cast, which truncates toward zero: -0.5 would otherwise land
    // in column 0. A rejected point also leaves the current position alone.
    if (!usable(px) || !usable(py) || px < 0 || py < 0 || px >= image_.width() || py >= image_.height())
        return;
    drawPixel(static_cast<int>(px), static_cast<int>(py), VbRgb(bbggrr));
    CurrentX = x;
    CurrentY = y;
}

qint32 PlotSurface::pixelAt(float x, float y) const
{
    const double px = toPixelX(x), py = toPixelY(y);
    if (!usable(px) || !usable(py) || px < 0 || py < 0 || px >= image_.width() || py >= image_.height())
        return -1;
    return ToVbColor(image_.pixel(static_cast<int>(px), static_cast<int>(py)));
}

void PlotSurface::lineRel(float x, float y, float dx, float dy) { lineRel(x, y, dx, dy, ToVbColor(fore_)); }

void PlotSurface::lineRel(float x, float y, float dx, float dy, qint32 bbggrr)
{
    // The end is summed in double, so it is not rounded to a single before it is mapped to a
    // pixel.
    const double x1 = double(x) + double(dx), y1 = double(y) + double(dy);
    drawLinePixels(toPixelX(x), toPixelY(y), toPixelX(x1), toPixelY(y1), VbRgb(bbggrr));
    // The position moves even when the line is clipped away or cannot be mapped.
    CurrentX = static_cast<float>(x1);
    CurrentY = static_cast<float>(y1);
}

// Bresenham from the start pixel to the end pixel, the end pixel itself left out. The pixels are
// put with the same operation as QPainter::RasterOp_SourceXorDestination under the Xor pen, so a
// line drawn twice with identical arguments leaves the image as it was.
void PlotSurface::drawLinePixels(double fx0, double fy0, double fx1, double fy1, QRgb rgb)
{
    if (!usable(fx0) || !usable(fy0) || !usable(fx1) || !usable(fy1))
        return;
    // Clipping comes before the casts to int, which far-away coordinates would overflow.
    double t0, t1;
    if (!clipSegment(fx0, fy0, fx1, fy1, -ClipMargin, -ClipMargin, image_.width() + ClipMargin,
                     image_.height() + ClipMargin, t0, t1))
        return;
    // If clipping cut off the far end, the last pixel reached is not the line's own end and is not
    // left out.
    const bool endKept = t1 >= 1;
    const double cx0 = fx0 + t0 * (fx1 - fx0), cy0 = fy0 + t0 * (fy1 - fy0);
    const double cx1 = fx0 + t1 * (fx1 - fx0), cy1 = fy0 + t1 * (fy1 - fy0);
    int x0 = static_cast<int>(std::floor(cx0)), y0 = static_cast<int>(std::floor(cy0));
    const int x1 = static_cast<int>(std::floor(cx1)), y1 = static_cast<int>(std::floor(cy1));
    // dy is kept negative, so that err can hold the sum of both steps. From (0,0) to (3,1), dx =
    // 3, dy = -1 and err starts at 2; the pixels put are (0,0), (1,0) and (2,1), and the loop
    // stops at (3,1). A line that starts and ends in the same pixel draws nothing.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        const bool atEnd = x0 == x1 && y0 == y1;
        if (atEnd && endKept)
            break;
        drawPixel(x0, y0, rgb);
        if (atEnd)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PlotSurface::setFont(const QString& name, float pointSize, bool italic)
{
    setFontName(name);
    setFontSize(pointSize);
    setFontItalic(italic);
}

void PlotSurface::setFontName(const QString& name)
{
    // The requested name is kept for FontName, while the font itself gets the substituted face.
    fontName_ = name;
    font_.setFamily(SubstituteFace(name));
}

void PlotSurface::setFontSize(float pointSize)
{
    fontSize_ = pointSize;
    // Only the font falls back to 1 point; FontSize still returns the value that was given.
    font_.setPointSizeF(std::isfinite(pointSize) && pointSize > 0 ? double(pointSize) : 1.0);
}

void PlotSurface::setFontItalic(bool italic) { font_.setItalic(italic); }

float PlotSurface::textWidth(const QString& text) const
{
    // Measuring against the image applies its 96 dots per inch, the same resolution print draws
    // at.
    const QFontMetricsF metrics(font_, &image_);
    return static_cast<float>(metrics.horizontalAdvance(text) * std::fabs(userPerPixelX()));
}

float PlotSurface::textHeight(const QString&) const
{
    const QFontMetricsF metrics(font_, &image_);
    // The magnitude is taken because a scale with y pointing up has a negative height per pixel.
    return static_cast<float>(metrics.height() * std::fabs(userPerPixelY()));
}

void PlotSurface::print(const QString& text)
{
    const double px = toPixelX(CurrentX), py = toPixelY(CurrentY);
    if (!usable(px) || !usable(py))
        return;
    const QFontMetricsF metrics(font_, &image_);
    const double width = metrics.horizontalAdvance(text);
    const double left = std::round(px), top = std::round(py);
    // Far outside the image a text shows nothing; QPainter is not asked to place it there.
    if (left < image_.width() + 1 && top < image_.height() + 1 && left + width > -1
        && top + metrics.height() > -1) {
        QPainter painter(&image_);
        painter.setCompositionMode(pen_ == Pen::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
        painter.setFont(font_);
        painter.setPen(QColor(fore_));
        // drawText expects the base line, while the current position is the top of the text line,
        // so the ascent is added.
        painter.drawText(QPointF(left, top + metrics.ascent()), text);
    }
    // Advances from the unrounded start, so rounding does not add up over several prints, and does
    // so even for text that lay outside the image.
    CurrentX = static_cast<float>(toUserX(px + width));
}
