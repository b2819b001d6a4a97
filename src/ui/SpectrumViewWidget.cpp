/*
 * Shows the main window's plot image and hands keys, presses and focus changes to that window,
 * keeping no plot state of its own. Without a window it paints nothing and handles no input.
 */
#include "ui/SpectrumViewWidget.h"

#include "ui/RawXAS.h"

#include <QKeyEvent>
#include <QPainter>

SpectrumViewWidget::SpectrumViewWidget(RawXAS* window, QWidget* parent) : QWidget(parent), window_(window)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpectrumViewWidget::paintEvent(QPaintEvent*)
{
    if (!window_) return;
    const PlotSurface& surface = window_->viewSurface();
    const int b = surface.Border();
    QPainter painter(this);
    if (b > 0) {
        painter.setPen(palette().color(QPalette::Dark));
        // The outline reaches one pixel past the given size: at width 100, drawing 99 ends on
        // column 99, the last one.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    painter.drawImage(b, b, surface.image());
}

void SpectrumViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (window_) window_->XAS_KeyDown(event->key(), event->modifiers());
    event->accept();
}

void SpectrumViewWidget::mousePressEvent(QMouseEvent* event)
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

void SpectrumViewWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (window_ && !MenuBorrowsKeys(event)) window_->XAS_GotFocus();
}

void SpectrumViewWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (window_ && !MenuBorrowsKeys(event)) window_->XAS_LostFocus();
}

bool SpectrumViewWidget::focusNextPrevChild(bool)
{
    // Refusing the focus move makes Qt deliver Tab and Shift+Tab to keyPressEvent like other keys.
    return false;
}
