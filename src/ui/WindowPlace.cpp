#include "ui/WindowPlace.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace {
QRect AvailableGeometry(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Frames seen so far, by window flags: windows of one kind get one frame from the desktop.
QHash<int, QSize>& SeenFrames()
{
    static QHash<int, QSize> frames;
    return frames;
}
} // namespace

UsableArea UsableAreaOf(const QWidget* window)
{
    const QRect avail = AvailableGeometry(window);
    // Positions are taken within the usable area, so a strip left or above it is already past.
    return {avail.width(), avail.height(), avail.width(), avail.height()};
}

QSize FrameExtraOf(QWidget* window)
{
    // Platforms that know the frame of a window before it is shown tell it once the window exists.
    if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created)) (void)window->winId();
    const QSize measured = window->frameGeometry().size() - window->size();
    const int kind = int(window->windowFlags());
    if (measured != QSize(0, 0)) {
        SeenFrames().insert(kind, measured);
        return measured;
    }
    return SeenFrames().value(kind, QSize(0, 0));
}

QSize OuterSizeOf(QWidget* window)
{
    return window->size() + FrameExtraOf(window);
}

void PlaceWindow(QWidget* window, int horizontal, int vertical)
{
    const QPoint origin = AvailableGeometry(window).topLeft();
    window->move(origin + PlaceForm(OuterSizeOf(window), horizontal, vertical, UsableAreaOf(window)));
}

void RestoreWindowPlace(const FormPlace& place, QWidget* window)
{
    const QRect outer = RestoreFormPlace(place, UsableAreaOf(window));
    window->resize(outer.size() - FrameExtraOf(window));
    window->move(AvailableGeometry(window).topLeft() + outer.topLeft());
}

void SaveWindowPlace(QWidget* window, FormPlace& place)
{
    // pos() is the top-left corner of the frame.
    const QRect outer(window->pos() - AvailableGeometry(window).topLeft(), OuterSizeOf(window));
    SaveFormPlace(outer, place, UsableAreaOf(window));
}
