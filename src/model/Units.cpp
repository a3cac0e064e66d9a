/*
 * Turns lengths and font sizes into 32-bit drawing points, working in long double or 64-bit
 * integers and clamping at the end so that nothing wraps.
 */
#include "model/Units.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {
int32_t Saturate(long double x) {
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (x <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // Casting NaN or a value out of range is undefined, so the checks above must come first.
    return static_cast<int32_t>(x);
}
} // namespace

int32_t RoundHalfEven(long double x) {
    // rintl follows the rounding mode, which is round-to-nearest-even by default.
    return Saturate(std::rintl(x));
}

int32_t CeilToInt32(long double x) { return Saturate(std::ceil(x)); }

int32_t MmToPoints(uint8_t pointsPerMm, double mm) {
    return RoundHalfEven(static_cast<long double>(pointsPerMm) * static_cast<long double>(mm));
}

int32_t FontHeightForResolution(uint8_t pointsPerMm, int size) {
    // size × pointsPerMm × 25.4 / 96 in exact integer arithmetic, so whole results stay whole.
    const int64_t numerator = int64_t(size) * pointsPerMm * 254;
    // Division drops the fraction, so a positive remainder rounds up: size 10 at 24 gives 60960 /
    // 960 = 63.5, hence 64. Negative results are already rounded up.
    int64_t height = numerator / 960;
    if (numerator > 0 && numerator % 960 != 0)
        ++height;
    return Saturate(static_cast<long double>(height));
}

int32_t SaturatingAdd(int32_t a, int32_t b) { return Sat(int64_t(a) + int64_t(b)); }

int32_t SaturatingSub(int32_t a, int32_t b) { return Sat(int64_t(a) - int64_t(b)); }
