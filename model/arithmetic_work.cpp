/*
 * Works out from the beads which step of a task is open. The constructor lists the rod worths
 * before each step and after the last; follow compares the rods with that list and settles open_,
 * fitted_ and done_. check, nextPress and stepStart only read those, so follow has to run after
 * every move, undo included, or they answer for the step that was open before.
 */
#include "arithmetic_work.h"

#include "practice.h"

ArithmeticWork::ArithmeticWork(TAbacusKind kind, const ArithmeticTask &task, PlaceOrder order,
                               const AbacusRods &laid)
    : kind_(kind), task_(task),
      steps_(ArithmeticSteps(kind, task.first, task.second, task.operation, order))
{
    states_.push_back(WorthsOf(kind, laid));
    if (!steps_.empty())
        fitted_ = FittedToBeads(steps_.front(), laid);
    for (const ArithmeticStep &step : steps_) {
        // Rods that the step leaves alone carry their worth over, so states_[i] is the start of
        // step i and states_[i + 1] its end.
        RodWorths next = states_.back();
        for (const RodChange &change : step.rods)
            next[change.rod] = change.after;
        states_.push_back(next);
    }
    // A task whose result already lies on the rods starts out done.
    follow(laid);
}

std::int64_t ArithmeticWork::result() const
{
    return task_.operation == Operation::Plus ? task_.first + task_.second
                                              : task_.first - task_.second;
}

const ArithmeticStep *ArithmeticWork::step() const
{
    return done_ ? nullptr : &fitted_;
}

int ArithmeticWork::openAt(const RodWorths &now) const
{
    // Searched from the end so that the latest of several equal states wins. The index counts the
    // steps behind the pupil: a match with states_[2] opens steps_[2]. A match with the last state
    // gives stepCount(), which is no step.
    for (int state = stepCount(); state >= 0; --state)
        if (states_[state] == now)
            return state;
    const auto onTheWay = [&](int step) {
        return OnTheWay(kind_, steps_[step], states_[step], now);
    };
    // Asked before the other steps, so a position that fits several of them does not switch the
    // open one.
    if (OnTheWay(kind_, fitted_, states_[open_], now))
        return open_;
    for (int step = 0; step < stepCount(); ++step)
        if (onTheWay(step))
            return step;
    // The step's own rods get their starting worths before the comparison, so only the others
    // decide.
    const auto othersAsBegun = [&](int step) {
        RodWorths expected = now;
        for (const RodChange &change : steps_[step].rods)
            expected[change.rod] = states_[step][change.rod];
        return expected == states_[step];
    };
    // Works outward from open_, the earlier step first: with open_ 2 of four steps the order is 2,
    // 1, 3, 0.
    for (int distance = 0; distance < stepCount(); ++distance)
        for (const int step : {open_ - distance, open_ + distance})
            if (step >= 0 && step < stepCount() && othersAsBegun(step))
                return step;
    return open_;
}

// The result on the rods ends the task at once, whatever steps are left.
bool ArithmeticWork::follow(const AbacusRods &now)
{
    // Done is final: beads moved afterwards open no step again.
    if (done_)
        return false;
    if (WrongRods(kind_, result(), now) == RodFlags{}) {
        done_ = true;
        return true;
    }
    const RodWorths worths = WorthsOf(kind_, now);
    // Keeps open_ a valid index into steps_ where openAt matched the last state.
    const int open = std::min(openAt(worths), stepCount() - 1);
    const bool moved = open != open_;
    open_ = open;
    // Told as the beads are at the step's start, however they got there.
    if (moved || worths == states_[open_])
        fitted_ = FittedToBeads(steps_[open_], now);
    return moved;
}

StepCheck ArithmeticWork::check(const AbacusRods &now) const
{
    return done_ ? StepCheck{true, {}, {}} : CheckStep(kind_, fitted_, states_[open_], now);
}

// On the European abacus the very beads the step lays, an upper bead and
// five lower ones being ten as well as two upper beads.
std::optional<ArithmeticWork::Press> ArithmeticWork::towards(const AbacusRods &now,
                                                             const RodChange &change) const
{
    const RodState at = now.at(change.rod);
    const int worth = static_cast<int>(RodWorth(kind_, at));
    if (worth == change.after)
        return std::nullopt;
    std::optional<std::vector<int>> presses;
    if (kind_ == akEuropean) {
        // A worth of 7 with one upper bead is 2 lower ones. Going from there to 3 without an upper
        // bead, the halfway rod is 2 + 0 upper beads if the five goes first, else 3 + 1 upper
        // bead.
        const int lowerBefore = change.before - 5 * change.upperBefore;
        const RodState after{change.after - 5 * change.upperAfter, change.upperAfter};
        const RodState via = FivesFirst(change) ? RodState{lowerBefore, change.upperAfter}
                                                : RodState{after.column, change.upperBefore};
        // The halfway state is the target only while the rod stands exactly as the step began;
        // after that first half the path leads straight to the end.
        const bool viaFirst = change.via >= 0 && at == RodState{lowerBefore, change.upperBefore};
        presses = PressPath(kind_, at, viaFirst ? via : after);
    } else {
        const bool viaFirst = change.via >= 0 && worth == change.before;
        presses = PressPath(kind_, at, std::int64_t{viaFirst ? change.via : change.after});
    }
    if (!presses || presses->empty())
        return std::nullopt;
    // One press is enough, as the path is worked out afresh from the rods after it.
    return Press{change.rod, presses->front()};
}

std::optional<ArithmeticWork::Press> ArithmeticWork::nextPress(const AbacusRods &now) const
{
    if (done_)
        return std::nullopt;
    const StepCheck check = this->check(now);
    for (int rod = 1; rod <= RodCount; ++rod) {
        if (!check.outside[rod])
            continue;
        const auto presses = PressPath(kind_, now.at(rod), std::int64_t{states_[open_][rod]});
        if (presses && !presses->empty())
            return Press{rod, presses->front()};
    }
    for (const RodChange &change : fitted_.rods)
        if (const auto press = towards(now, change))
            return press;
    return std::nullopt;
}

std::string OutsideSentence(TAbacusKind kind, const StepCheck &check, const RodWorths &atStart)
{
    std::string said;
    // Goes by rod number; atStart has to be the start of the same step that check was made for.
    for (int rod = 1; rod <= RodCount; ++rod) {
        if (!check.outside[rod])
            continue;
        if (!said.empty())
            said += ' ';
        said += RodWithPlace(kind, rod) +
                " gehört nicht zu diesem Schritt: stelle ihn zurück auf " +
                std::to_string(atStart[rod]) + ".";
    }
    return said;
}

std::string NotYetSentence(const ArithmeticStep &step, const StepCheck &check, TAbacusKind kind)
{
    std::string said;
    for (const RodChange &change : step.rods) {
        if (!check.notYet[change.rod])
            continue;
        said += said.empty() ? "Noch nicht: " : ", ";
        said +=
            RodWithPlace(kind, change.rod) + " muss " + std::to_string(change.after) + " zeigen";
    }
    return said.empty() ? said : said + ".";
}
