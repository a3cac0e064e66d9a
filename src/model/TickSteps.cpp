#include "model/TickSteps.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

constexpr int64_t MaxAutoTicks = 10;
// A quotient that misses a whole number by rounding alone still counts as that number: the
// tick at the top of 0.3 at a step of 0.1 is there.
constexpr double Slack = 1e-9;

} // namespace

double AutoTickStep(double max) {
    if (!(max > 0) || !std::isfinite(max))
        return 0;
    const double magnitude = std::floor(std::log10(max));
    for (double exponent = magnitude - 1; exponent <= magnitude + 1; ++exponent)
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * std::pow(10.0, exponent);
            if (step > 0 && std::isfinite(step) && TickCount(max, step) <= MaxAutoTicks)
                return step;
        }
    return 0;
}

int64_t TickCount(double max, double step) {
    if (!(max >= 0))
        return 0;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(max))
        return 1;
    const double steps = std::floor(max / step * (1 + Slack));
    if (steps >= double(std::numeric_limits<int64_t>::max() - 1))
        return std::numeric_limits<int64_t>::max();
    return int64_t(steps) + 1;
}

bool FixedStepDrawsTooManyTicks(double max, double step) {
    return TickCount(max, step) > MaxFixedStepTicks;
}
