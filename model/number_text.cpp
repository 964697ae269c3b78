/*
 * Turns text into a signed 64-bit number. Convert strips blanks, sign and prefix, then hands the
 * rest to the decimal or the hexadecimal reader; each step reports failure as an empty optional.
 * StrToInt64 alone turns that failure into the UserError, and NumberFromText goes through it for
 * text that is not empty.
 */
#include "number_text.h"

#include "user_error.h"

#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::uint64_t LargestMagnitude = std::uint64_t{1} << 63; // of a negative number
constexpr int MaxHexDigits = 16;

// A character that is no digit keeps value at base and so fails the same test as a digit too large
// for the base: 'a' is 10, refused in base 10 and taken in base 16.
std::optional<int> DigitValue(char c, int base)
{
    int value = base; // no digit
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    if (value >= base)
        return std::nullopt;
    return value;
}

// Decimal digits up to the 64-bit magnitude that the sign allows.
std::optional<std::uint64_t> DecimalMagnitude(std::string_view digits, bool negative)
{
    const std::uint64_t limit = negative ? LargestMagnitude : LargestMagnitude - 1;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        const auto digit = DigitValue(c, 10);
        // Tested before multiplying, so the product cannot overflow. Without a minus,
        // 922337203685477580 may still take a 7, but an 8 lowers the quotient to
        // 922337203685477579 and is refused; after a minus the 8 passes.
        if (!digit || magnitude > (limit - *digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + *digit;
    }
    return magnitude;
}

// Hexadecimal digits as a bit pattern; leading zeros do not count as significant.
std::optional<std::uint64_t> HexPattern(std::string_view digits)
{
    std::uint64_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
        const auto digit = DigitValue(c, 16);
        if (!digit)
            return std::nullopt;
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > MaxHexDigits)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint64_t>(*digit);
    }
    return pattern;
}

bool StartsWithHexPrefix(std::string_view text)
{
    return text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X");
}

// Negation and the conversion back to signed wrap as two's complement
// (-$8000000000000000 is the smallest 64-bit number again).
std::optional<std::int64_t> Convert(std::string_view text)
{
    // Text of blanks only gives npos, which the minimum turns into the whole length, as
    // remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const bool hex = StartsWithHexPrefix(text);
    if (hex)
        text.remove_prefix(text.starts_with('$') ? 1 : 2);
    if (text.empty())
        return std::nullopt;
    const auto magnitude = hex ? HexPattern(text) : DecimalMagnitude(text, negative);
    if (!magnitude)
        return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - *magnitude : *magnitude);
}

} // namespace

std::int64_t StrToInt64(std::string_view text)
{
    if (const auto value = Convert(text))
        return *value;
    throw UserError("'" + std::string(text) + "' is not a valid integer value");
}

std::int64_t NumberFromText(std::string_view text)
{
    return text.empty() ? 0 : StrToInt64(text);
}
