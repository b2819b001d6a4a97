/*
 * Paints the main window's ready-made surface and forwards key, mouse and focus events to it,
 * keeping no view state of its own. Handlers test window_ first, because detach() clears it before
 * the children are torn down.
 */
#include "ui/XasViewWidget.h"

#include "ui/RawXAS.h"

#include <QKeyEvent>
#include <QPainter>

XasViewWidget::XasViewWidget(RawXAS* window, QWidget* parent) : QWidget(parent), window_(window)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background, so pixels that paintEvent leaves uncovered keep their
    // old content.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XasViewWidget::paintEvent(QPaintEvent*)
{
    if (!window_) return;
    const PlotSurface& surface = window_->viewSurface();
    const int b = surface.Border();
    QPainter painter(this);
    if (b > 0) {
        painter.setPen(palette().color(QPalette::Dark));
        // The outline reaches one pixel beyond the given size, hence the -1.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    painter.drawImage(b, b, surface.image());
}

void XasViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (window_) window_->XAS_KeyDown(event->key(), event->modifiers());
    event->accept();
}

void XasViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (window_) window_->XAS_MouseDown(event->position().toPoint());
    event->accept();
}

namespace {
// A menu opened over the view, by the mouse or from the keyboard, only borrows the keys: the
// view keeps the focus, and the cross its colour.
bool MenuBorrowsKeys(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
}
} // namespace

void XasViewWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (window_ && !MenuBorrowsKeys(event)) window_->XAS_GotFocus();
}

void XasViewWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (window_ && !MenuBorrowsKeys(event)) window_->XAS_LostFocus();
}

bool XasViewWidget::focusNextPrevChild(bool)
{
    // Returning false makes Qt deliver Tab to keyPressEvent.
    return false;
}
