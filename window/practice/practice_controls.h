#pragma once

#include <QObject>

#include <cstddef>
#include <vector>

class Announcement;
class PracticeExercise;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The practice window's controls, made once into the window: the choice of
// exercise, each exercise's settings page, the teacher's box "Ziffern
// zeigen", the task with each exercise's own controls under it, the answer,
// the buttons and what the window tells. Only the chosen exercise's page
// and controls show; Tab goes down the window as it is seen.
struct PracticeControls {
    // A widget of an exercise's own controls with this property set grows
    // with the texts, as a label does.
    static constexpr const char *ReadFromAfar = "readFromAfar";

    PracticeControls(QWidget &window, const std::vector<PracticeExercise *> &exercises);

    void showExercise(std::size_t chosen);
    // One control beside another, or, narrow, one under another, the window
    // `width` wide.
    void layOut(bool narrow, int width);
    // The texts a class reads from afar grown by the scale: the task, the
    // feedback, and the exercise's own.
    void growTexts(qreal scale);

    // Whose rounds the Verlauf keeps, and the button that shows it.
    QLineEdit *name = nullptr;
    QPushButton *history = nullptr;
    std::vector<QRadioButton *> choices;
    std::vector<QWidget *> pages, workAreas; // a work area may be none
    QCheckBox *digitsShown = nullptr;
    QLabel *task = nullptr;
    QLineEdit *answer = nullptr;
    QPushButton *check = nullptr, *next = nullptr, *endRound = nullptr;
    QLabel *feedback = nullptr, *moves = nullptr, *score = nullptr, *note = nullptr;
    QLabel *historyNote = nullptr; // where the Verlauf cannot be written
    Announcement *announcement = nullptr;

private:
    QWidget *buildChoice(const std::vector<PracticeExercise *> &exercises);

    QWidget &window_;
    QBoxLayout *nameRow_ = nullptr, *choiceRow_ = nullptr, *answerRow_ = nullptr,
               *buttonRow_ = nullptr;
};

// Enter presses the button that has the keyboard, as in any dialog, on
// every button of the window; Qt's buttons take only Space outside dialogs.
class ButtonsTakeEnter : public QObject {
public:
    explicit ButtonsTakeEnter(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
