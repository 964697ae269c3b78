#include "paint_box.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QWindow>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {}

void PaintBox::paintEvent(QPaintEvent *event)
{
    bool onScreen = false;
    {
        QPainter painter(this);
        emit paint(painter, event->region());
        onScreen = paintsOnScreen(painter);
    }
    if (onScreen)
        emit shownOnScreen(event->region());
}

// A paint goes into the window's back buffer, or elsewhere when the widget
// is grabbed or rendered into an image; and a window that is not exposed
// shows nothing of it.
bool PaintBox::paintsOnScreen(const QPainter &painter) const
{
    const QWidget *top = window();
    return top->windowHandle() && top->windowHandle()->isExposed() && top->backingStore() &&
           painter.paintEngine()->paintDevice() == top->backingStore()->paintDevice();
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
