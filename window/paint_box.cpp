#include "paint_box.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QWindow>
#include <QtMath>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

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

// On a screen of a fractional pixel ratio a press may fall between two 1x
// pixels: it is taken in the pixel that holds it, as a press at ratio 1. Qt
// 6.4 rounds the point it hands to a widget, so it is read from the window.
void PaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->scenePosition() - QPointF(mapTo(window(), QPoint()));
    emit mouseDown(event->button(), event->modifiers(), qFloor(point.x()), qFloor(point.y()));
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void PaintBox::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    emit keyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void PaintBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit focusChanged(true);
}

void PaintBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    emit focusChanged(false);
}
