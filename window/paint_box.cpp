#include "paint_box.h"

#include <QMouseEvent>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    emit paint(painter);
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
