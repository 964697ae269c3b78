#include "step_guide.h"

#include "abacus.h"
#include "practice_board.h"
#include "practice_texts.h"

namespace {

constexpr int PressInterval = 500; // ms between two presses of a shown step

RodFlags RodsOf(const ArithmeticStep *step)
{
    RodFlags rods{};
    if (step)
        for (const RodChange &change : step->rods)
            rods[change.rod] = true;
    return rods;
}

} // namespace

StepGuide::StepGuide(PracticeBoard &board, QObject *parent) : QObject(parent), board_(board)
{
    shower_.setObjectName(QStringLiteral("Zeigen"));
    shower_.setInterval(PressInterval);
    connect(&shower_, &QTimer::timeout, this, &StepGuide::showNextPress);
}

void StepGuide::begin(const ArithmeticTask &task, PlaceOrder order)
{
    stopShowing();
    board_.showNumber(task.first);
    work_.emplace(board_.kind(), task, order, AbacusRods::now());
    helped_ = false;
    notYetMarked_ = false;
    markStep();
}

void StepGuide::end()
{
    stopShowing();
    work_.reset();
    release();
}

void StepGuide::release()
{
    board_.markStep({});
    board_.markWrong({});
    board_.markNotYet({});
    board_.setStepText({});
}

int StepGuide::firstRod() const
{
    return open() ? work_->step()->rods.front().rod : 0;
}

QString StepGuide::taskText(bool grouped) const
{
    if (!work_)
        return {};
    const ArithmeticTask &task = work_->task();
    const QChar sign = task.operation == Operation::Plus ? QChar('+') : QChar(0x2212);
    const auto written = [grouped](std::int64_t number) {
        return grouped ? GroupedNumber(number) : QString::number(number);
    };
    return QStringLiteral("Rechne %1 %2 %3.").arg(written(task.first), sign, written(task.second));
}

QString StepGuide::stepLine() const
{
    if (!open())
        return {};
    if (showing())
        return shownLine_;
    return QStringLiteral("Schritt %1 von %2: ").arg(work_->stepNumber()).arg(work_->stepCount()) +
           QString::fromStdString(StepSentence(*work_->step(), work_->task().operation));
}

QString StepGuide::outsideLine() const
{
    if (!open())
        return {};
    const StepCheck check = work_->check(AbacusRods::now());
    return QString::fromStdString(OutsideSentence(board_.kind(), check, work_->stepStart()));
}

// A step passed starts the next one afresh: its rods marked, nothing wrong
// yet. The task done, the board is left with its result.
void StepGuide::follow()
{
    if (!open())
        return;
    if (work_->follow(AbacusRods::now()))
        notYetMarked_ = false;
    if (work_->done()) {
        stopShowing();
        release();
        emit finished();
        return;
    }
    markStep();
}

void StepGuide::markStep()
{
    const StepCheck check = work_->check(AbacusRods::now());
    board_.markStep(RodsOf(work_->step()));
    board_.markWrong(check.outside);
    board_.markNotYet(notYetMarked_ ? check.notYet : RodFlags{});
    const QString outside = outsideLine();
    board_.setStepText(outside.isEmpty() ? stepLine() : stepLine() + QLatin1Char(' ') + outside);
    emit changed();
}

QString StepGuide::checkStep()
{
    if (!open())
        return {};
    notYetMarked_ = true;
    markStep();
    const StepCheck check = work_->check(AbacusRods::now());
    const QString notYet =
        QString::fromStdString(NotYetSentence(*work_->step(), check, board_.kind()));
    const QString outside = outsideLine();
    return outside.isEmpty() ? notYet : (notYet + QLatin1Char(' ') + outside).trimmed();
}

// The first press at once, the next ones on the timer; meanwhile the
// pupil's moves wait.
void StepGuide::showStep()
{
    if (!open() || showing())
        return;
    helped_ = true;
    shownLine_ = stepLine();
    shown_ = work_->stepNumber();
    board_.holdBeads(true);
    shower_.start();
    showNextPress();
}

void StepGuide::stopShowing()
{
    if (!shower_.isActive())
        return;
    shower_.stop();
    board_.holdBeads(false);
    if (open())
        markStep(); // the next step told
    else
        emit changed();
}

// Each press is the pupil's as much as a click would be: it is followed as
// one. The tick after the step's last press ends the showing.
void StepGuide::showNextPress()
{
    const bool stillShown = open() && work_->stepNumber() == shown_;
    const auto press = stillShown ? work_->nextPress(AbacusRods::now()) : std::nullopt;
    if (!press) {
        stopShowing();
        return;
    }
    board_.pressBead(press->rod, press->y);
}
