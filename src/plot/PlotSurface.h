#pragma once
// A drawing area in the manner of a classic picture box: a QImage backing store with a user
// coordinate system, a copy and an exclusive-or pen, single pixels, relative lines, a font,
// text measurement and printing at a current position.
//
// Everything drawn goes into the image; a widget only blits it. So the cursor cross drawn with
// the exclusive-or pen can be taken away by drawing it again, without repainting the points, and
// tests read the pixels that a person would see.
//
// The user scale maps the image's client area: ScaleLeft/ScaleTop are the user coordinates of
// its upper-left corner, ScaleWidth/ScaleHeight its extent (a negative height makes y point up).
// A user position maps to the pixel floor((x - ScaleLeft) / ScaleWidth * pixelWidth), likewise
// for y. A fresh surface, and one after resize(), has the pixel scale (0, 0, width, height).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The four numbers of a user scale, as the cursor remembers them between drawings.
struct PlotScale {
    float Left = 0;
    float Top = 0;
    float Width = 1;
    float Height = 1;
    bool operator==(const PlotScale&) const = default;
};

// Colours are given as 0xBBGGRR, the way the point states store them.
QRgb VbRgb(qint32 bbggrr);
QColor VbColor(qint32 bbggrr);
qint32 ToVbColor(QRgb rgb);

// A font size in points is laid out at the resolution the window design assumes: 96 dots per inch.
inline constexpr double PlotDpi = 96.0;

class PlotSurface {
public:
    enum class Pen { Copy, Xor };

    PlotSurface();
    PlotSurface(int pixelWidth, int pixelHeight);

    // Resizes the client area (contents cleared to the back colour) and resets the pixel scale.
    // Sizes below 1 pixel become 1 pixel.
    void resize(int pixelWidth, int pixelHeight);
    int pixelWidth() const { return image_.width(); }
    int pixelHeight() const { return image_.height(); }
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

    // Where the view stands inside its parent window, in the parent's pixels: the outer rectangle
    // including a frame of `border` pixels on every side. The client area (the image) is the outer
    // size less the frame; setPlace resizes it accordingly. The plot engine places tick numbers
    // and titles on the parent around this rectangle.
    void setPlace(int left, int top, int outerWidth, int outerHeight, int border = 1);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int OuterWidth() const { return outerWidth_; }
    int OuterHeight() const { return outerHeight_; }
    int Border() const { return border_; }

    // --- user scale ---
    // Sets the scale by its upper-left (x1, y1) and lower-right (x2, y2) corners.
    void setScale(float x1, float y1, float x2, float y2);
    void setScale(const PlotScale& scale);
    // Back to pixels: (0, 0, pixelWidth, pixelHeight).
    void setPixelScale();
    PlotScale scale() const { return scale_; }
    float ScaleLeft() const { return scale_.Left; }
    float ScaleTop() const { return scale_.Top; }
    float ScaleWidth() const { return scale_.Width; }
    float ScaleHeight() const { return scale_.Height; }
    void setScaleTop(float top) { scale_.Top = top; }
    void setScaleHeight(float height) { scale_.Height = height; }

    // Conversions between user units and pixels of the client area. A pixel coordinate is a
    // double here (its floor is the pixel); NaN when the scale or the value is not usable
    // (a zero or non-finite scale extent, a non-finite value).
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    // The user coordinate of the left or top edge of a pixel column or row.
    double toUserX(double px) const;
    double toUserY(double py) const;
    // User extent of a number of pixels (signed like the scale).
    double userPerPixelX() const;
    double userPerPixelY() const;

    // --- colours and pen ---
    void setBackColor(qint32 bbggrr) { back_ = VbRgb(bbggrr); }
    void setForeColor(qint32 bbggrr) { fore_ = VbRgb(bbggrr); }
    qint32 BackColor() const { return ToVbColor(back_); }
    qint32 ForeColor() const { return ToVbColor(fore_); }
    // Copy puts the colour; Xor puts destination XOR colour (the operation of
    // QPainter::RasterOp_SourceXorDestination, which text under this pen is printed with), so
    // drawing the same pixels or lines twice restores the image exactly.
    void setPen(Pen pen) { pen_ = pen; }
    Pen pen() const { return pen_; }

    // --- drawing ---
    // Fills the client area with the back colour and puts the print position at the scale's
    // upper-left corner.
    void clear();
    // One pixel at the user position; the fore colour when no colour is given. A position outside
    // the client area, or not finite, draws nothing.
    void setPixel(float x, float y);
    void setPixel(float x, float y, qint32 bbggrr);
    // The colour (0xBBGGRR) of the pixel under a user position; -1 outside the client area.
    qint32 pixelAt(float x, float y) const;
    // A line from (x, y) by the relative offset (dx, dy) in user units, in the fore colour or the
    // given colour. Like the platform this imitates, the last pixel is not drawn, so lines that
    // continue each other touch no pixel twice. The current position moves to the end.
    void lineRel(float x, float y, float dx, float dy);
    void lineRel(float x, float y, float dx, float dy, qint32 bbggrr);

    // --- fonts and text ---
    // Face name (substituted through the table of InstallFontSubstitutes), size in points
    // (a size of 0 or less, or not finite, becomes 1 point), italic.
    void setFont(const QString& name, float pointSize, bool italic = false);
    void setFontName(const QString& name);
    void setFontSize(float pointSize);
    void setFontItalic(bool italic);
    const QFont& font() const { return font_; }
    QString FontName() const { return fontName_; }
    float FontSize() const { return fontSize_; }
    bool FontItalic() const { return font_.italic(); }

    // Width and height of a text in the current font, in user units (pixels for a surface with
    // the pixel scale). The height is that of a line of the font, so it does not depend on the
    // characters (and an empty text has it too).
    float textWidth(const QString& text) const;
    float textHeight(const QString& text = QString()) const;

    // The current print position, user units: the upper-left corner of the next text printed.
    float CurrentX = 0;
    float CurrentY = 0;
    // Prints a text in the fore colour with its upper-left corner at the current position and
    // moves the position to the right end of the text on the same line. The background is left
    // as it is.
    void print(const QString& text);

private:
    void drawPixel(int px, int py, QRgb rgb);
    void drawLinePixels(double x0, double y0, double x1, double y1, QRgb rgb);

    QImage image_;
    PlotScale scale_;
    QRgb back_ = 0xFFFFFFFF;
    QRgb fore_ = 0xFF000000;
    Pen pen_ = Pen::Copy;
    QFont font_;
    QString fontName_;
    float fontSize_ = 9;
    int left_ = 0, top_ = 0, outerWidth_ = 1, outerHeight_ = 1, border_ = 0;
};
