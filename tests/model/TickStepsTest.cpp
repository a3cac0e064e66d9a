/*
 * Fixes the arithmetic of axis ticks: choosing a step for a largest value, counting the ticks a
 * step gives, and judging whether a fixed step gives too many. Tables hold the exact results and
 * edge cases, while a sweep over nearly the whole range of double checks general properties by
 * feeding the chosen step into the counter.
 */
#include "model/TickSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The rows fit the smallest such step that gives at most ten ticks. For 9999 a step of 1000 gives
// 0 to 9000, ten ticks; for 10000 it would give eleven, so 2000 is taken. Without a positive
// finite maximum the step is 0.
TEST(TickSteps, TheAutomaticStepIsOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double Max;
        double Step;
    } cases[] = {
        {10000, 2000},
        {9999, 1000},
        {1, 0.2},
        {0.3, 0.05},
        {4.2e6, 5e5},
        {8.41e8, 1e8},
        {12.5, 2},
        {50, 10},
        {1e308, 2e307},
        {0, 0},
        {-5, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AutoTickStep(c.Max), c.Step) << c.Max;
}

TEST(TickSteps, TheAutomaticStepGivesFourToTenTicksOnAnyScale) {
    // The factor 1.37 visits about seven maxima in each power of ten, at ever different leading
    // digits.
    for (double max = 1e-300; max < 1e300; max *= 1.37) {
        const double step = AutoTickStep(max);
        ASSERT_GT(step, 0) << max;
        const int64_t ticks = TickCount(max, step);
        EXPECT_GE(ticks, 4) << max;
        EXPECT_LE(ticks, 10) << max;
        // Dividing by its power of ten leaves the step's leading figure, such as 5 for 0.05; the
        // tolerance absorbs the rounding of pow.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9)
            << step;
    }
}

TEST(TickSteps, TicksAreCountedFromZeroUpToTheTallerColumn) {
    const struct {
        double Max;
        double Step;
        int64_t Ticks;
    } cases[] = {
        {10000, 5000, 3}, {10000, 0.7, 14286}, {0, 5, 1},     {-1, 5, 0},
        {10, 0, 1},       {10, -2, 1},         {0.3, 0.1, 4}, {1e308, 1e-300, INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickCount(c.Max, c.Step), c.Ticks) << c.Max << " " << c.Step;
}

// Values in the millions under the new chart's step of 5000 draw some 841 labels.
TEST(TickSteps, MoreThanFiftyFixedTicksAreTooMany) {
    EXPECT_TRUE(FixedStepDrawsTooManyTicks(4.2e6, 5000));
    // The limit lies between these two rows: 250000 / 5000 gives 51 ticks, 245000 gives exactly
    // 50.
    EXPECT_TRUE(FixedStepDrawsTooManyTicks(250000, 5000));
    EXPECT_FALSE(FixedStepDrawsTooManyTicks(245000, 5000));
    EXPECT_FALSE(FixedStepDrawsTooManyTicks(10000, 5000));
    EXPECT_FALSE(FixedStepDrawsTooManyTicks(10000, 0));
    EXPECT_TRUE(FixedStepDrawsTooManyTicks(10000, 0.7));
}
