/*
 * Paints a spectrum off screen on two surfaces, one for the window area and one for the view, and
 * merges them into a single image that can be encoded as PNG or SVG. RenderSpectrumPicture runs
 * from the layout to the merged image. PictureAtDpi then enlarges it and stores the resolution in
 * it, which PictureBytes reads back for SVG, so enlarging comes before encoding.
 */
#include "plot/PlotPicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDesignViewLeft = 46;
constexpr int kDesignViewTop = 25;
constexpr int kDesignMargin = 55;  // client height less view height at design
}  // namespace

PictureLayout DesignPictureLayout(QSize size)
{
    size = size.expandedTo(QSize(kMinPictureWidth, kMinPictureHeight));
    PictureLayout layout;
    layout.size = size;
    // At the smallest size, 120 x 90, the view still gets 74 x 35 pixels, so its extent stays
    // positive.
    layout.view =
        QRect(kDesignViewLeft, kDesignViewTop, size.width() - kDesignViewLeft, size.height() - kDesignMargin);
    return layout;
}

QImage RenderSpectrumPicture(const Spectrum& spectrum, SpectrumViewState state, const PictureLayout& layout,
                             const PictureColours& colours)
{
    PlotSurface view, parent;
    view.setPlace(layout.view.left(), layout.view.top(), layout.view.width(), layout.view.height(),
                  layout.border);
    parent.resize(layout.size.width(), layout.size.height());
    parent.setBackColor(colours.window);
    parent.setForeColor(colours.text);
    // The colours must be set first, because clear fills with the back colour of that moment.
    parent.clear();
    // The state is a copy, so the caller's flag stays as it was.
    state.IsBusy = false;
    PaintSpectrum(view, parent, spectrum, state);
    return ComposePicture(parent, view, colours.frame);
}

QImage ComposePicture(const PlotSurface& parent, const PlotSurface& view, qint32 frameColour)
{
    QImage picture = parent.image().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    const int b = view.Border();
    if (b > 0) {
        painter.setPen(VbColor(frameColour));
        // A one-pixel pen covers one pixel more than the given width and height, hence the - 1.
        painter.drawRect(view.Left(), view.Top(), view.OuterWidth() - 1, view.OuterHeight() - 1);
    }
    painter.drawImage(view.Left() + b, view.Top() + b, view.image());
    return picture;
}

QImage PictureAtDpi(const QImage& picture, int dpi)
{
    dpi = std::clamp(dpi, kMinPictureDpi, kMaxPictureDpi);
    // 300 dpi gives 3.125, so factor 3; 72 dpi gives 0.75, so factor 1.
    const int factor = std::max(1, int(std::lround(dpi / PlotDpi)));
    QImage enlarged =
        factor == 1 ? picture
                    : picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    enlarged.setDotsPerMeterX(dotsPerMeter);
    enlarged.setDotsPerMeterY(dotsPerMeter);
    return enlarged;
}

std::optional<PictureFormat> PictureFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return PictureFormat::Png;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return PictureFormat::Svg;
    return std::nullopt;
}

std::optional<QByteArray> PictureBytes(const QImage& picture, PictureFormat format, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Png) {
        if (!picture.save(&buffer, "PNG"))
            return std::nullopt;
        return bytes;
    }
    // The drawing is made of single pixels, as on the screen: the SVG holds it as that image at
    // its size, so it shows exactly what the window showed at any zoom of a viewer.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.size());
    // Undoes the conversion of PictureAtDpi: 300 dpi was stored as 11811 dots per metre, which
    // rounds back to 300.
    svg.setResolution(int(std::lround(picture.dotsPerMeterX() * 0.0254)));
    svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Miravel"));
    QPainter painter;
    if (!painter.begin(&svg))
        return std::nullopt;
    painter.drawImage(0, 0, picture);
    // The generator finishes the document when painting ends, so the bytes are complete only after
    // this.
    painter.end();
    return bytes;
}
