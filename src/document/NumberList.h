#pragma once
// Comma lists of integers in attributes such as pozice="120,45".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct NumberList {
    static constexpr int kMaxValues = 10;
    std::int32_t count = 0;                        // items in the text, at most kMaxValues
    std::array<std::int32_t, kMaxValues> values{}; // an invalid item is 0; unused entries are 0
};

// A side-specific list "l:LEFT p:RIGHT" gives the part for the side ("vlevo" the left one,
// anything else the right one); other texts are used whole. Letter case is ignored.
NumberList ParseNumbers(std::string_view text, std::string_view side);
// What is wrong with a list as ParseNumbers reads it for the side (an item that is no integer,
// more items than a list holds, fewer than atLeast), or nothing.
std::optional<std::string> NumberListProblem(std::string_view text, std::string_view side,
                                             std::size_t atLeast = 0);
