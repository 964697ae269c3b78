#pragma once

#include <QString>
#include <QWidget>

// What Blitzrechnen shows large in the practice window: "Achtung …", a
// number of the chain or its sign, or nothing. It is painted, not a label's
// text: a screen reader learns nothing of it, so that it never speaks over
// the chain. The text is as large as the widget allows; the widget is as
// tall as a few lines of its font, which Tafelbild grows.
class ChainFigure : public QWidget {
    Q_OBJECT
public:
    explicit ChainFigure(QWidget *parent = nullptr);

    // Drawn at once; nothing else of the window is.
    void show(const QString &text);
    QString text() const { return text_; }
    // The widest text of the numbers to come, which sets their size.
    void fitTo(const QString &widest);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_, widest_;
};
