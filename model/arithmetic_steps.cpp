#include "arithmetic_steps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

constexpr int Five = 5;

// The upper beads a rod shows at a worth, where the step before left it with
// `upper` at `worth`: on the European abacus the way with the fewest beads
// moved, and of two such the one whose beads all go one way.
int UpperAfter(TAbacusKind kind, int worth, int upper, int after)
{
    if (kind == akSoroban)
        return after >= Five ? 1 : 0;
    int best = -1, bestCost = 0;
    for (int candidate = 0; candidate <= 2; ++candidate) {
        const int lower = after - Five * candidate;
        if (lower < 0 || lower > Five)
            continue;
        const int fives = candidate - upper, ones = lower - (worth - Five * upper);
        const int cost = 2 * (std::abs(fives) + std::abs(ones)) + (fives * ones < 0 ? 1 : 0);
        if (best < 0 || cost < bestCost) {
            best = candidate;
            bestCost = cost;
        }
    }
    return best;
}

// The upper beads after a change and the worth shown in between, from the
// upper beads before.
void Plan(TAbacusKind kind, RodChange &change)
{
    change.upperAfter = UpperAfter(kind, change.before, change.upperBefore, change.after);
    const int fives = FivesMoved(change), ones = OnesMoved(change);
    change.via = -1;
    if (fives * ones < 0) {
        const bool fivesFirst =
            !(kind == akEuropean && fives > 0 && change.before + Five * fives >= 10);
        change.via = fivesFirst ? change.before + Five * fives : change.before + ones;
    }
}

// The upper beads a rod shows when a number is laid on it.
int UpperLaid(TAbacusKind kind, int worth)
{
    if (kind == akSoroban)
        return worth >= Five ? 1 : 0;
    return worth <= Five ? 0 : worth < 2 * Five ? 1 : 2;
}

// The worths and upper beads of the counting rods, by place.
class PlaceWorths {
public:
    PlaceWorths(TAbacusKind kind, std::int64_t number) : kind_(kind)
    {
        for (int place = 0; place < DigitsOn(kind); ++place, number /= 10) {
            worths_[place] = static_cast<int>(number % 10);
            uppers_[place] = UpperLaid(kind, worths_[place]);
        }
    }

    int at(int place) const { return worths_[place]; }
    // A change of one place's worth, as a rod of a step.
    RodChange set(int place, int worth)
    {
        RodChange change{RodOfPlace(kind_, place), worths_[place], worth};
        if (kind_ != akStschoty) {
            change.upperBefore = uppers_[place];
            Plan(kind_, change);
            uppers_[place] = change.upperAfter;
        }
        worths_[place] = worth;
        return change;
    }

private:
    TAbacusKind kind_;
    std::array<int, RodCount> worths_{};
    std::array<int, RodCount> uppers_{};
};

bool Exchanges(const RodChange &change)
{
    return change.via >= 0;
}

class Stepper {
public:
    Stepper(TAbacusKind kind, std::int64_t first) : kind_(kind), worths_(kind, first) {}

    void add(int place, int digit);
    void subtract(int place, int digit);
    std::vector<ArithmeticStep> steps;

private:
    ArithmeticStep &step(StepKind kind, int place, std::vector<RodChange> rods)
    {
        return steps.emplace_back(ArithmeticStep{kind, place, std::move(rods), kind_});
    }
    void direct(int place, int worth);
    void bundleFrom(int place);
    void unbundleInto(int place);
    bool soroban() const { return kind_ == akSoroban; }

    TAbacusKind kind_;
    PlaceWorths worths_;
};

// Within the rod, where an upper bead must go one way and lower beads the
// other, the partner of 5.
void Stepper::direct(int place, int worth)
{
    RodChange change = worths_.set(place, worth);
    step(Exchanges(change) ? StepKind::PartnerOfFive : StepKind::Direct, place, {change});
}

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
        direct(place, worth + digit);
        return;
    }
    if (soroban()) {
        std::vector<RodChange> rods{worths_.set(place, worth + digit - 10)};
        int carry = place + 1;
        while (worths_.at(carry) == 9)
            rods.push_back(worths_.set(carry++, 0));
        rods.push_back(worths_.set(carry, worths_.at(carry) + 1));
        step(StepKind::PartnerOfTen, place, rods).opens = place;
        return;
    }
    step(StepKind::FillToTen, place, {worths_.set(place, 10)}).opens = place;
    bundleFrom(place);
    if (worth + digit - 10 > 0)
        step(StepKind::Rest, place, {worths_.set(place, worth + digit - 10)}).leftOver = true;
}

void Stepper::subtract(int place, int digit)
{
    const int worth = worths_.at(place);
    if (worth >= digit) {
        direct(place, worth - digit);
        return;
    }
    if (soroban()) {
        // The borrow first, from the farthest rod, then rightwards.
        std::vector<RodChange> rods{worths_.set(place, worth - digit + 10)};
        int borrow = place + 1;
        while (worths_.at(borrow) == 0)
            rods.push_back(worths_.set(borrow++, 9));
        rods.push_back(worths_.set(borrow, worths_.at(borrow) - 1));
        std::reverse(rods.begin(), rods.end());
        step(StepKind::PartnerOfTen, place, rods).opens = place;
        return;
    }
    if (worth > 0)
        step(StepKind::Clear, place, {worths_.set(place, 0)}).opens = place;
    const std::size_t first = steps.size();
    unbundleInto(place);
    if (worth == 0) // nothing to clear: the first unbundling opens the crossing
        steps[first].opens = place;
    step(StepKind::Rest, place, {worths_.set(place, 10 - (digit - worth))}).leftOver = worth > 0;
}

// The largest number the kind's rods hold: a nine on every counting rod.
std::int64_t Largest(TAbacusKind kind)
{
    std::int64_t largest = 0;
    for (int place = 0; place < DigitsOn(kind); ++place)
        largest = largest * 10 + 9;
    return largest;
}

// The places' names, one and many. The ten and hundred millions have no
// word for one of them: they are counted "bei den Zehnmillionen".
struct Place {
    const char *one; // nullptr: not counted
    const char *many;
    bool feminine;
};
constexpr Place Places[] = {
    {"Einer", "Einer", false},
    {"Zehner", "Zehner", false},
    {"Hunderter", "Hunderter", false},
    {"Tausender", "Tausender", false},
    {"Zehntausender", "Zehntausender", false},
    {"Hunderttausender", "Hunderttausender", false},
    {"Million", "Millionen", true},
    {nullptr, "Zehnmillionen", false},
    {nullptr, "Hundertmillionen", false},
    {"Milliarde", "Milliarden", true},
};
// The crossing from a place into the next, named after the next.
constexpr const char *Crossings[] = {
    "Zehnerübergang",        "Hunderterübergang",        "Tausenderübergang",
    "Zehntausenderübergang", "Hunderttausenderübergang", "Millionenübergang",
    "Zehnmillionenübergang", "Hundertmillionenübergang", "Milliardenübergang",
};

const Place &PlaceAt(int place)
{
    return Places[std::clamp(place, 0, int(std::size(Places)) - 1)];
}

std::string Crossing(int place)
{
    return Crossings[std::clamp(place, 0, int(std::size(Crossings)) - 1)];
}

// "3 Einer", "1 Million"; nothing where the place is not counted.
std::string Counted(int count, int place)
{
    const Place &name = PlaceAt(place);
    return std::to_string(count) + " " + (count == 1 ? name.one : name.many);
}

// "lege 3 Einer dazu", "lege bei den Zehnmillionen 3 dazu"; "nimm … weg";
// an adverb after the verb: "lege dafür 1 Zehner dazu".
std::string Moved(bool lay, int count, int place, const std::string &adverb = {})
{
    const std::string verb = (lay ? "lege " : "nimm ") + (adverb.empty() ? "" : adverb + " ");
    const std::string particle = lay ? " dazu" : " weg";
    if (!PlaceAt(place).one)
        return verb + "bei den " + PlaceAt(place).many + " " + std::to_string(count) + particle;
    return verb + Counted(count, place) + particle;
}

std::string Capitalized(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// "die obere Perle", "eine obere Perle", "beide oberen Perlen".
std::string UpperBeads(TAbacusKind kind, int count)
{
    if (count == 2)
        return "beide oberen Perlen";
    return kind == akSoroban ? "die obere Perle" : "eine obere Perle";
}

std::string LowerBeads(int count)
{
    return std::to_string(count) + (count == 1 ? " untere Perle" : " untere Perlen");
}

// A five's exchange bead by bead, in the order the hands go: "nimm die obere
// Perle weg und lege 2 untere Perlen dazu".
std::string BeadByBead(TAbacusKind kind, const RodChange &change)
{
    const int fives = FivesMoved(change), ones = OnesMoved(change);
    const std::string upper = UpperBeads(kind, std::abs(fives)) + (fives > 0 ? " dazu" : " weg");
    const std::string lower = LowerBeads(std::abs(ones)) + (ones > 0 ? " dazu" : " weg");
    const auto verb = [](int moved) { return moved > 0 ? "lege " : "nimm "; };
    return FivesFirst(change) ? verb(fives) + upper + " und " + verb(ones) + lower
                              : verb(ones) + lower + " und " + verb(fives) + upper;
}

// A rod's move in a step of several rods, its exchange in brackets.
std::string RodClause(TAbacusKind kind, const RodChange &change, int place)
{
    const int by = change.after - change.before;
    std::string clause = Moved(by > 0, std::abs(by), place);
    if (Exchanges(change))
        clause += " (" + BeadByBead(kind, change) + ")";
    return clause;
}

// A step on one rod, its exchange after a colon.
std::string WithBeads(const std::string &said, const ArithmeticStep &step)
{
    const RodChange &change = step.rods.front();
    return Exchanges(change) ? said + ": " + BeadByBead(step.abacus, change) + "." : said + ".";
}

std::string Joined(const std::vector<std::string> &clauses)
{
    std::string joined;
    for (std::size_t i = 0; i < clauses.size(); ++i)
        joined += (i == 0 ? "" : i + 1 == clauses.size() ? " und " : ", ") + clauses[i];
    return joined;
}

// What is cleared first, and the clause after it: "die 4 Einer" and "die da
// sind", "den Einer" and "der da ist", "die Million" and "die da ist";
// uncounted places "die 4".
std::pair<std::string, std::string> ThoseThere(int count, int place)
{
    const Place &name = PlaceAt(place);
    if (count > 1)
        return {"die " + std::to_string(count) + (name.one ? std::string(" ") + name.many : ""),
                "die da sind"};
    if (!name.one)
        return {"die 1", "die da ist"};
    return name.feminine ? std::pair{std::string("die ") + name.one, std::string("die da ist")}
                         : std::pair{std::string("den ") + name.one, std::string("der da ist")};
}

// "die übrigen 2 Einer", "den übrigen Einer", "die übrige Million";
// uncounted "die übrigen 2", "die übrige 1".
std::string TheRest(int count, int place)
{
    const Place &name = PlaceAt(place);
    if (count > 1)
        return "die übrigen " + std::to_string(count) +
               (name.one ? std::string(" ") + name.many : "");
    if (!name.one)
        return "die übrige 1";
    return name.feminine ? std::string("die übrige ") + name.one
                         : std::string("den übrigen ") + name.one;
}

std::string RestSentence(const ArithmeticStep &step, bool plus)
{
    const int place = step.place;
    const int count = std::abs(step.rods.front().after - step.rods.front().before);
    if (!step.leftOver)
        return WithBeads(Capitalized(Moved(plus, count, place)), step);
    const std::string verb = plus ? "Lege " : "Nimm ", particle = plus ? " dazu" : " weg";
    const std::string where =
        PlaceAt(place).one ? "" : std::string("bei den ") + PlaceAt(place).many + " ";
    return WithBeads(verb + where + TheRest(count, place) + particle, step);
}

std::string PartnerOfFiveSentence(const ArithmeticStep &step)
{
    const RodChange &change = step.rods.front();
    const int fives = FivesMoved(change), ones = OnesMoved(change);
    const std::string upper =
        UpperBeads(step.abacus, std::abs(fives)) + (std::abs(fives) == 2 ? " (10)" : " (5)");
    const std::string five =
        (fives > 0 ? "lege " : "nimm ") + upper + (fives > 0 ? " dazu" : " weg");
    const std::string partner = Moved(ones > 0, std::abs(ones), step.place);
    return "Partner zur 5: " +
           (FivesFirst(change) ? five + " und " + partner : partner + " und " + five) + ".";
}

// The carry or the borrow over every rod it reaches, in the order the rods
// are listed: for adding from the place leftwards, for taking away towards it.
std::string PartnerOfTenSentence(const ArithmeticStep &step, bool plus)
{
    std::vector<std::string> clauses;
    const int last = int(step.rods.size()) - 1;
    for (int i = 0; i <= last; ++i)
        clauses.push_back(RodClause(step.abacus, step.rods[i], step.place + (plus ? i : last - i)));
    return Crossing(step.place) + " mit dem Partner zur 10: " + Joined(clauses) + ".";
}

// The rods of a bundling or unbundling, each with its exchange.
std::string ExchangeSentence(const ArithmeticStep &step, bool bundle)
{
    const int place = step.place;
    const RodChange &here = step.rods[bundle ? 0 : 1], &next = step.rods[bundle ? 1 : 0];
    const std::string tens = PlaceAt(place).one
                                 ? "die " + Counted(10, place)
                                 : std::string("bei den ") + PlaceAt(place).many + " alle 10";
    const auto beads = [&](const RodChange &change) {
        return Exchanges(change) ? " (" + BeadByBead(step.abacus, change) + ")" : std::string();
    };
    if (bundle)
        return "Bündeln: schiebe " + tens + " zurück" + beads(here) + " und " +
               Moved(true, 1, place + 1, "dafür") + beads(next) + ".";
    const std::string said = Moved(false, 1, place + 1) + beads(next) + " und " +
                             Moved(true, 10, place, "dafür") + beads(here) + ".";
    return step.opens >= 0 ? Crossing(step.opens) + " – entbündeln: " + said
                           : "Entbündeln: " + said;
}

} // namespace

ArithmeticStep FittedToBeads(const ArithmeticStep &step, const AbacusRods &rods)
{
    ArithmeticStep fitted = step;
    if (step.abacus != akEuropean)
        return fitted; // the soroban's beads follow from the worth, the schoty has no fives
    for (RodChange &change : fitted.rods) {
        const RodState at = rods.at(change.rod);
        if (RodWorth(akEuropean, at) != change.before || at.upper == change.upperBefore)
            continue;
        change.upperBefore = at.upper;
        Plan(akEuropean, change);
    }
    if (fitted.kind == StepKind::Direct || fitted.kind == StepKind::PartnerOfFive)
        fitted.kind = Exchanges(fitted.rods.front()) ? StepKind::PartnerOfFive : StepKind::Direct;
    return fitted;
}

int FivesMoved(const RodChange &change)
{
    return change.upperBefore < 0 ? 0 : change.upperAfter - change.upperBefore;
}

int OnesMoved(const RodChange &change)
{
    return change.after - change.before - Five * FivesMoved(change);
}

bool FivesFirst(const RodChange &change)
{
    return change.via == change.before + Five * FivesMoved(change);
}

std::string PlaceName(int place)
{
    return PlaceAt(place).many;
}

std::string StepSentence(const ArithmeticStep &step, Operation operation)
{
    const bool plus = operation == Operation::Plus;
    const int place = step.place;
    const RodChange &change = step.rods.front();
    const int by = std::abs(change.after - change.before);
    switch (step.kind) {
    case StepKind::Direct: return WithBeads(Capitalized(Moved(plus, by, place)), step);
    case StepKind::PartnerOfFive: return PartnerOfFiveSentence(step);
    case StepKind::FillToTen:
        return WithBeads(Crossing(place) + ": fülle die " + PlaceAt(place).many +
                             " auf 10 auf – lege " + std::to_string(by) + " dazu",
                         step);
    case StepKind::Bundle: return ExchangeSentence(step, true);
    case StepKind::Rest: return RestSentence(step, plus);
    case StepKind::Clear: {
        const std::string where =
            PlaceAt(place).one ? "" : std::string("bei den ") + PlaceAt(place).many + " ";
        const auto [those, there] = ThoseThere(by, place);
        return Crossing(place) + ": nimm " + where + "erst " + those + " weg, " + there + ".";
    }
    case StepKind::Unbundle: return ExchangeSentence(step, false);
    case StepKind::PartnerOfTen: return PartnerOfTenSentence(step, plus);
    }
    return {};
}

std::string RodWithPlace(TAbacusKind kind, int rod)
{
    std::string named = "Stab " + std::to_string(rod);
    for (int place = 0; place < DigitsOn(kind); ++place)
        if (RodOfPlace(kind, place) == rod)
            return named + " (" + PlaceAt(place).many + ")";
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

RodWorths WorthsOf(TAbacusKind kind, const AbacusRods &rods)
{
    RodWorths worths{};
    for (int rod = 1; rod <= RodCount; ++rod)
        if (Counts(kind, rod))
            worths[rod] = static_cast<int>(RodWorth(kind, rods.at(rod)));
    return worths;
}

StepCheck CheckStep(TAbacusKind kind, const ArithmeticStep &step, const RodWorths &atStart,
                    const AbacusRods &now)
{
    const RodWorths worths = WorthsOf(kind, now);
    StepCheck check;
    RodFlags inStep{};
    for (const RodChange &change : step.rods) {
        inStep[change.rod] = true;
        check.notYet[change.rod] = worths[change.rod] != change.after;
    }
    bool clean = true;
    for (int rod = 1; rod <= RodCount; ++rod) {
        check.outside[rod] = !inStep[rod] && Counts(kind, rod) && worths[rod] != atStart[rod];
        clean = clean && !check.outside[rod] && !check.notYet[rod];
    }
    check.done = clean;
    return check;
}

bool OnTheWay(TAbacusKind kind, const ArithmeticStep &step, const RodWorths &atStart,
              const RodWorths &now)
{
    RodFlags inStep{};
    const bool oneRod = step.rods.size() == 1;
    for (const RodChange &change : step.rods) {
        inStep[change.rod] = true;
        const int worth = now[change.rod];
        const bool between = worth >= std::min(change.before, change.after) &&
                             worth <= std::max(change.before, change.after);
        // Half-way: the upper beads moved and not yet the lower ones, or these
        // and not yet those.
        const bool halfWay =
            change.upperBefore >= 0 && (worth == change.before + Five * FivesMoved(change) ||
                                        worth == change.before + OnesMoved(change));
        if (!(worth == change.before || worth == change.after || halfWay || (oneRod && between)))
            return false;
    }
    for (int rod = 1; rod <= RodCount; ++rod)
        if (!inStep[rod] && Counts(kind, rod) && now[rod] != atStart[rod])
            return false;
    return true;
}
