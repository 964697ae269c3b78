/*
 * Asks for a number to be set on the beads and judges the result. `open` clears the rods and
 * starts a fresh tally, `beadsMoved` adds to it while the pupil works, and `check` compares the
 * rods with the round's number and reports the outcome with the tally.
 */
#include "set_exercise.h"

#include "practice_board.h"
#include "practice_texts.h"

#include <QFormLayout>
#include <QWidget>

QWidget *SetExercise::settingsPage()
{
    if (!page_)
        addDigits(newPage(page_));
    return page_;
}

// The order matters: the rods go to 0 before `start_` records them, and the tally is emptied after
// that, so it holds only what follows.
void SetExercise::open(const PracticeRound &round, const QString &of)
{
    PracticeBoard &board = host_.board();
    board.showDigitRow(false);
    board.showNumber(0);
    start_ = AbacusRods::now();
    moves_ = {};
    const std::int64_t number = round.number();
    // The first text groups the digits and keeps "ein" on the number's line with a no-break space;
    // the second gives the number plain.
    host_.showTask(of + QStringLiteral("Stelle %1\u00A0ein.").arg(GroupedNumber(number)),
                   of + QStringLiteral("Stelle %1 ein.").arg(number),
                   ExerciseHost::Work::OnTheBoard);
}

// Presses and bead keys are measured against the fewest presses; digits
// laid whole are counted apart, beyond any comparison.
void SetExercise::check(const PracticeRound *round, const QString &)
{
    PracticeBoard &board = host_.board();
    const std::int64_t number = round->number();
    // The number is right when no rod is flagged, and marking the empty set then leaves no rod
    // marked as wrong.
    const RodFlags wrong = WrongRods(board.kind(), number, AbacusRods::now());
    const bool right = wrong == RodFlags{};
    board.markWrong(wrong);
    const QString moves = Counted(moves_.beadMoves, "Zug", "Züge");
    const auto fewest = FewestPresses(board.kind(), start_, number);
    // In the Verlauf, a digit laid whole counts as a move.
    const TaskTally tally{false, moves_.beadMoves + moves_.digitsLaid, fewest};
    // With 3 bead moves and 2 digits laid, the sentence names both counts while the tally holds 5;
    // the fewest presses are left out of the sentence. With no digit laid, they are named, or a
    // dash where there is no such count.
    if (moves_.digitsLaid > 0) {
        host_.taskDone(right, Verdict(right),
                       QStringLiteral("Du hast %1 mit den Perlen gemacht und %2 direkt gelegt.")
                           .arg(moves, Counted(moves_.digitsLaid, "Ziffer", "Ziffern")),
                       tally);
        return;
    }
    host_.taskDone(right, Verdict(right),
                   QStringLiteral("Du hast %1 gebraucht; mit Klicks auf die Perlen ginge es in %2.")
                       .arg(moves, fewest ? QString::number(*fewest) : QStringLiteral("–")),
                   tally);
}
