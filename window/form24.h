#pragma once

#include "abacus.h"
#include "abacus_board.h"
#include "animation_timer.h"
#include "bead_history.h"
#include "pictures.h"
#include "practice_board.h"
#include "scene.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class Form24;
}
class AbacusAnnouncer;
class PracticeWindow;
class QKeyEvent;

// The program's one window: the abacus drawn above, the bar with the kind
// buttons, the number field and the animation button below. The abacus
// takes the keyboard too: one rod at a time, its beads moved by keys as by
// presses, and every bead move can be undone.
class TForm24 : public QWidget, public AbacusBoard, public PracticeBoard {
    Q_OBJECT
public:
    explicit TForm24(QWidget *parent = nullptr);
    ~TForm24() override;

    int currentRod() const override { return cursorRod_; }
    bool abacusFocused() const override;
    bool markedWrong(int rod) const override;
    bool numberSecret() const override { return readingTask_; }
    bool layWorth(int rod, int worth) override;

    TAbacusKind kind() const override { return Kind; }
    void lockControls(bool locked) override;
    void showNumber(std::int64_t number) override;
    void layFieldNumber() override;
    void showDigitRow(bool shown) override;
    void markWrong(const RodFlags &wrong) override;
    void takeKeyboard() override;
    int abacusRightOnScreen() const override;
    void setReadingTask(bool reading) override;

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
    QRegion rodArea(int rod) const;
    SceneMarks marks() const;
    // A change of the rods, drawn where it changed the picture; gives the
    // rods before it. A bead move of the user's is also recorded for undo.
    template <typename Change> AbacusRods changeRods(Change change, MoveKind kind);
    template <typename Move> void moveBeads(Move move, MoveKind kind = MoveKind::Beads);
    void redrawChange(const AbacusRods &before, const DigitLabels &row);
    void layNumber(std::int64_t number);
    void moveCursor(int rod);
    int nextCountingRod(int rod, int step) const;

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
    std::unique_ptr<AbacusAnnouncer> announcer_;
    // The rod the keyboard moves beads on, and the bead moves since a
    // number was last laid.
    int cursorRod_ = RodCount;
    BeadHistory history_;
    // What practice shows on the board (the digit row or not, wrong rods),
    // and its window once opened.
    SceneMarks practiceMarks_;
    bool readingTask_ = false;
    std::unique_ptr<PracticeWindow> practice_;
    // The part of the surface that may not show the current state: all of it
    // until a paint has reached the exposed window, and every area whose
    // redraw has not yet reached it. The offset is the image's in the last
    // paint. While nothing is stale, a press redraws only what it changes.
    QRegion stale_;
    int drawnOffset_ = 0;
};
