#pragma once

#include <QPainter>
#include <QWidget>

// A plain drawing surface that hands its painting, with the area to paint,
// and every mouse button press to its owner. Each press of a double click is
// a press of its own.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget *parent = nullptr);

signals:
    void paint(QPainter &painter, const QRegion &area);
    // After a paint that reached the exposed window: the area now shows
    // what was painted.
    void shownOnScreen(const QRegion &area);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool paintsOnScreen(const QPainter &painter) const;
};
