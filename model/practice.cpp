#include "practice.h"

#include "geometry.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int MostDigits = 18; // of a number in 64 bits, every one free

// The digit of a number in a decimal place, 0 the units.
std::int64_t DigitIn(std::int64_t number, int place)
{
    for (int p = 0; p < place; ++p)
        number /= 10;
    return number % 10;
}

// An answer's digit in a place, 0 where the answer does not reach; a
// character that is no digit matches none.
int AnswerDigitIn(std::string_view answer, int place)
{
    if (place >= int(answer.size()))
        return 0;
    const char c = answer[answer.size() - 1 - place];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The states a press anywhere on the drawing surface takes a rod to, each
// with the first height that presses it there.
std::vector<std::pair<RodState, int>> AfterOnePress(TAbacusKind kind, RodState rod)
{
    std::vector<std::pair<RodState, int>> after;
    for (int y = 0; y < Geometry::SurfaceHeight; ++y) {
        const RodState next = PressRod(kind, rod, y);
        if (next != rod && std::none_of(after.begin(), after.end(),
                                        [&](const auto &seen) { return seen.first == next; }))
            after.push_back({next, y});
    }
    return after;
}

} // namespace

std::uint64_t PracticeNumbers::RandomSeed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

std::int64_t PracticeNumbers::number(int digits)
{
    digits = std::clamp(digits, 1, MostDigits);
    std::uniform_int_distribution<int> first(1, 9), other(0, 9);
    std::int64_t number = first(engine_);
    for (int digit = 1; digit < digits; ++digit)
        number = number * 10 + other(engine_);
    return number;
}

RodFlags WrongDigits(TAbacusKind kind, std::int64_t target, std::string_view answer)
{
    RodFlags wrong{};
    for (int place = 0; place < DigitsOn(kind); ++place)
        wrong[RodOfPlace(kind, place)] = AnswerDigitIn(answer, place) != DigitIn(target, place);
    return wrong;
}

bool AnswerIsRight(std::int64_t target, std::string_view answer)
{
    if (answer.empty() ||
        !std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::size_t first = std::min(answer.find_first_not_of('0'), answer.size() - 1);
    return answer.substr(first) == std::to_string(target);
}

RodFlags WrongRods(TAbacusKind kind, std::int64_t target, const AbacusRods &rods)
{
    RodFlags wrong{};
    for (int place = 0; place < DigitsOn(kind); ++place) {
        const int rod = RodOfPlace(kind, place);
        wrong[rod] = RodWorth(kind, rods.at(rod)) != DigitIn(target, place);
    }
    return wrong;
}

namespace {

// Breadth first from the rod's state: the first state reached that is
// wanted is reached by the fewest presses. A rod holds at most 18 states
// that beads show; a rod far outside them, which no input leaves, could take
// millions of presses back, and is not followed that far.
template <typename Wanted>
std::optional<std::vector<int>> PressesTo(TAbacusKind kind, RodState from, Wanted wanted)
{
    constexpr std::size_t MostStates = 64;
    struct Reached {
        RodState state;
        std::size_t from; // the state pressed to reach it
        int y;            // the press
    };
    std::vector<Reached> reached{{from, 0, -1}};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        if (wanted(reached[next].state)) {
            std::vector<int> presses;
            for (std::size_t at = next; at != 0; at = reached[at].from)
                presses.push_back(reached[at].y);
            std::reverse(presses.begin(), presses.end());
            return presses;
        }
        if (reached.size() > MostStates)
            return std::nullopt;
        for (const auto &[state, y] : AfterOnePress(kind, reached[next].state)) {
            const RodState pressed = state; // a lambda may not take a structured binding
            if (std::none_of(reached.begin(), reached.end(),
                             [&](const Reached &seen) { return seen.state == pressed; }))
                reached.push_back({pressed, next, y});
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<int>> PressPath(TAbacusKind kind, RodState from, std::int64_t worth)
{
    return PressesTo(kind, from, [&](RodState state) { return RodWorth(kind, state) == worth; });
}

std::optional<std::vector<int>> PressPath(TAbacusKind kind, RodState from, RodState to)
{
    return PressesTo(kind, from, [&](RodState state) { return state == to; });
}

std::optional<int> FewestPresses(TAbacusKind kind, RodState from, std::int64_t worth)
{
    const auto presses = PressPath(kind, from, worth);
    return presses ? std::optional<int>(int(presses->size())) : std::nullopt;
}

std::optional<int> FewestPresses(TAbacusKind kind, const AbacusRods &from, std::int64_t target)
{
    int total = 0;
    for (int place = 0; place < DigitsOn(kind); ++place) {
        const int rod = RodOfPlace(kind, place);
        const auto presses = FewestPresses(kind, from.at(rod), DigitIn(target, place));
        if (!presses)
            return std::nullopt;
        total += *presses;
    }
    return total;
}

BeadsAtBeam BeadsAt(TAbacusKind kind, RodState rod)
{
    switch (kind) {
    case akEuropean: return {rod.upper, rod.column};
    case akSoroban: {
        const int worth = std::clamp(rod.column, 0, 9);
        return {worth / 5, worth % 5};
    }
    case akStschoty: return {0, rod.column};
    }
    return {};
}

PracticeRound::PracticeRound(Exercise exercise, int digits, PracticeNumbers &numbers)
    : exercise_(exercise), digits_(digits)
{
    for (int task = 0; task < TasksInRound; ++task)
        numbers_.push_back(numbers.number(digits));
}

PracticeRound::PracticeRound(Exercise exercise, int digits, std::vector<std::int64_t> numbers)
    : exercise_(exercise), digits_(digits), numbers_(std::move(numbers))
{
    numbers_.resize(TasksInRound);
}

void PracticeRound::check(bool right, const TaskTally &tally)
{
    if (checked_)
        return;
    checked_ = true;
    right_ += right;
    helped_ += tally.helped;
    if (tally.moves) {
        moves_ = moves_.value_or(0) + *tally.moves;
        if (tally.fewestMoves)
            fewestMoves_ = fewestMoves_.value_or(0) + *tally.fewestMoves;
        else
            movesCounted_ = false;
    }
}

bool PracticeRound::next()
{
    if (!checked_ || task_ == TasksInRound)
        return false;
    ++task_;
    checked_ = false;
    return true;
}
