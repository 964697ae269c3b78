#include "paint_box.h"

#include <QMouseEvent>
#include <QPaintEvent>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    emit paint(painter, event->region());
}

void PaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), point.x(), point.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
