#include "ui/WindowPlace.h"

#include <QEvent>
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
// A window placed before the desktop framed it (the first of its kind) got its whole record as
// its client size, and its frame then reaches past the place recorded: past the screen's
// bottom for a window kept at the bottom. Once the frame is there, the window is placed again
// from the same record, with the frame taken off.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QRect& outer) : QObject(window), window_(window), outer_(outer)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint: break;  // a desktop may tell the frame only once the window is drawn
        case QEvent::Hide: Done(); return false;
        default: return false;
        }
        const QSize frame = window_->frameGeometry().size() - window_->size();
        if (frame == QSize(0, 0)) return false;
        Done();
        SeenFrames().insert(int(window_->windowFlags()), frame);
        window_->resize(outer_.size() - frame);
        window_->move(outer_.topLeft());
        return false;
    }

private:
    void Done()
    {
        window_->removeEventFilter(this);
        deleteLater();
    }
    QWidget* window_;
    QRect outer_;  // on the screen, frame included
};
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
    const QSize frame = FrameExtraOf(window);
    window->resize(outer.size() - frame);
    window->move(AvailableGeometry(window).topLeft() + outer.topLeft());
    if (frame == QSize(0, 0) && !window->isVisible())
        new FrameWatch(window, outer.translated(AvailableGeometry(window).topLeft()));
}

void SaveWindowPlace(QWidget* window, FormPlace& place)
{
    // pos() is the top-left corner of the frame.
    const QRect outer(window->pos() - AvailableGeometry(window).topLeft(), OuterSizeOf(window));
    SaveFormPlace(outer, place, UsableAreaOf(window));
}
