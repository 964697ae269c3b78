#pragma once

#include "animation_timer.h"
#include "practice_board.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class Form24;
}
class AbacusSurface;
class Announcement;
class PracticeWindow;
class QKeyEvent;
class QPainter;
class QShortcut;
class WindowFrameWatch;

// The program's one window: the abacus drawn above, the bar with the kind
// buttons, the practice button, the number field and the animation button
// below. The abacus on its surface is an AbacusSurface; the window handles
// its controls and hands the surface's events to it.
class TForm24 : public QWidget, public PracticeForm {
    Q_OBJECT
public:
    explicit TForm24(QWidget *parent = nullptr);
    ~TForm24() override;

    // The rod the keyboard moves beads on.
    int currentRod() const;

    void lockControls(bool locked) override;
    void layFieldNumber() override;
    int barTopOnScreen() const override;
    QRect outerGeometry() const override;

    // Whether the window shows the abacus full screen, for a class.
    bool onWall() const { return wall_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void addKeys();
    void centreOnScreen();
    void standOnRemainingScreen();
    void fixToFormSize();
    void takeFrame(const QMargins &frame);
    std::optional<QMargins> logicalFrame() const;
    // Tafelbild follows the window's full screen, whoever asks for it: F11
    // and Esc, or the window manager (its key, a pager, wmctrl), which has
    // already made the window full screen or normal.
    void enterWall(bool asked = true);
    void leaveWall(bool asked = true);
    void takeFormBack();
    void keepFixedSize();
    void layOutParts(QSize size);
    void makeRoomOnWall();
    void placePractice();
    template <typename Handler> void run(Handler &&handler);
    template <typename Handler> void handle(Handler &&handler);

    // Event handlers; each one that changes the state redraws before it returns.
    void FormShow();
    void R8Click();
    void E7C();
    void PB4MD(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PB4KD(QKeyEvent *event);
    void PB4FocusChange();
    void PB4Paint(QPainter &painter, const QRegion &area);
    void UndoBeads();
    void RedoBeads();
    void PracticeKey();
    void PracticeClick();
    void WallKey();
    void TsC();
    void Timer1Timer();

    std::unique_ptr<Ui::Form24> ui;
    AbacusSurface *surface_ = nullptr; // the drawing surface's, which owns it
    AnimationTimer Timer1{this};
    bool shown_ = false;
    // The window manager's frame around the window, once it is told, in
    // the screen's pixels.
    WindowFrameWatch *frameWatch_ = nullptr; // the window's, which owns it
    std::optional<QMargins> frame_;
    // The practice window, once opened.
    std::unique_ptr<PracticeWindow> practice_;
    // Full screen: whether the window shows it, where the window was
    // before, and how far the bar's controls have moved along the bar.
    QSize formSize_;
    bool wall_ = false;
    bool takingSizeBack_ = false; // left full screen, waiting for the compositor to confirm it
    QRect beforeWall_;
    int barShift_ = 0;
    QShortcut *leaveWall_ = nullptr;
    // Entering full screen, how to leave it: on the wall for a while, and
    // to a screen reader.
    QTimer wallHint_;
    Announcement *announcement_ = nullptr;
};
