#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Blitzrechnen, flash anzan: a chain of numbers flashed one after another,
// which the pupil adds (and takes away) in the head.
//
// The rules:
// - every number of the chain has exactly the digits asked, never starting
//   with 0;
// - with plus and minus, each number after the first is taken away with a
//   chance of one in three, where the running sum allows it: the running
//   sum never goes below 0;
// - "Achtung …" stands for one Takt, then a blank gap, then the numbers,
//   each for one Takt with a blank gap between two; the gap is a fifth of
//   the Takt, at least 50 ms, so that two equal numbers never look like one;
// - every time is counted from the chain's one start, never by adding
//   delays one after another: number k (from 0) shows at
//   Takt + gap + k × (Takt + gap).

// A level of the exercise: the digits of each number, how many numbers,
// and the time each is shown.
struct FlashLevel {
    int digits = 1;
    int numbers = 3;
    int taktMs = 1500;
    bool operator==(const FlashLevel &) const = default;
};

// "Stufe 1" to "Stufe 12", as clubs grade it: more digits, more numbers,
// less time.
inline constexpr std::array<FlashLevel, 12> FlashLevels{{
    {1, 3, 1500},
    {1, 4, 1000},
    {1, 6, 1000},
    {1, 8, 1000},
    {1, 10, 1000},
    {2, 3, 1000},
    {2, 4, 1000},
    {2, 5, 1000},
    {2, 7, 1000},
    {2, 10, 1000},
    {3, 5, 1000},
    {3, 10, 1000},
}};

// What a teacher may choose by hand.
inline constexpr int FlashLeastDigits = 1, FlashMostDigits = 5;
inline constexpr int FlashLeastNumbers = 2, FlashMostNumbers = 15;
inline constexpr std::array<int, 7> FlashTakts{300, 500, 750, 1000, 1500, 2000, 3000}; // ms

// The level of these values, counted from 1; 0 where none has them.
int FlashLevelOf(const FlashLevel &values);

enum class ChainOperations { Plus, PlusAndMinus };

struct ChainNumber {
    std::int64_t value = 0;
    bool minus = false; // taken away from the running sum
    bool operator==(const ChainNumber &) const = default;
};
using FlashChain = std::vector<ChainNumber>;

// Chains at random from one generator, seeded once.
class FlashChains {
public:
    explicit FlashChains(std::uint64_t seed) : engine_(seed) {}
    FlashChain next(int digits, int numbers, ChainOperations operations);

private:
    std::mt19937_64 engine_;
};

// The chain's result.
std::int64_t ChainSum(const FlashChain &chain);

// The chain as a list, one number a line with the running sum beside it:
// "  47 → 47", "+ 38 → 85", "− 12 → 73" (a real minus sign), the numbers
// right-aligned under each other. UTF-8.
std::vector<std::string> ChainListing(const FlashChain &chain);

// The blank between two numbers.
int FlashGapMs(int taktMs);

// What the board shows from a moment on: "Achtung …", a number of the
// chain, nothing, or the question for the sum at the chain's end.
struct FlashEvent {
    enum class Kind { Attention, Number, Blank, Question };
    Kind kind = Kind::Attention;
    int index = 0;         // of the number shown
    std::int64_t atMs = 0; // from the chain's start
    bool operator==(const FlashEvent &) const = default;
};
std::vector<FlashEvent> FlashTimeline(int numbers, int taktMs);

// A whole number in German words as it is read aloud: "siebenundvierzig",
// "zwölf", "dreitausendeinhundertzwei"; 0 to 999 999.
std::string GermanNumberWords(std::int64_t number);

// What is read aloud for each number of the chain: the first alone, each
// other with its sign: "siebenundvierzig", "plus achtunddreißig",
// "minus zwölf".
std::vector<std::string> ChainSpoken(const FlashChain &chain);
