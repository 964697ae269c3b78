#include "arithmetic_steps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

namespace {

// The worths of the counting rods, by place.
class PlaceWorths {
public:
    PlaceWorths(TAbacusKind kind, std::int64_t number) : kind_(kind)
    {
        for (int place = 0; place < DigitsOn(kind); ++place, number /= 10)
            worths_[place] = static_cast<int>(number % 10);
    }

    int at(int place) const { return worths_[place]; }
    // A change of one place's worth, as a rod of a step.
    RodChange set(int place, int worth)
    {
        const RodChange change{RodOfPlace(kind_, place), worths_[place], worth};
        worths_[place] = worth;
        return change;
    }

private:
    TAbacusKind kind_;
    std::array<int, RodCount> worths_{};
};

class Stepper {
public:
    Stepper(TAbacusKind kind, std::int64_t first) : kind_(kind), worths_(kind, first) {}

    void add(int place, int digit);
    void subtract(int place, int digit);
    std::vector<ArithmeticStep> steps;

private:
    void step(StepKind kind, int place, std::vector<RodChange> rods)
    {
        steps.push_back({kind, place, std::move(rods)});
    }
    void bundleFrom(int place);
    void unbundleInto(int place);
    bool soroban() const { return kind_ == akSoroban; }

    TAbacusKind kind_;
    PlaceWorths worths_;
};

// A ten on the rod becomes one on the next; where that makes ten there, the
// next step bundles it in turn.
void Stepper::bundleFrom(int place)
{
    step(StepKind::Bundle, place,
         {worths_.set(place, 0), worths_.set(place + 1, worths_.at(place + 1) + 1)});
    if (worths_.at(place + 1) == 10)
        bundleFrom(place + 1);
}

// One of the next place becomes ten on this rod; where the next place shows
// 0, it first takes its ten from further left.
void Stepper::unbundleInto(int place)
{
    if (worths_.at(place + 1) == 0)
        unbundleInto(place + 1);
    step(StepKind::Unbundle, place,
         {worths_.set(place + 1, worths_.at(place + 1) - 1), worths_.set(place, 10)});
}

void Stepper::add(int place, int digit)
{
    const int worth = worths_.at(place);
    if (worth + digit <= 9) {
        const bool partner = soroban() && worth < 5 && worth + digit >= 5 && digit < 5;
        step(partner ? StepKind::PartnerOfFive : StepKind::Direct, place,
             {worths_.set(place, worth + digit)});
        return;
    }
    if (soroban()) {
        std::vector<RodChange> rods{worths_.set(place, worth + digit - 10)};
        int carry = place + 1;
        while (worths_.at(carry) == 9)
            rods.push_back(worths_.set(carry++, 0));
        rods.push_back(worths_.set(carry, worths_.at(carry) + 1));
        step(StepKind::PartnerOfTen, place, rods);
        return;
    }
    step(StepKind::FillToTen, place, {worths_.set(place, 10)});
    bundleFrom(place);
    if (worth + digit - 10 > 0)
        step(StepKind::Rest, place, {worths_.set(place, worth + digit - 10)});
}

void Stepper::subtract(int place, int digit)
{
    const int worth = worths_.at(place);
    if (worth >= digit) {
        const bool partner = soroban() && worth >= 5 && worth - digit < 5 && digit < 5;
        step(partner ? StepKind::PartnerOfFive : StepKind::Direct, place,
             {worths_.set(place, worth - digit)});
        return;
    }
    if (soroban()) {
        std::vector<RodChange> rods{worths_.set(place, worth - digit + 10)};
        int borrow = place + 1;
        while (worths_.at(borrow) == 0)
            rods.push_back(worths_.set(borrow++, 9));
        rods.push_back(worths_.set(borrow, worths_.at(borrow) - 1));
        step(StepKind::PartnerOfTen, place, rods);
        return;
    }
    if (worth > 0)
        step(StepKind::Clear, place, {worths_.set(place, 0)});
    unbundleInto(place);
    step(StepKind::Rest, place, {worths_.set(place, 10 - (digit - worth))});
}

// The largest number the kind's rods hold: a nine on every counting rod.
std::int64_t Largest(TAbacusKind kind)
{
    std::int64_t largest = 0;
    for (int place = 0; place < DigitsOn(kind); ++place)
        largest = largest * 10 + 9;
    return largest;
}

// The places' names, one and many.
struct PlaceName {
    const char *one;
    const char *many;
};
constexpr PlaceName PlaceNames[] = {
    {"Einer", "Einer"},
    {"Zehner", "Zehner"},
    {"Hunderter", "Hunderter"},
    {"Tausender", "Tausender"},
    {"Zehntausender", "Zehntausender"},
    {"Hunderttausender", "Hunderttausender"},
    {"Million", "Millionen"},
    {"Zehnmillion", "Zehnmillionen"},
    {"Hundertmillion", "Hundertmillionen"},
    {"Milliarde", "Milliarden"},
    {"Zehnmilliarde", "Zehnmilliarden"}, // only as a carry's name, never on a rod
};

// "3 Einer", "1 Million", "10 Millionen".
std::string Counted(int count, int place)
{
    const PlaceName &name = PlaceNames[std::clamp(place, 0, int(std::size(PlaceNames)) - 1)];
    return std::to_string(count) + " " + (count == 1 ? name.one : name.many);
}

// How much a rod of the step goes up (or down, negative).
int Change(const ArithmeticStep &step, int index)
{
    return step.rods[index].after - step.rods[index].before;
}

} // namespace

std::string StepSentence(const ArithmeticStep &step, Operation operation)
{
    const bool plus = operation == Operation::Plus;
    const int place = step.place;
    const int change = Change(step, 0);
    const std::string put = plus ? " dazu." : " weg.";
    switch (step.kind) {
    case StepKind::Direct:
        return (plus ? "Lege " : "Nimm ") + Counted(std::abs(change), place) + put;
    case StepKind::PartnerOfFive: {
        const int partner = 5 - std::abs(change);
        return plus ? "Partner zur 5: Lege die obere Perle (5) dazu und nimm " +
                          Counted(partner, place) + " weg."
                    : "Partner zur 5: Nimm die obere Perle (5) weg und lege " +
                          Counted(partner, place) + " dazu.";
    }
    case StepKind::FillToTen:
        return "Zehnerübergang: fülle auf 10 – lege " + Counted(change, place) + " dazu.";
    case StepKind::Bundle:
        return "Bündeln: " + Counted(10, place) + " sind " + Counted(1, place + 1) + ".";
    case StepKind::Rest:
        return plus ? "Lege die übrigen " + Counted(change, place) + " dazu."
                    : "Nimm die übrigen " + Counted(-change, place) + " weg.";
    case StepKind::Clear:
        return "Zehnerübergang: nimm erst die " + Counted(-change, place) + " weg, die da sind.";
    case StepKind::Unbundle:
        return "Entbündeln: " + Counted(1, place + 1) + " sind " + Counted(10, place) + ".";
    case StepKind::PartnerOfTen: {
        const int digit = plus ? change + 10 : 10 - change;
        const int partner = 10 - digit;
        return plus ? "Zehnerübergang mit dem Partner zur 10: Lege " + Counted(1, place + 1) +
                          " dazu und nimm " + Counted(partner, place) + " weg."
                    : "Zehnerübergang mit dem Partner zur 10: Nimm " + Counted(1, place + 1) +
                          " weg und lege " + Counted(partner, place) + " dazu.";
    }
    }
    return {};
}

std::string RodWithPlace(TAbacusKind kind, int rod)
{
    std::string named = "Stab " + std::to_string(rod);
    for (int place = 0; place < DigitsOn(kind); ++place)
        if (RodOfPlace(kind, place) == rod)
            return named + " (" + PlaceNames[place].many + ")";
    return named;
}

bool CrossesTen(const ArithmeticStep &step)
{
    return step.kind == StepKind::Bundle || step.kind == StepKind::Unbundle ||
           step.kind == StepKind::PartnerOfTen;
}

bool TaskFits(TAbacusKind kind, std::int64_t first, std::int64_t second, Operation operation)
{
    const std::int64_t largest = Largest(kind);
    if (first < 0 || second < 0 || first > largest || second > largest)
        return false;
    return operation == Operation::Plus ? first + second <= largest : second <= first;
}

std::vector<ArithmeticStep> ArithmeticSteps(TAbacusKind kind, std::int64_t first,
                                            std::int64_t second, Operation operation,
                                            PlaceOrder order)
{
    if (!TaskFits(kind, first, second, operation))
        return {};
    std::vector<int> digits;
    for (; second > 0; second /= 10)
        digits.push_back(static_cast<int>(second % 10));
    const int places = int(digits.size());
    Stepper stepper(kind, first);
    for (int index = 0; index < places; ++index) {
        const int place = order == PlaceOrder::UnitsFirst ? index : places - 1 - index;
        if (digits[place] == 0)
            continue;
        if (operation == Operation::Plus)
            stepper.add(place, digits[place]);
        else
            stepper.subtract(place, digits[place]);
    }
    return stepper.steps;
}

StepCheck CheckStep(TAbacusKind kind, const ArithmeticStep &step, const AbacusRods &atStart,
                    const AbacusRods &now)
{
    const auto worth = [kind](const AbacusRods &rods, int rod) {
        return RodWorth(kind, rods.at(rod));
    };
    StepCheck check;
    RodFlags inStep{};
    for (const RodChange &change : step.rods) {
        inStep[change.rod] = true;
        check.notYet[change.rod] = worth(now, change.rod) != change.after;
    }
    bool clean = true;
    for (int rod = 1; rod <= RodCount; ++rod) {
        check.outside[rod] =
            !inStep[rod] && Counts(kind, rod) && worth(now, rod) != worth(atStart, rod);
        clean = clean && !check.outside[rod] && !check.notYet[rod];
    }
    check.done = clean;
    return check;
}
