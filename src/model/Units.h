#pragma once

#include <cstdint>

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
