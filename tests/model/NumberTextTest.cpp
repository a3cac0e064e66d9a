/*
 * Checks the plain conversion between doubles and text: FloatToText writes at most 15 significant
 * digits and TextToFloat reads such text back, or gives nullopt. Both take a decimal separator or
 * use the one in force, and neither deals with group separators. Tables cover writing, accepted
 * text and refused text; the round trip tests then join the two functions and show which values
 * survive. Reading is strict on purpose of those tables: a text with the wrong separator is
 * refused and not half read.
 */
#include "model/NumberText.h"
#include "model/FormatSettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

// Failures show the texts, not their code units.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr double Max = std::numeric_limits<double>::max();
// Infinity can be written as text but not read back, so it appears in the writing and round trip
// tests with opposite outcomes.
constexpr double Inf = std::numeric_limits<double>::infinity();

struct TWriteCase {
    double Value;
    const char* Text; // with a point; the comma variant is derived
};

class FloatToTextTest : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(FloatToTextTest, WritesUnderEitherSeparator) {
    const TWriteCase& c = GetParam();
    const QString point = QString::fromUtf8(c.Text);
    QString comma = point;
    // Replacing the point is enough, because a written number has at most one and the texts for
    // NaN and infinity have none.
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(FloatToText(c.Value, QLatin1Char('.')), point);
    EXPECT_EQ(FloatToText(c.Value, QLatin1Char(',')), comma);
}

// Fixed notation runs from 0.0001 to just below 1E15, and the choice is made after rounding to 15
// digits. So 0.00009999999999999999 is written "0.0001" and 999999999999999.9 becomes "1E15",
// while 999999999999999.4 stays fixed. The exponent has no plus and no padding, and negative zero
// loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatToTextTest,
    ::testing::Values(
        TWriteCase{297, "297"}, TWriteCase{0.5, "0.5"}, TWriteCase{0.0001, "0.0001"},
        TWriteCase{-12.25, "-12.25"}, TWriteCase{123456789012345.0, "123456789012345"},
        TWriteCase{1.0 / 3, "0.333333333333333"}, TWriteCase{2.0 / 3, "0.666666666666667"},
        TWriteCase{9e-5, "9E-5"}, TWriteCase{1e15, "1E15"}, TWriteCase{-2.5e20, "-2.5E20"},
        TWriteCase{0, "0"}, TWriteCase{-0.0, "0"}, TWriteCase{0.1 + 0.2, "0.3"},
        TWriteCase{100, "100"}, TWriteCase{1e14, "100000000000000"},
        TWriteCase{999999999999999.0, "999999999999999"}, TWriteCase{-4096, "-4096"},
        TWriteCase{0.00012345, "0.00012345"}, TWriteCase{-0.00001234, "-1.234E-5"},
        TWriteCase{123.456, "123.456"}, TWriteCase{0.00009999999999999999, "0.0001"},
        TWriteCase{999999999999999.4, "999999999999999"}, TWriteCase{999999999999999.9, "1E15"},
        TWriteCase{1234567890123456.0, "1.23456789012346E15"}, TWriteCase{1e-300, "1E-300"},
        TWriteCase{1.5e308, "1.5E308"}, TWriteCase{5e-324, "4.94065645841247E-324"},
        // Rounding the largest doubles up would leave the range; they round toward zero.
        TWriteCase{Max, "1.79769313486231E308"}, TWriteCase{-Max, "-1.79769313486231E308"},
        TWriteCase{std::nan(""), "NAN"}, TWriteCase{Inf, "INF"}, TWriteCase{-Inf, "-INF"}));

struct TReadCase {
    const char* Text;
    // The decimal separator in force for this row; the other one is then not part of a number.
    char Separator;
    double Value;
};

class TextToFloatTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(TextToFloatTest, Reads) {
    const TReadCase& c = GetParam();
    const std::optional<double> value =
        TextToFloat(QString::fromUtf8(c.Text), QLatin1Char(c.Separator));
    // Stops the test here when nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(value.has_value()) << c.Text;
    // An exact comparison: the reader has to arrive at the same double the compiler makes of the
    // literal. Zero and negative zero compare equal, so the row with "-0" does not tell them
    // apart.
    EXPECT_EQ(*value, c.Value) << c.Text;
}

// Spaces and tabs around the number are skipped, and digits may be missing on one side of the
// separator. A zero mantissa stays zero under a huge exponent and is not an overflow. In the last
// row the 1 stands 158 places after the point, and E150 brings it back to 1E-8, so leading zeros
// must be weighed together with the exponent.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToFloatTest,
    ::testing::Values(TReadCase{"297", '.', 297}, TReadCase{"2,5", ',', 2.5},
                      TReadCase{" 2,5 ", ',', 2.5}, TReadCase{"\t-12.25\t", '.', -12.25},
                      TReadCase{"+5", '.', 5}, TReadCase{"1E-6", ',', 0.000001},
                      TReadCase{"1e+3", '.', 1000}, TReadCase{"-2.5E20", '.', -2.5e20},
                      TReadCase{"9E-5", '.', 9e-5}, TReadCase{"1,5E2", ',', 150},
                      TReadCase{"5.", '.', 5}, TReadCase{".5", '.', 0.5}, TReadCase{",5", ',', 0.5},
                      TReadCase{"-0", '.', 0}, TReadCase{"00012", '.', 12},
                      TReadCase{"180", ',', 180},
                      TReadCase{"0.333333333333333", '.', 0.333333333333333},
                      TReadCase{"1.79769313486231E308", '.', 1.79769313486231e308},
                      TReadCase{"1.7976931348623157E308", '.', Max},
                      TReadCase{"4.94065645841247E-324", '.', 5e-324},
                      // Too small for a double: the nearest one, zero.
                      TReadCase{"1E-400", '.', 0}, TReadCase{"-1E-99999999999999999999", '.', 0},
                      TReadCase{"0E99999999999999999999", '.', 0},
                      TReadCase{"0.00000000000000000000000000000000000000000000000000000000000000"
                                "00000000000000000000000000000000000000000000000000000000000000"
                                "0000000000000000000000000000000001E150",
                                '.', 1e-8}));

struct TRejectCase {
    const char* Text;
    char Separator;
};

class TextToFloatRejectTest : public ::testing::TestWithParam<TRejectCase> {};

TEST_P(TextToFloatRejectTest, IsNotANumber) {
    const TRejectCase& c = GetParam();
    // A refusal is nullopt and not zero, so a caller can tell it from a text that holds 0.
    EXPECT_EQ(TextToFloat(QString::fromUtf8(c.Text), QLatin1Char(c.Separator)), std::nullopt)
        << c.Text;
}

// Group separators, line breaks, hexadecimal forms and digits of other scripts are all refused,
// and so are the texts FloatToText writes for NaN and infinity. Overflow is refused while
// underflow reads as zero. The limit is sharp: 1.79769313486232E308 lies just above the largest
// double, and the same number ending in 231 is accepted by the table above.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToFloatRejectTest,
    ::testing::Values(TRejectCase{"", '.'}, TRejectCase{"   ", '.'}, TRejectCase{"abc", '.'},
                      TRejectCase{"2.5", ','}, TRejectCase{"180,5", '.'}, TRejectCase{"1 234", ','},
                      TRejectCase{"1\u00a0234", ','}, TRejectCase{"1,234.5", '.'},
                      TRejectCase{"1.5.5", '.'}, TRejectCase{"--5", '.'}, TRejectCase{"+-5", '.'},
                      TRejectCase{"- 5", '.'}, TRejectCase{"5-", '.'}, TRejectCase{"E5", '.'},
                      TRejectCase{"1E", '.'}, TRejectCase{"1E+", '.'}, TRejectCase{"1e5.5", '.'},
                      TRejectCase{"1E5E5", '.'}, TRejectCase{".", '.'}, TRejectCase{"+", '.'},
                      TRejectCase{"-.", '.'}, TRejectCase{"0x10", '.'}, TRejectCase{"$FF", '.'},
                      TRejectCase{"inf", '.'}, TRejectCase{"nan", '.'}, TRejectCase{"INF", '.'},
                      TRejectCase{"-INF", '.'}, TRejectCase{"NAN", '.'}, TRejectCase{"5 5", '.'},
                      TRejectCase{"5\n", '.'}, TRejectCase{"\r5", '.'}, TRejectCase{"\u0665", '.'},
                      TRejectCase{"\uff15", '.'}, TRejectCase{"1_000", '.'},
                      TRejectCase{"1.5f", '.'}, TRejectCase{"1E400", '.'},
                      TRejectCase{"-1E400", '.'}, TRejectCase{"1.79769313486232E308", '.'},
                      TRejectCase{"1E99999999999999999999", '.'}, TRejectCase{"5%", '.'}));

// Values with at most 15 significant digits come back exactly; others rounded to 15.
TEST(NumberTextRoundTrip, ReadsBackWhatIsWritten) {
    // 5e-324 belongs here although it is written with 15 digits as 4.94065645841247E-324: the
    // nearest double to that text is the same one.
    const double exact[] = {0,
                            1,
                            -1,
                            297,
                            0.5,
                            0.0001,
                            9e-5,
                            -12.25,
                            1e15,
                            -2.5e20,
                            180.5,
                            7500,
                            1e-300,
                            1e300,
                            0.1,
                            123.456,
                            1e-5,
                            1.25e-17,
                            999e12,
                            5e-324,
                            1.5e308,
                            2.2e-308,
                            123456789012345.0,
                            0.000123456789012345};
    // Writing and reading use the same separator within a pass, so a failure points at the
    // conversion and not at a mismatch.
    for (const char separator : {'.', ','}) {
        const QChar sep = QLatin1Char(separator);
        for (const double x : exact)
            EXPECT_EQ(TextToFloat(FloatToText(x, sep), sep), std::optional<double>(x))
                << x << " with " << separator;
        // 1/3 needs more than 15 digits, so the double read back is that of the shortened text and
        // not the original one.
        EXPECT_EQ(TextToFloat(FloatToText(1.0 / 3, sep), sep), 0.333333333333333);
        EXPECT_EQ(TextToFloat(FloatToText(0.1 + 0.2, sep), sep), 0.3);
        // Works because the largest double is written rounded toward zero; rounded up, its text
        // would be out of range and give nullopt.
        EXPECT_EQ(TextToFloat(FloatToText(Max, sep), sep), 1.79769313486231e308);
        // These have a written form but no way back, so a stored NaN or infinity is lost on
        // reading.
        for (const double x : {std::nan(""), Inf, -Inf})
            EXPECT_EQ(TextToFloat(FloatToText(x, sep), sep), std::nullopt);
    }
}

// A text written under one separator keeps its default under the other unless it is whole.
TEST(NumberTextRoundTrip, OtherSeparatorReadsOnlyWholeNumbers) {
    // 180.5 is written as "180,5", which the point reader refuses as a whole and does not cut to
    // 180. The text for 180 has no separator and reads the same under both.
    EXPECT_EQ(TextToFloat(FloatToText(180.5, QLatin1Char(',')), QLatin1Char('.')), std::nullopt);
    EXPECT_EQ(TextToFloat(FloatToText(180, QLatin1Char(',')), QLatin1Char('.')), 180);
}

TEST(NumberText, OverloadsUseTheSeparatorInForce) {
    {
        // The block ends these settings before the English ones are made, so the two sets do not
        // overlap.
        const TScopedFormatSettings russian({QLatin1Char(','), QLatin1Char(' ')});
        EXPECT_EQ(FloatToText(2.5), QStringLiteral("2,5"));
        EXPECT_EQ(TextToFloat(QStringLiteral("2,5")), 2.5);
        EXPECT_EQ(TextToFloat(QStringLiteral("2.5")), std::nullopt);
    }
    // The same three checks with the separators swapped: what was read before is now refused,
    // which shows that the overloads look the separator up at each call.
    const TScopedFormatSettings english({QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(FloatToText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(TextToFloat(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(TextToFloat(QStringLiteral("2,5")), std::nullopt);
}

} // namespace
