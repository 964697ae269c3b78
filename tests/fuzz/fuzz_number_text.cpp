// Any byte string is either a number or the one error message naming it.
// Accepted texts are checked against std::from_chars, which reads the same
// digits independently of the program's own reader.

#include "number_text.h"
#include "user_error.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

template <typename T> std::optional<T> WholeFromChars(std::string_view digits, int base)
{
    T value{};
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// What the text rules give: blanks, a sign, then decimal digits or a
// hexadecimal prefix and a 64-bit pattern.
std::optional<std::int64_t> Expected(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const std::size_t prefix = text.starts_with('$')                                ? 1
                               : (text.starts_with("0x") || text.starts_with("0X")) ? 2
                                                                                    : 0;
    text.remove_prefix(prefix);
    if (text.empty() || text.starts_with('-') || text.starts_with('+'))
        return std::nullopt;
    if (prefix > 0) {
        const auto pattern = WholeFromChars<std::uint64_t>(text, 16);
        if (!pattern)
            return std::nullopt;
        return static_cast<std::int64_t>(negative ? 0 - *pattern : *pattern);
    }
    if (!IsDigit(text.front()))
        return std::nullopt;
    return WholeFromChars<std::int64_t>((negative ? "-" : "") + std::string(text), 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int64_t> expected = Expected(text);
    try {
        const std::int64_t value = StrToInt64(text);
        Require(expected == value);
        Require(StrToInt64(std::to_string(value)) == value);
    } catch (const UserError &error) {
        Require(!expected);
        Require(error.message() == "'" + text + "' is not a valid integer value");
    }
    return 0;
}
