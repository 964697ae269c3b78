#pragma once

#include <QPainter>
#include <QWidget>

// A plain drawing surface that hands its painting, with the area to paint,
// every mouse button press, and the keys pressed on it to its owner. Each
// press of a double click is a press of its own. It takes the keyboard from
// Tab, not from a press.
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
    // A key pressed while the surface has the keyboard; the owner accepts
    // the keys it takes.
    void keyDown(QKeyEvent *event);
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool paintsOnScreen(const QPainter &painter) const;
};
