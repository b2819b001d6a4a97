/*
 * Paints the toolbar icons in code, so no image files are needed. Each picture function passes its
 * strokes to Draw, which supplies a transparent pixmap and an antialiasing painter and wraps the
 * result as an icon. Later shapes cover earlier ones, so the order of the calls matters.
 */
#include "ui/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace {
// The pictures use fixed coordinates for this size; another value would crop them or leave a
// margin, not scale them.
constexpr int kSize = 16;

QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // Painting has to end before the icon takes its copy of the pixmap.
    p.end();
    return QIcon(pixmap);
}
} // namespace

QIcon ExafsPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 160), 1.2));
        QPainterPath wave;
        for (int x = 0; x <= 30; ++x) {
            const double t = x / 30.0;
            // A decaying sine about y = 8, subtracted because y grows downwards, so the first
            // swing goes up: x = 3 gives t = 0.1 and y of about 2.8.
            const double y = 8 - 6.5 * std::exp(-2.2 * t) * std::sin(t * 17.0);
            if (x == 0) wave.moveTo(1, y); else wave.lineTo(1 + t * 14, y);
        }
        p.drawPath(wave);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
    });
}

QIcon QuitPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(160, 110, 60));
        // Half-pixel edges keep the 1-wide pen sharp: the left edge at 2.5 fills exactly column 2.
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(8, 8.5), 0.8, 0.8);
        p.setPen(QPen(QColor(200, 0, 0), 1.8));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 5.5), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 10.5), QPointF(15, 8));
    });
}

QIcon OpenPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 200, 90));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(QColor(250, 225, 120));
        // The front flap goes over the back of the folder and hides its lower part.
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
    });
}

QIcon SavePicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(40, 60, 140));
        p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 9, 9, 5.5));
        // Without this the small slot would get a black outline of its own.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 60, 140));
        p.drawRect(QRectF(9, 2.5, 2, 3));
    });
}
