#pragma once
// Arithmetic on the positions, sizes and offsets a title gives. They are 32-bit signed numbers and
// may lie anywhere in that range, so a sum or difference of two of them may not fit: it is worked
// out in 64 bits. A result that goes back into a 32-bit field (a control's Left, a LineState slot)
// wraps as 32-bit two's complement arithmetic does; comparisons are made on the wide values.
#include <cstdint>

using Wide = std::int64_t;

// The 32-bit two's complement value of a wide result (well defined since C++20).
constexpr std::int32_t Wrap32(Wide value) {
    return static_cast<std::int32_t>(value);
}

// A point to read a picture at: past the 32-bit range it stays past every picture's edge
// instead of wrapping back into it.
constexpr std::int32_t Clamp32(Wide value) {
    return value < INT32_MIN   ? INT32_MIN
           : value > INT32_MAX ? INT32_MAX
                               : static_cast<std::int32_t>(value);
}
