#include "ui/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QRect AvailableGeometry(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame and caption a shown window has around its client area (nothing before the first show).
QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}
} // namespace

UsableArea UsableAreaOf(const QWidget* window)
{
    const QRect avail = AvailableGeometry(window);
    // Positions are taken within the usable area, so a strip left or above it is already past.
    return {avail.width(), avail.height(), avail.width(), avail.height()};
}

void PlaceWindow(QWidget* window, int horizontal, int vertical)
{
    const QPoint origin = AvailableGeometry(window).topLeft();
    window->move(origin + PlaceForm(window->frameGeometry().size(), horizontal, vertical, UsableAreaOf(window)));
}

void RestoreWindowPlace(const FormPlace& place, QWidget* window)
{
    const QRect outer = RestoreFormPlace(place, UsableAreaOf(window));
    window->resize(outer.size() - FrameExtra(window));
    window->move(AvailableGeometry(window).topLeft() + outer.topLeft());
}

void SaveWindowPlace(const QWidget* window, FormPlace& place)
{
    const QRect outer = window->frameGeometry().translated(-AvailableGeometry(window).topLeft());
    SaveFormPlace(outer, place, UsableAreaOf(window));
}
