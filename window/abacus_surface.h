#pragma once

#include "abacus.h"
#include "abacus_board.h"
#include "bead_history.h"
#include "pictures.h"
#include "practice.h"
#include "practice_board.h"
#include "scene.h"

#include <QObject>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>

class AbacusAnnouncer;
class PaintBox;
class QKeyEvent;
class QPainter;

// The abacus on a window's drawing surface, as one thing: the scene drawn
// there, a press or a key on it moving beads, the keyboard's rod, the bead
// moves for undo and redo, the marks that practice puts on it, and what a
// screen reader is told of it. It draws only what a change changed, where
// the surface shows the state before it. Accessibility and practice reach
// the abacus here; the window's own controls stay the window's.
class AbacusSurface : public QObject, public AbacusBoard, public PracticeBoard {
    Q_OBJECT
public:
    // `panel` is what shows above the scene where it moves down.
    AbacusSurface(PaintBox &surface, const QWidget &panel);
    ~AbacusSurface() override;

    // The surface of a window, where it has one.
    static AbacusSurface *of(const QWidget *surface);

    int currentRod() const override { return cursorRod_; }
    bool abacusFocused() const override;
    bool markedWrong(int rod) const override;
    QRect rodRect(int rod) const override;
    bool markedStep(int rod) const override;
    bool numberSecret() const override { return readingTask_; }
    QString stepText() const override { return stepText_; }
    bool layWorth(int rod, int worth) override;

    TAbacusKind kind() const override { return Kind; }
    void showNumber(std::int64_t number) override;
    void showDigitRow(bool shown) override;
    void markWrong(const RodFlags &wrong) override;
    void markNotYet(const RodFlags &notYet) override;
    bool markedNotYet(int rod) const override;
    void markStep(const RodFlags &step) override;
    void takeKeyboard(int rod = 0) override;
    int abacusRightOnScreen() const override;
    void setReadingTask(bool reading) override;
    void keepQuiet(bool quiet) override;
    void holdBeads(bool held) override;
    void pressBead(int rod, int y) override;
    void setStepText(const QString &text) override;

    // Full screen: the scene as large as the room given allows, centred in
    // it, the room in the surface's pixels; none: the scene as in the window.
    void setWallRoom(const std::optional<QRect> &room);
    // Where the scene lies on the surface now.
    ScenePlace place() const;
    // The banner that says how to leave full screen, over the digit row;
    // drawn with the next paint, or left to the whole redraw that comes
    // with the window's change of size. A frame drawn at once, as the
    // window is made full screen or given back, at the size it leaves, can
    // keep a Wayland compositor from showing the next one.
    void showWallHint(bool shown, bool drawn = true);
    bool wallHintShown() const { return wallHint_; }

    // The beads for the kind now chosen; the keyboard's rod leaves the
    // schoty's quarter wire for the next rod toward the units.
    void applyKind();
    // Lays a number anew: a new history of bead moves, the scene redrawn.
    void layNumber(std::int64_t number);
    // A press at a point of the surface; a key on it, accepted where taken.
    void press(int x, int y);
    void key(QKeyEvent *event);
    void undo();
    void redo();
    // The mark of the keyboard's rod comes and goes with the keyboard.
    void focusChanged();
    void paint(QPainter &painter, const QRegion &area);
    // After a handler that stopped halfway: the next change draws it all.
    void markAllStale();
    // Tells a screen reader what changed since it was last told.
    void announce();

signals:
    // A move of the user's changed the rods: a press or bead key, undo or
    // redo, or a digit laid whole.
    void beadsMoved(MoveKind kind);
    // A move of the pupil's did not reach the beads, which practice holds
    // while it shows a step.
    void movesHeld();
    void digitRowShown(bool shown);

private:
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
    // Whether the pupil's moves reach the beads now.
    bool beadsFree() const { return !readingTask_ && (!held_ || practicePress_); }
    // Whether the pupil's moves reach the beads now; where practice holds
    // them, it is told.
    bool movesFree();
    void pressAt(int rod, int y);
    void redrawChange(const AbacusRods &before, const DigitLabels &row);
    void moveCursor(int rod);
    // Marks the rods given, where they differ from the rods marked so far.
    void mark(RodFlags SceneMarks::*marks, const RodFlags &rods);
    int nextCountingRod(int rod, int step) const;

    PaintBox &surface_;
    const QWidget &panel_;
    // The hidden pictures and the two picture slots the drawing takes beads from.
    AbacusPictures pictures_ = AbacusPictures::load();
    Picture texture_ = TextureTiles(pictures_.I5);
    PictureSlot I4;
    PictureSlot I3;
    std::unique_ptr<AbacusAnnouncer> announcer_;
    // The rod the keyboard moves beads on, and the bead moves since a
    // number was last laid.
    int cursorRod_ = RodCount;
    BeadHistory history_;
    // What practice shows on the board (the digit row or not, wrong rods),
    // and whether the rods hold a number to be read.
    SceneMarks practiceMarks_;
    bool readingTask_ = false;
    bool quiet_ = false; // nothing told to a screen reader
    // Whether practice holds the beads, showing a step; the step in words.
    bool held_ = false;
    bool practicePress_ = false; // the press being made is practice's own
    QString stepText_;
    // The part of the surface that may not show the current state: all of it
    // until a paint has reached the exposed window, and every area whose
    // redraw has not yet reached it. The place is the scene's in the last
    // paint. While nothing is stale, a press redraws only what it changes.
    QRegion stale_;
    std::optional<ScenePlace> drawnPlace_;
    // Full screen's room for the scene, in the surface's pixels.
    std::optional<QRect> wallRoom_;
    bool wallHint_ = false;
};
