#pragma once

#include <cstdint>
#include <limits>

// A 64-bit sum of drawing points held at the ends of the 32-bit range.
constexpr int32_t Sat(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
