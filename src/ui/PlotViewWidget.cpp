#include "ui/PlotViewWidget.h"

#include "plot/PlotSurface.h"

#include <QKeyEvent>
#include <QPainter>

PlotViewWidget::PlotViewWidget(const PlotSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotViewWidget::paintEvent(QPaintEvent*)
{
    const int b = surface_.Border();
    QPainter painter(this);
    if (b > 0) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    painter.drawImage(b, b, surface_.image());
}

void PlotViewWidget::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event->key(), event->modifiers());
    event->accept();
}

void PlotViewWidget::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->position().toPoint());
    event->accept();
}

namespace {
// A menu opened over the view, by the mouse or from the keyboard, only borrows the keys: the
// view keeps the focus, and the cross its colour.
bool MenuBorrowsKeys(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
}
}  // namespace

void PlotViewWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!MenuBorrowsKeys(event)) emit focusGained();
}

void PlotViewWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!MenuBorrowsKeys(event)) emit focusLost();
}

bool PlotViewWidget::focusNextPrevChild(bool) { return false; }
