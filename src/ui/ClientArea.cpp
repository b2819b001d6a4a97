/*
 * Draws the surface's image unscaled from the top-left corner, with no background erased beneath
 * it, and signals each new size.
 */
#include "ui/ClientArea.h"

#include "plot/PlotSurface.h"

#include <QPainter>
#include <QResizeEvent>

ClientArea::ClientArea(const PlotSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.image());
}

void ClientArea::resizeEvent(QResizeEvent* event) { emit resized(event->size()); }
