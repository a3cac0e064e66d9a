/*
 * Checks the conversion of millimetres and font sizes to whole points, and the arithmetic that
 * stops at the ends of int32_t. Each conversion has a table whose rows run through one
 * parameterised test body. The rounding differs between them: lengths go to the nearest point with
 * ties to even, font heights go up.
 */
#include "model/Units.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct TMmCase {
    uint8_t PointsPerMm;
    double Mm;
    int32_t Points;
};

class MmToPointsTest : public ::testing::TestWithParam<TMmCase> {};

TEST_P(MmToPointsTest, RoundsHalvesToEven) {
    const TMmCase& c = GetParam();
    // Without the cast to int the uint8_t would be printed as a character.
    EXPECT_EQ(MmToPoints(c.PointsPerMm, c.Mm), c.Points) << c.Mm << " mm at " << int(c.PointsPerMm);
}

INSTANTIATE_TEST_SUITE_P(Table, MmToPointsTest,
                         ::testing::Values(TMmCase{20, 0.125, 2}, TMmCase{12, 0.125, 2},
                                           TMmCase{24, 0.3, 7}, TMmCase{24, 297.0, 7128},
                                           TMmCase{24, 210.0, 5040}, TMmCase{4, 0.125, 0},
                                           TMmCase{4, 0.375, 2}, TMmCase{24, -0.0625, -2},
                                           TMmCase{2, -1.25, -2}, TMmCase{0, 1e300, 0},
                                           TMmCase{24, 0.0, 0}));

TEST(MmToPoints, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(MmToPoints(24, 1e308), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MmToPoints(255, -1e308), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MmToPoints(24, std::numeric_limits<double>::infinity()),
              std::numeric_limits<int32_t>::max());
    // NaN has no nearest end of the range, so it gives 0.
    EXPECT_EQ(MmToPoints(24, std::numeric_limits<double>::quiet_NaN()), 0);
    // This tie lies just below the maximum and is still exact in a double; it rounds to the even
    // 2147483646 and does not saturate.
    EXPECT_EQ(MmToPoints(1, 2147483646.5), 2147483646);
}

struct TFontCase {
    uint8_t PointsPerMm;
    int Size;
    int32_t Height;
};

class FontHeightTest : public ::testing::TestWithParam<TFontCase> {};

// The rows fit size × points per mm × 25.4 / 96: size 10 at 24 gives 63.5, hence 64. Up means
// towards positive infinity, so size -10 gives -63.5 and then -63.
TEST_P(FontHeightTest, RoundsUp) {
    const TFontCase& c = GetParam();
    EXPECT_EQ(FontHeightForResolution(c.PointsPerMm, c.Size), c.Height)
        << "size " << c.Size << " at " << int(c.PointsPerMm);
}

// Whole results stay whole: 20 pt at 24 points per mm is exactly 127.
INSTANTIATE_TEST_SUITE_P(Table, FontHeightTest,
                         ::testing::Values(TFontCase{24, 10, 64}, TFontCase{12, 10, 32},
                                           TFontCase{24, 12, 77}, TFontCase{24, 20, 127},
                                           TFontCase{48, 10, 127}, TFontCase{0, 10, 0},
                                           TFontCase{24, 0, 0}, TFontCase{24, -10, -63}));

TEST(SaturatingArithmetic, HoldsAtTheEnds) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    // Plain signed addition would overflow here, which is undefined behaviour in C++; the result
    // has to stay at the end it would have crossed.
    EXPECT_EQ(SaturatingAdd(max, 1), max);
    EXPECT_EQ(SaturatingAdd(min, -1), min);
    EXPECT_EQ(SaturatingSub(min, 1), min);
    EXPECT_EQ(SaturatingSub(max, -1), max);
    EXPECT_EQ(SaturatingSub(7128, 120), 7008);
}

} // namespace
