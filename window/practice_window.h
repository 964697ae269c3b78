#pragma once

#include "arithmetic_tasks.h"
#include "practice.h"
#include "practice_place.h"
#include "step_guide.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class Announcement;
class PracticeBoard;
class PracticeForm;
class WindowFrameWatch;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Abakus – Üben": a tool window beside the abacus window, whose abacus is
// the board. It is a window of its own, kept above the board's window: the
// board window's keys do not reach into it. Alt+Ü hides it, Alt+P gives
// the abacus the keyboard. A round is ten tasks of one exercise: read the
// number off the beads with the digits hidden, the same with the beads
// shown only for a moment, or set a number given in digits; each is
// checked, the wrong rods marked on the board, and the score kept. Hiding
// the window keeps the round; nothing but the pupil's moving on ends it.
class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    // The numbers come from one generator, seeded as given.
    PracticeWindow(QWidget &boardWindow, PracticeBoard &board, PracticeForm &form,
                   std::uint64_t seed);
    ~PracticeWindow() override;

    // The board's kind has changed; the digits follow what it holds.
    void kindApplied();
    // The user moved beads on the board, by a press or a bead key, undo or
    // redo, or laid a digit whole.
    void beadsMoved(MoveKind kind);
    // A move of the pupil's did not reach the beads, which practice holds.
    void movesHeld();
    // Beside the board's window, no bead, rod or digit of its abacus covered.
    void placeBesideBoard();
    // Full screen: at the screen's right edge, in the room the board's
    // abacus leaves at the scale given, the texts of the task, the step and
    // the feedback grown by it for a class to read; none: beside the
    // board's window again, with texts of the usual size.
    void setWallScale(std::optional<qreal> scale);
    bool taskOpen() const;

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QMargins frame() const;
    void watchFrame();
    void layOut(bool narrow, int width);
    PracticeNeeds needs();
    // Where the window stands beside the board's window, and how laid out.
    struct Beside {
        QRect geometry;
        bool narrow = false;
    };
    void standBeside(const Beside &beside);
    void putAt(const QRect &inner);
    void holdPlace();
    void place();
    void placeOnWall(qreal scale);
    void growTexts(qreal scale);
    int heightFor(int width) const;
    void keepRoomForContents();
    void connectHandlers();
    Exercise exercise() const;
    int showingMilliseconds() const;
    bool readingTaskOpen() const;
    bool sumOpen() const;
    bool digitRowWanted() const;
    PlaceOrder order() const;

    void SettingsChange();
    void NextClick();
    void EndRoundClick();
    void CheckClick();
    void DigitsShownClick();
    void FlashTimeout();
    void ShowClick();
    void OwnTaskEnter();
    void StepChange();
    // `why` stands before "Richtig!" where nothing was to be done.
    void SumDone(const QString &why = {});

    void openTask();
    bool startSums();
    void openSum(const ArithmeticTask &task, const QString &of);
    void endOwnTask();
    void moveOn(const QString &told);
    void checkAnswer();
    void checkRods();
    void tell(bool right, const QString &more = {});
    void finishRound();
    void endRound();
    QString finalScore() const;
    QString rightWord() const;
    void giveBoardBack();
    void showIdle();
    void showScore();

    QWidget &boardWindow_;
    PracticeBoard &board_;
    PracticeForm &form_;
    PracticeNumbers numbers_;
    ArithmeticTasks sums_;
    std::optional<PracticeRound> round_;
    // Of a round of sums: its tasks, and the settings it began with.
    std::vector<ArithmeticTask> roundSums_;
    Operations roundOperations_ = Operations::Plus;
    TenCrossing roundCrossing_ = TenCrossing::Mixed;
    PlaceOrder roundOrder_ = PlaceOrder::UnitsFirst;
    // Whether a teacher's own sum runs, outside any round.
    bool ownTask_ = false;
    // Whether the user chose the order, which then stays for every kind.
    bool orderChosen_ = false;
    // The order the teacher's own sum is worked in.
    PlaceOrder ownOrder_ = PlaceOrder::UnitsFirst;
    // Whether the pupil was told to wait while "Zeigen" shows a step.
    bool waitTold_ = false;
    // Whether the feedback tells of rods outside the step.
    bool outsideTold_ = false;
    QString stepTold_;
    // The sum in words to be spoken: "Eigene Aufgabe: Rechne 7 + 5."
    QString sumSpoken_;
    StepGuide guide_;
    // Of a task of setting: where the rods started, and the moves since.
    AbacusRods start_;
    MoveTally moves_;
    QTimer flash_{this};
    QElapsedTimer taken_;

    WindowFrameWatch *frameWatch_ = nullptr;
    std::optional<QMargins> frame_; // in the screen's pixels, as told
    // The abacus's scale in full screen, while the board's window is, and
    // where the window stood before.
    std::optional<qreal> wallScale_;
    std::optional<Beside> besideBefore_;
    bool narrow_ = false;
    // Where the window was last put, when, and how often put back there
    // since.
    std::optional<QRect> placed_;
    QElapsedTimer placedAt_;
    int corrections_ = 0;

    QBoxLayout *choices_ = nullptr, *answerRow_ = nullptr, *buttons_ = nullptr;
    QFormLayout *settings_ = nullptr;
    QRadioButton *read_ = nullptr, *flashRead_ = nullptr, *set_ = nullptr, *sum_ = nullptr;
    QSpinBox *digits_ = nullptr;
    QComboBox *showing_ = nullptr;
    QCheckBox *digitsShown_ = nullptr;
    QComboBox *operations_ = nullptr, *crossing_ = nullptr, *order_ = nullptr;
    QLineEdit *ownTaskField_ = nullptr;
    QLabel *task_ = nullptr, *step_ = nullptr;
    QLineEdit *answer_ = nullptr;
    QPushButton *check_ = nullptr, *show_ = nullptr, *next_ = nullptr, *endRound_ = nullptr;
    Announcement *announcement_ = nullptr;
    QLabel *feedback_ = nullptr, *movesText_ = nullptr, *score_ = nullptr, *note_ = nullptr;
};

// The seed for practice's numbers: ABAKUS_PRACTICE_SEED where it is set to
// a whole number, which tests use to know the tasks; else one at random.
std::uint64_t PracticeSeed();
