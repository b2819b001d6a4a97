#include "ui/ClientArea.h"

#include "ui/RawXAS.h"

#include <QPainter>
#include <QResizeEvent>

ClientArea::ClientArea(RawXAS* window) : QWidget(window), window_(window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent*)
{
    if (!window_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, window_->parentSurface().image());
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    if (window_) window_->ClientResized(event->size());
}
