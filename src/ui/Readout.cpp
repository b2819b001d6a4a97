/*
 * Fixes the label's look at construction and turns a double-click into a signal, which its owner
 * can connect to directly.
 */
#include "ui/Readout.h"

#include <QMouseEvent>

Readout::Readout(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Readout::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    event->accept();
}
