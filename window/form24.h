#pragma once

#include "abacus.h"
#include "animation_timer.h"
#include "pictures.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class Form24;
}

// The program's one window: the abacus drawn above, the bar with the kind
// buttons, the number field and the animation button below.
class TForm24 : public QWidget {
    Q_OBJECT
public:
    explicit TForm24(QWidget *parent = nullptr);
    ~TForm24() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectHandlers();
    void addKeys();
    void announce();
    void centreOnScreen();
    void takeFrame(const QMargins &frame);
    template <typename Handler> void run(Handler &&handler);
    template <typename Handler> void handle(Handler &&handler);
    void redraw();
    void redraw(const QRegion &area);
    QRegion changedArea(const Rods &column, const Rods &upper, const DigitLabels &row) const;

    // Event handlers; each one that changes the state redraws before it returns.
    void FormShow();
    void R8Click();
    void E7C();
    void PB4MD(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PB4Paint(QPainter &painter, const QRegion &area);
    void TsC();
    void Timer1Timer();

    std::unique_ptr<Ui::Form24> ui;
    // The hidden pictures and the two picture slots the drawing takes beads from.
    AbacusPictures pictures_ = AbacusPictures::load();
    Picture texture_ = TextureTiles(pictures_.I5);
    PictureSlot I4;
    PictureSlot I3;
    AnimationTimer Timer1{this};
    bool shown_ = false;
    // The window manager's frame around the window, once it is told, and
    // whether the window has been placed with the frame it has on screen.
    std::optional<QMargins> frame_;
    bool framePlaced_ = false;
    // What assistive technology was last told of the abacus.
    QString announcedName_, announcedValue_;
    // The part of the surface that may not show the current state: all of it
    // until a paint has reached the exposed window, and every area whose
    // redraw has not yet reached it. The offset is the image's in the last
    // paint. While nothing is stale, a press redraws only what it changes.
    QRegion stale_;
    int drawnOffset_ = 0;
};
