#include "read_exercise.h"

#include "practice_board.h"

#include <QFormLayout>
#include <QWidget>

QWidget *ReadExercise::settingsPage()
{
    if (!page_)
        addSettings(newPage(page_));
    return page_;
}

void ReadExercise::addSettings(QFormLayout &settings)
{
    addDigits(settings);
}

QString ReadExercise::sentence() const
{
    return QStringLiteral("Lies die Zahl auf dem Abakus ab.");
}

// The number stands on the rods, which hold it for the pupil to read.
void ReadExercise::open(const PracticeRound &round, const QString &of)
{
    PracticeBoard &board = host_.board();
    board.setReadingTask(true);
    board.showDigitRow(false);
    board.showNumber(round.number());
    host_.showTask(of + sentence(), {}, ExerciseHost::Work::Typed);
}

// The task's number stands on the rods again, the digit row with it; the
// rods whose digit the answer got wrong are marked.
void ReadExercise::check(const PracticeRound *round, const QString &answer)
{
    if (answer.isEmpty()) {
        host_.tell(QStringLiteral("Bitte gib eine Zahl ein."), false);
        return;
    }
    stop();
    const std::string typed = answer.toStdString();
    const std::int64_t number = round->number();
    const bool right = AnswerIsRight(number, typed);
    PracticeBoard &board = host_.board();
    board.showNumber(number);
    board.markWrong(right ? RodFlags{} : WrongDigits(board.kind(), number, typed));
    board.setReadingTask(false);
    host_.taskDone(right, Verdict(right));
}
