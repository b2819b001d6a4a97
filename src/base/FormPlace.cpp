/*
 * Converts between window coordinates and positions stored as thousandths of the free space, and
 * works out corners from edge codes and first sizes. InitFormPlace must fill a record before
 * RestoreFormPlace reads it; SaveFormPlace then rewrites it from the window's current rectangle.
 * The caller owns the record, and nothing is kept here.
 */
#include "base/FormPlace.h"

#include <algorithm>
#include <cmath>

namespace {
int PlaceAlong(int code, int screen, int usable, int size)
{
    if (code < 0) return screen - usable; // just past a strip (a task bar) on the left or top
    if (code > 0) return usable - size;
    return (usable - size) / 2;
}
} // namespace

QPoint PlaceForm(const QSize& window, int horizontal, int vertical, const UsableArea& area)
{
    return {PlaceAlong(horizontal, area.screenWidth, area.width, window.width()),
            PlaceAlong(vertical, area.screenHeight, area.height, window.height())};
}

void InitFormPlace(FormPlace& place, const QSize& designSize, int vPos, int hPos)
{
    // Later calls leave a saved place alone.
    if (place.Width != 0) return;
    place.Width = qint16(designSize.width());
    place.Height = qint16(designSize.height());
    place.VPos = qint16(vPos);
    place.HPos = qint16(hPos);
}

QRect RestoreFormPlace(const FormPlace& place, const UsableArea& area)
{
    // With 400 free and VPos 250, top is 400 * 250 / 1000 = 100.
    const qint32 top = (qint32(area.height - place.Height) * place.VPos) / 1000;
    const qint32 left = (qint32(place.HPos) * (area.width - place.Width)) / 1000;
    return QRect(left, top, place.Width, place.Height);
}

void SaveFormPlace(const QRect& window, FormPlace& place, const UsableArea& area)
{
    // A window that leaves no free height keeps its old VPos, which also avoids dividing by zero.
    // Clamping before the cast stops a far-off position from wrapping round in 16 bits.
    if (window.height() < area.height)
        place.VPos = qint16(std::clamp(qint32(window.top()) * 1000 / (area.height - window.height()), -32768, 32767));
    if (window.width() < area.width)
        place.HPos = qint16(std::clamp(qint32(window.left()) * 1000 / (area.width - window.width()), -32768, 32767));
    place.Height = qint16(window.height());
    place.Width = qint16(window.width());
    place.VPos = std::clamp<qint16>(place.VPos, 0, 1000);
    place.HPos = std::clamp<qint16>(place.HPos, 0, 1000);
}

QSize FairShareOf(const QSize& designSize, const UsableArea& area)
{
    constexpr double kShare = 0.6;
    if (designSize.isEmpty()) return designSize;
    // A 400 x 300 design in 1920 x 1080 gets min(2.88, 2.16) = 2.16, so 864 x 648.
    const double scale = std::max(
        1.0, std::min(kShare * area.width / designSize.width(), kShare * area.height / designSize.height()));
    return {int(std::lround(designSize.width() * scale)), int(std::lround(designSize.height() * scale))};
}
