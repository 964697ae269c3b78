#include "arithmetic_steps.h"

#include <algorithm>
#include <array>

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

} // namespace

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
