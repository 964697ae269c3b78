#pragma once

#include <cstdint>
#include <string_view>

// Converts a whole number text: leading blanks, an optional sign, then decimal
// digits or "$", "0x" or "0X" with up to sixteen hexadecimal digits, read as a
// 64-bit two's-complement pattern. Throws UserError
// "'<text>' is not a valid integer value" on anything else.
std::int64_t StrToInt64(std::string_view text);

// The number field's text as a number: as StrToInt64, but an empty text is 0.
std::int64_t NumberFromText(std::string_view text);
