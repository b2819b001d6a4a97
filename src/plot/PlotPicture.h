#pragma once
// A picture of the main view for a logbook: the window's surface around the view (tick numbers
// and axis titles) with the view itself (frame, ticks, Io and I overlay, points) in its place,
// drawn afresh by the same paint as the screen, without the cursor cross. PNG through Qt's image
// writer, SVG through Qt SVG.
#include "plot/XasView.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

// Where the view stands in the picture: the picture's size and the view's outer rectangle.
struct PictureLayout {
    QSize size;
    QRect view;
    int border = 1;
};
// The main window's arrangement at its design (592 x 354 pixels) stretched to `size`: the view
// 46 pixels from the left and 25 from the top, 55 pixels less high than the picture. Sizes too
// small for a view are raised to the smallest that holds one.
PictureLayout DesignPictureLayout(QSize size = QSize(592, 354));
inline constexpr int kMinPictureWidth = 120;
inline constexpr int kMinPictureHeight = 90;

// The colours around the view, 0xBBGGRR: the window's background and text, the view's frame.
struct PictureColours {
    qint32 window = 0xF0F0F0;
    qint32 text = 0x000000;
    qint32 frame = 0xA0A0A0;
};

// Paints the spectrum as the window would at `layout` with the view state `state` (its y ranges,
// so a picture of the window shows what the window shows) and composes the picture.
QImage RenderSpectrumPicture(const Spectrum& spectrum, SpectrumViewState state, const PictureLayout& layout,
                             const PictureColours& colours);
// The window's surface with the view's surface in its place and its frame.
QImage ComposePicture(const PlotSurface& parent, const PlotSurface& view, qint32 frameColour);

// The picture for a resolution of `dpi` dots per inch: drawn as the screen draws it, at 96 dpi,
// and enlarged by the whole factor nearest dpi / 96 pixel for pixel, so that every point stays a
// sharp square and no line or letter is blurred; the file records `dpi`, so the picture prints at
// about the size the screen shows it (300 dpi: three times the pixels, 96 % of the size).
QImage PictureAtDpi(const QImage& picture, int dpi);
inline constexpr int kMinPictureDpi = 72;
inline constexpr int kMaxPictureDpi = 1200;

enum class PictureFormat { Png, Svg };
// By the extension of `path` (.png or .svg, any case); no value for another.
std::optional<PictureFormat> PictureFormatOf(const QString& path);
// The file's bytes; no value when the writer failed.
std::optional<QByteArray> PictureBytes(const QImage& picture, PictureFormat format, const QString& title);
