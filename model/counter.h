#pragma once

#include <cstdint>

// The count of the animation; it keeps its value between runs.
extern std::int64_t Counter;

// The next count: one more, wrapping from the largest 64-bit number to the smallest.
constexpr std::int64_t NextCount(std::int64_t count)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(count) + 1);
}
