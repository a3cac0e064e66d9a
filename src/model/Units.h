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

// Rounds to the nearest integer, halves to the even neighbour, saturating at the ends of
// the 32-bit range; NaN gives 0.
int32_t RoundHalfEven(long double x);

// The smallest integer not below x, saturating like RoundHalfEven.
int32_t CeilToInt32(long double x);

// Millimetres to drawing points at the given resolution.
int32_t MmToPoints(uint8_t pointsPerMm, double mm);

// The point size at which a font of `size` points comes out at its true size when one
// drawing point counts as a pixel at 96 per inch.
int32_t FontHeightForResolution(uint8_t pointsPerMm, int size);

// a + b, held at the ends of the 32-bit range instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b);

// a - b, held at the ends of the 32-bit range instead of wrapping.
int32_t SaturatingSub(int32_t a, int32_t b);
