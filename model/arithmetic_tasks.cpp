#include "arithmetic_tasks.h"

#include "user_error.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int MostTries = 1000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The marks that group thousands as teachers write them: a point, a blank,
// a no-break space and a narrow one (UTF-8).
constexpr std::string_view ThousandsMarks[] = {".", " ", "\u00A0", "\u202F"};

std::size_t DigitsAt(std::string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length]))
        ++length;
    return length;
}

// A whole number of at most 18 digits at the front of the text, which it
// takes off, its thousands maybe grouped ("1.000", "1 000"): a mark counts
// as one only where three digits and no fourth follow it. Nothing where
// there is no number.
std::optional<std::int64_t> TakeNumber(std::string_view &text)
{
    std::string digits(text.substr(0, DigitsAt(text)));
    if (digits.empty())
        return std::nullopt;
    text.remove_prefix(digits.size());
    for (bool grouped = true; grouped;) {
        grouped = false;
        for (const std::string_view mark : ThousandsMarks) {
            if (text.substr(0, mark.size()) != mark)
                continue;
            const std::string_view after = text.substr(mark.size());
            if (DigitsAt(after) != 3)
                continue;
            digits += after.substr(0, 3);
            text = after.substr(3);
            grouped = true;
            break;
        }
    }
    if (digits.size() > 18)
        return std::nullopt;
    return std::stoll(digits);
}

// Blanks, and the line's end that a paste brings along.
void SkipBlanks(std::string_view &text)
{
    static constexpr std::string_view Blanks = " \t\r\n";
    static constexpr std::string_view Spaces[] = {"\u00A0", "\u202F"};
    for (bool skipped = true; skipped;) {
        skipped = !text.empty() && Blanks.find(text.front()) != std::string_view::npos;
        if (skipped) {
            text.remove_prefix(1);
            continue;
        }
        for (const std::string_view space : Spaces)
            if (text.substr(0, space.size()) == space) {
                text.remove_prefix(space.size());
                skipped = true;
            }
    }
}

// The sign at the front of the text, which it takes off: "+", or for minus
// the hyphen, the minus sign or the en dash that word processors put.
std::optional<Operation> TakeSign(std::string_view &text)
{
    static constexpr std::pair<std::string_view, Operation> Signs[] = {
        {"+", Operation::Plus},
        {"-", Operation::Minus},
        {"\u2212", Operation::Minus},
        {"\u2013", Operation::Minus},
    };
    for (const auto &[sign, operation] : Signs)
        if (text.substr(0, sign.size()) == sign) {
            text.remove_prefix(sign.size());
            return operation;
        }
    return std::nullopt;
}

} // namespace

bool TaskCrossesTen(TAbacusKind kind, const ArithmeticTask &task)
{
    const auto steps =
        ArithmeticSteps(kind, task.first, task.second, task.operation, PlaceOrder::UnitsFirst);
    return std::any_of(steps.begin(), steps.end(), CrossesTen);
}

bool TasksPossible(Operations operations, TenCrossing crossing, int digits)
{
    return !(operations == Operations::Minus && crossing == TenCrossing::With && digits <= 1);
}

std::int64_t ArithmeticTasks::number(int digits)
{
    std::uniform_int_distribution<int> first(1, 9), other(0, 9);
    std::int64_t number = first(engine_);
    for (int digit = 1; digit < digits; ++digit)
        number = number * 10 + other(engine_);
    return number;
}

// Digit by digit, none of them crossing a ten: a digit of the second number
// at most what the first leaves to 9, or what it holds.
std::optional<ArithmeticTask> ArithmeticTasks::without(TAbacusKind kind, Operation operation,
                                                       int digits)
{
    for (int tries = 0; tries < MostTries; ++tries) {
        const std::int64_t first = number(digits);
        const int places = std::uniform_int_distribution<int>(1, digits)(engine_);
        std::int64_t second = 0, scale = 1, rest = first;
        for (int place = 0; place < places; ++place, rest /= 10, scale *= 10) {
            const int digit = static_cast<int>(rest % 10);
            const int most = operation == Operation::Plus ? 9 - digit : digit;
            second += scale * std::uniform_int_distribution<int>(0, most)(engine_);
        }
        const ArithmeticTask task{first, second, operation};
        if (second > 0 && TaskFits(kind, first, second, operation) && !TaskCrossesTen(kind, task))
            return task;
    }
    return std::nullopt;
}

std::optional<ArithmeticTask> ArithmeticTasks::next(TAbacusKind kind, Operations operations,
                                                    TenCrossing crossing, int digits)
{
    digits = std::clamp(digits, 1, DigitsOn(kind));
    if (!TasksPossible(operations, crossing, digits))
        return std::nullopt;
    for (int tries = 0; tries < MostTries; ++tries) {
        Operation operation = operations == Operations::Minus ? Operation::Minus : Operation::Plus;
        if (operations == Operations::Both && std::bernoulli_distribution(0.5)(engine_))
            operation = Operation::Minus;
        if (operation == Operation::Minus && crossing == TenCrossing::With && digits == 1)
            operation = Operation::Plus; // no difference of one digit crosses a ten
        if (crossing == TenCrossing::Without)
            return without(kind, operation, digits);
        const std::int64_t first = number(digits);
        const std::int64_t second = number(std::uniform_int_distribution<int>(1, digits)(engine_));
        const ArithmeticTask task{first, second, operation};
        if (!TaskFits(kind, first, second, operation))
            continue;
        if (crossing == TenCrossing::With && !TaskCrossesTen(kind, task))
            continue;
        return task;
    }
    return std::nullopt;
}

ArithmeticTask ParseTask(std::string_view text, TAbacusKind kind)
{
    const UserError notATask("Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder "
                             "„64 - 28“.");
    SkipBlanks(text);
    const auto first = TakeNumber(text);
    SkipBlanks(text);
    const auto operation = TakeSign(text);
    SkipBlanks(text);
    const auto second = TakeNumber(text);
    SkipBlanks(text);
    if (!first || !operation || !second || !text.empty())
        throw notATask;
    const ArithmeticTask task{*first, *second, *operation};
    if (task.operation == Operation::Minus && task.second > task.first)
        throw UserError("Das Ergebnis wäre kleiner als 0. Die erste Zahl muss mindestens so "
                        "groß sein wie die zweite.");
    if (!TaskFits(kind, task.first, task.second, task.operation))
        throw UserError("Das passt nicht auf den Abakus: Zahlen und Ergebnis dürfen höchstens " +
                        std::to_string(DigitsOn(kind)) + " Stellen haben.");
    return task;
}
