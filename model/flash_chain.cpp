/*
 * Draws chains of numbers and turns them into a sum, a printed list and spoken German, and plans
 * the times for showing them. Values stay positive with the sign in `minus`, so each function that
 * walks a chain applies the sign itself. FlashTimeline knows only the count and the Takt; the
 * index in its events leads back to the number in the chain. The engine moves on with each draw,
 * so the same seed gives the same chains only for the same calls in the same order.
 */
#include "flash_chain.h"

#include <algorithm>

namespace {

// Exponent 0 gives 1; above 18 the result no longer fits 64 bits.
std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// "ein" as it stands before "hundert", "tausend" and "und".
const char *const Ones[] = {"",     "ein",   "zwei",   "drei", "vier",
                            "fünf", "sechs", "sieben", "acht", "neun"};
const char *const Teens[] = {"zehn",     "elf",      "zwölf",    "dreizehn", "vierzehn",
                             "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
// Indexed by the tens digit; the first two stay empty because numbers below 20 are worded from the
// other tables.
const char *const Tens[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                            "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// 1 to 999, as it stands before "tausend" too ("ein", not "eins").
std::string UpToThousand(int number)
{
    std::string words;
    if (number >= 100) {
        words += std::string(Ones[number / 100]) + "hundert";
        number %= 100;
    }
    // German says the units before the tens: 347 has 47 left here and adds "siebenundvierzig" to
    // "dreihundert". A remainder of 0 adds the empty Ones[0].
    if (number >= 20) {
        if (number % 10 != 0)
            words += std::string(Ones[number % 10]) + "und";
        words += Tens[number / 10];
    } else if (number >= 10) {
        words += Teens[number - 10];
    } else {
        words += Ones[number];
    }
    return words;
}

// "ein" alone is said "eins", also at the end of a larger number
// ("hunderteins"), but not in "einundzwanzig".
std::string Ending(std::string words, int lastTwo)
{
    // Takes the last two digits, not the last one: 101 gets its "s", while 21 and 11 do not.
    if (lastTwo == 1)
        words += "s";
    return words;
}

} // namespace

int FlashLevelOf(const FlashLevel &values)
{
    const auto found = std::find(FlashLevels.begin(), FlashLevels.end(), values);
    return found == FlashLevels.end() ? 0 : int(found - FlashLevels.begin()) + 1;
}

FlashChain FlashChains::next(int digits, int numbers, ChainOperations operations)
{
    // Two digits give 10 to 99, one digit 1 to 9, so 0 is never drawn.
    std::uniform_int_distribution<std::int64_t> value(PowerOfTen(digits - 1),
                                                      PowerOfTen(digits) - 1);
    std::uniform_int_distribution<int> oneInThree(0, 2);
    FlashChain chain;
    std::int64_t sum = 0;
    for (int index = 0; index < numbers; ++index) {
        ChainNumber number{value(engine_), false};
        // A number chosen for minus but larger than the sum stays plus: at 47, a 52 is added. An
        // equal one may bring the sum to exactly 0.
        if (index > 0 && operations == ChainOperations::PlusAndMinus && oneInThree(engine_) == 0)
            number.minus = number.value <= sum;
        sum += number.minus ? -number.value : number.value;
        chain.push_back(number);
    }
    return chain;
}

std::int64_t ChainSum(const FlashChain &chain)
{
    std::int64_t sum = 0;
    for (const ChainNumber &number : chain)
        sum += number.minus ? -number.value : number.value;
    return sum;
}

std::vector<std::string> ChainListing(const FlashChain &chain)
{
    std::size_t width = 0;
    for (const ChainNumber &number : chain)
        width = std::max(width, std::to_string(number.value).size());
    std::vector<std::string> lines;
    std::int64_t sum = 0;
    for (std::size_t index = 0; index < chain.size(); ++index) {
        const ChainNumber &number = chain[index];
        sum += number.minus ? -number.value : number.value;
        const std::string digits = std::to_string(number.value);
        // The padding counts digits only, since the minus sign takes several bytes in UTF-8 and
        // would spoil a width taken from the whole string.
        const std::string sign = index == 0 ? " " : number.minus ? "\u2212" : "+";
        lines.push_back(sign + " " + std::string(width - digits.size(), ' ') + digits + " \u2192 " +
                        std::to_string(sum));
    }
    return lines;
}

int FlashGapMs(int taktMs)
{
    // A Takt of 1500 gives 300 ms; below 250 the floor of 50 applies.
    return std::max(taktMs / 5, 50);
}

std::vector<FlashEvent> FlashTimeline(int numbers, int taktMs)
{
    using Kind = FlashEvent::Kind;
    const std::int64_t takt = taktMs, step = takt + FlashGapMs(taktMs);
    std::vector<FlashEvent> events{{Kind::Attention, 0, 0}, {Kind::Blank, 0, takt}};
    for (int index = 0; index < numbers; ++index) {
        // For two numbers at a Takt of 1000 the gap is 200: blank at 1000, numbers at 1200 and
        // 2400, a blank at 2200 between them, and the question at 3400, directly after the last
        // number.
        const std::int64_t shown = step + index * step;
        events.push_back({Kind::Number, index, shown});
        if (index + 1 < numbers)
            events.push_back({Kind::Blank, index, shown + takt});
        else
            events.push_back({Kind::Question, index, shown + takt});
    }
    return events;
}

std::string GermanNumberWords(std::int64_t number)
{
    if (number == 0)
        return "null";
    // 3102 splits into 3 and 102. The thousands skip Ending, so 1001 becomes "eintausendeins".
    const int thousands = int(number / 1000), rest = int(number % 1000);
    std::string words;
    if (thousands > 0)
        words += UpToThousand(thousands) + "tausend";
    if (rest > 0)
        words += Ending(UpToThousand(rest), rest % 100);
    return words;
}

std::vector<std::string> ChainSpoken(const FlashChain &chain)
{
    std::vector<std::string> spoken;
    for (std::size_t index = 0; index < chain.size(); ++index) {
        const std::string words = GermanNumberWords(chain[index].value);
        spoken.push_back(index == 0 ? words : (chain[index].minus ? "minus " : "plus ") + words);
    }
    return spoken;
}
