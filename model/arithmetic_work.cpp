#include "arithmetic_work.h"

#include "practice.h"

ArithmeticWork::ArithmeticWork(TAbacusKind kind, const ArithmeticTask &task, PlaceOrder order,
                               const AbacusRods &laid)
    : kind_(kind), task_(task),
      steps_(ArithmeticSteps(kind, task.first, task.second, task.operation, order)), atStart_(laid)
{
    follow(laid);
}

std::int64_t ArithmeticWork::result() const
{
    return task_.operation == Operation::Plus ? task_.first + task_.second
                                              : task_.first - task_.second;
}

const ArithmeticStep *ArithmeticWork::step() const
{
    return done_ ? nullptr : &steps_[open_];
}

// The result on the rods ends the task at once, whatever steps are left.
bool ArithmeticWork::follow(const AbacusRods &now)
{
    if (done_)
        return false;
    if (WrongRods(kind_, result(), now) == RodFlags{}) {
        done_ = true;
        return true;
    }
    bool passed = false;
    while (open_ < stepCount() && CheckStep(kind_, steps_[open_], atStart_, now).done) {
        ++open_;
        atStart_ = now;
        passed = true;
    }
    done_ = open_ == stepCount();
    return passed;
}

StepCheck ArithmeticWork::check(const AbacusRods &now) const
{
    return done_ ? StepCheck{true, {}, {}} : CheckStep(kind_, steps_[open_], atStart_, now);
}

std::optional<ArithmeticWork::Press> ArithmeticWork::nextPress(const AbacusRods &now) const
{
    if (done_)
        return std::nullopt;
    const StepCheck check = this->check(now);
    const auto towards = [&](int rod, std::int64_t worth) -> std::optional<Press> {
        const auto presses = PressPath(kind_, now.at(rod), worth);
        if (!presses || presses->empty())
            return std::nullopt;
        return Press{rod, presses->front()};
    };
    for (int rod = 1; rod <= RodCount; ++rod)
        if (check.outside[rod])
            if (const auto press = towards(rod, RodWorth(kind_, atStart_.at(rod))))
                return press;
    for (const RodChange &change : steps_[open_].rods)
        if (check.notYet[change.rod])
            if (const auto press = towards(change.rod, change.after))
                return press;
    return std::nullopt;
}

std::string OutsideSentence(TAbacusKind kind, const StepCheck &check, const AbacusRods &atStart)
{
    std::string said;
    for (int rod = 1; rod <= RodCount; ++rod) {
        if (!check.outside[rod])
            continue;
        if (!said.empty())
            said += ' ';
        said += RodWithPlace(kind, rod) +
                " gehört nicht zu diesem Schritt: stelle ihn zurück auf " +
                std::to_string(RodWorth(kind, atStart.at(rod))) + ".";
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
