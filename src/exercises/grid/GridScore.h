#pragma once
// The relation grid's verdict: which relation joins each pair of neighbouring slots and how many
// pairs are related. Pure: the room reads the slots' classes and the relation lists and paints
// what comes out.
#include <array>
#include <cstdint>
#include <string>

namespace grid {

constexpr int kSide = 5;
constexpr int kSlots = kSide * kSide;

// The classes in the slots, slot n (1..25) at index n - 1; 0 is an empty slot.
using SlotClasses = std::array<std::int32_t, kSlots>;
// The relation lists green, yellow, brown ("[1–2][7–3]", the dash of code page 1250).
using RelationLists = std::array<std::string, 3>;

// The relation of two classes: 0 none, 1 green, 2 yellow, 3 brown. A pair is looked up both
// ways; a pair in several lists takes the strongest (the last) of them.
int RelationOf(std::int32_t a, std::int32_t b, const RelationLists& lists);

struct Score {
    // Across[r][c]: the border between slots (r, c) and (r, c + 1), rows and columns from 0.
    std::array<std::array<int, kSide - 1>, kSide> Across{};
    // Down[c][r]: the border between slots (r, c) and (r + 1, c).
    std::array<std::array<int, kSide - 1>, kSide> Down{};
    int Count = 0; // the borders with a relation
};
Score ScoreGrid(const SlotClasses& classes, const RelationLists& lists);

} // namespace grid
