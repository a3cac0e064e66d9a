/*
 * Checks FormatFloat, which writes a double according to a picture: a pattern of digit places,
 * separators, literal text, an exponent and up to three sections split by semicolons. Most cases
 * are table rows that one parameterized test formats twice, once with each separator set, so a row
 * proves that the picture itself does not depend on the locale. The suites each cover one part of
 * the pattern language. Separate tests at the end take very large values, very long pictures and
 * the overload that uses the separators in force.
 */
#include "model/NumberPicture.h"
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

// The decimal separator comes first, then the group separator; the latter is a plain space here,
// not a no-break one.
const TFormatSettings Russian{QLatin1Char(','), QLatin1Char(' ')};
const TFormatSettings English{QLatin1Char('.'), QLatin1Char(',')};

// The same two pictures that a fresh chart has as its defaults.
const char* const NumFormat = "#,##0.#########";
const char* const GrowthFormat = "+0.#%;-0.#%";

struct TPictureCase {
    const char* Picture;
    double Value;
    const char* Russian; // decimal comma, space between groups
    const char* English; // decimal point, comma between groups
};

// GoogleTest finds this by the type's namespace and shows picture and value for a failing row,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TPictureCase& c, std::ostream* os) { *os << c.Picture << " with " << c.Value; }

class FormatFloatTest : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(FormatFloatTest, FormatsUnderBothSeparatorSets) {
    const TPictureCase& c = GetParam();
    const QString picture = QString::fromUtf8(c.Picture);
    EXPECT_EQ(FormatFloat(picture, c.Value, Russian), QString::fromUtf8(c.Russian));
    EXPECT_EQ(FormatFloat(picture, c.Value, English), QString::fromUtf8(c.English));
}

// Rounding comes before grouping and before optional zeros are dropped: 999.9999999996 becomes
// 1000 at nine places and is written "1 000", and 0.1234567895 becomes 0.123456790 and loses its
// last zero. A value that rounds to zero loses its minus, so -0.04 takes the first growth section
// and gives "+0%". The percent sign is plain text and does not multiply by 100.
INSTANTIATE_TEST_SUITE_P(
    Defaults, FormatFloatTest,
    ::testing::Values(
        TPictureCase{NumFormat, 1234.5, "1 234,5", "1,234.5"},
        TPictureCase{NumFormat, 5000, "5 000", "5,000"},
        TPictureCase{NumFormat, 10000, "10 000", "10,000"}, TPictureCase{NumFormat, 0, "0", "0"},
        TPictureCase{NumFormat, 999, "999", "999"},
        TPictureCase{NumFormat, -1234.5, "-1 234,5", "-1,234.5"},
        TPictureCase{NumFormat, 123456789, "123 456 789", "123,456,789"},
        TPictureCase{NumFormat, 0.1 + 0.2, "0,3", "0.3"},
        TPictureCase{NumFormat, 0.123456789, "0,123456789", "0.123456789"},
        TPictureCase{NumFormat, 0.1234567895, "0,12345679", "0.12345679"},
        TPictureCase{NumFormat, 999.9999999996, "1 000", "1,000"},
        TPictureCase{NumFormat, 1e15, "1 000 000 000 000 000", "1,000,000,000,000,000"},
        TPictureCase{NumFormat, 1e-10, "0", "0"}, TPictureCase{NumFormat, -1e-10, "0", "0"},
        TPictureCase{GrowthFormat, 12.345, "+12,3%", "+12.3%"},
        TPictureCase{GrowthFormat, -4, "-4%", "-4%"}, TPictureCase{GrowthFormat, 0, "+0%", "+0%"},
        TPictureCase{GrowthFormat, 100, "+100%", "+100%"},
        TPictureCase{GrowthFormat, 0.05, "+0,1%", "+0.1%"},
        TPictureCase{GrowthFormat, -12.35, "-12,4%", "-12.4%"},
        TPictureCase{GrowthFormat, -0.04, "+0%", "+0%"},
        TPictureCase{GrowthFormat, 1234.5, "+1234,5%", "+1234.5%"}));

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The decimal digits are what is rounded,
// not the exact binary value: the double for 1.005 lies slightly below it, yet the result is 1.01.
// A carry may add a digit, as 9.96 to 10.0. With "#" alone a value that rounds to zero leaves an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatTest,
    ::testing::Values(TPictureCase{"0", 2.5, "3", "3"}, TPictureCase{"0", 0.5, "1", "1"},
                      TPictureCase{"0", -2.5, "-3", "-3"}, TPictureCase{"0", 1.4999999, "1", "1"},
                      TPictureCase{"0.00", 1.005, "1,01", "1.01"},
                      TPictureCase{"0.00", 0.125, "0,13", "0.13"},
                      TPictureCase{"0.00", 2.675, "2,68", "2.68"},
                      TPictureCase{"0.00", 0.1 + 0.2, "0,30", "0.30"},
                      TPictureCase{"0.0", 9.96, "10,0", "10.0"}, TPictureCase{"#", 0.4, "", ""},
                      TPictureCase{"#", 0.6, "1", "1"}));

// The leftmost 0 of the integer part makes the places after it required too, so "#0#" writes 5 as
// "05". Digits beyond the places go in at the first one: 123 under "0-0" gives "12-3". A second
// point is ignored but its places count, so "0.0.0" has two decimals. The separator is left out
// when no decimals follow it, as for 3 under "0.#".
INSTANTIATE_TEST_SUITE_P(
    Places, FormatFloatTest,
    ::testing::Values(
        TPictureCase{"000", 5, "005", "005"}, TPictureCase{"#0#", 5, "05", "05"},
        TPictureCase{"0", 1234567, "1234567", "1234567"},
        TPictureCase{"0.000", 1.5, "1,500", "1.500"}, TPictureCase{"0.0#", 1, "1,0", "1.0"},
        TPictureCase{"0.0#", 1.25, "1,25", "1.25"}, TPictureCase{"#.##", 0, "", ""},
        TPictureCase{"#.##", 0.5, ",5", ".5"}, TPictureCase{".00", 5.5, "5,50", "5.50"},
        TPictureCase{"0.", 3, "3", "3"}, TPictureCase{"0.#", 3, "3", "3"},
        TPictureCase{"0.0.0", 1.25, "1,25", "1.25"}, TPictureCase{"#", -7, "-7", "-7"},
        TPictureCase{"(000) 000-0000", 5551234567, "(555) 123-4567", "(555) 123-4567"},
        TPictureCase{"0-0", 123, "12-3", "12-3"}));

// A comma in the integer part turns on grouping wherever it stands, even first or last. Padding
// zeros are grouped as well: 12 under "0,000" gives "0 012". After the point the comma is copied
// as text, so 1.25 under "0.0,0" shows a comma between its decimals under both separator sets.
INSTANTIATE_TEST_SUITE_P(Groups, FormatFloatTest,
                         ::testing::Values(TPictureCase{"#,##0", 1234567, "1 234 567", "1,234,567"},
                                           TPictureCase{"#,#", 999, "999", "999"},
                                           TPictureCase{"0,000", 12, "0 012", "0,012"},
                                           TPictureCase{",0", 1234, "1 234", "1,234"},
                                           TPictureCase{"0,", 1234, "1 234", "1,234"},
                                           TPictureCase{"#,##0.00", -1234567.891, "-1 234 567,89",
                                                        "-1,234,567.89"},
                                           TPictureCase{"0.0,0", 1.25, "1,2,5", "1.2,5"},
                                           TPictureCase{"#,##0", 0.4, "0", "0"}));

// Sections are for positive, negative and zero values, and a fourth is ignored. A negative section
// writes the value without its minus. The choice looks at the rounded value: -0.4 is zero under
// "(0)", so "0.0;(0)" goes back to the first section and writes "0,0". An empty negative section
// falls back to the first with a minus. If the chosen section is still empty, the number gets a
// general form of 15 significant digits.
INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatTest,
    ::testing::Values(
        TPictureCase{"0;(0)", -5, "(5)", "(5)"}, TPictureCase{"0;(0)", 5, "5", "5"},
        TPictureCase{"0;(0)", 0, "0", "0"}, TPictureCase{"0;(0);zero", 0, "zero", "zero"},
        TPictureCase{"0;(0);zero", -0.0, "zero", "zero"},
        TPictureCase{"0;(0);zero", -0.4, "zero", "zero"},
        TPictureCase{"0;(0);zero", 0.4, "zero", "zero"},
        TPictureCase{"0.0;(0)", -0.4, "0,0", "0.0"}, TPictureCase{"0;;'nil'", -5, "-5", "-5"},
        TPictureCase{"0;;'nil'", 0, "nil", "nil"}, TPictureCase{"0;", -5, "-5", "-5"},
        TPictureCase{"0;(0);z;ignored", 0, "z", "z"}, TPictureCase{";(0)", 2.5, "2,5", "2.5"},
        TPictureCase{";(0)", -5, "(5)", "(5)"}, TPictureCase{";;", -2.5, "-2,5", "-2.5"},
        TPictureCase{"", 0, "0", "0"}, TPictureCase{"", 1234.5, "1234,5", "1234.5"},
        TPictureCase{"", 1.0 / 3, "0,333333333333333", "0.333333333333333"},
        TPictureCase{"", 1e20, "1E20", "1E20"}));

// Either kind of quote protects what it encloses, semicolons and digit places included, and the
// other kind inside it is ordinary text. A quote left open runs to the end of the picture, so in
// "0 'a;b" the semicolon splits nothing. A picture with no digit place writes just its text,
// without a minus for -5. An E that no sign follows is text too.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFloatTest,
    ::testing::Values(
        TPictureCase{"\"Доступная физическая память: \"#,###\" кБ\"", 2097152,
                     "Доступная физическая память: 2 097 152 кБ",
                     "Доступная физическая память: 2,097,152 кБ"},
        TPictureCase{"'#'0", 5, "#5", "#5"}, TPictureCase{"'a;b'0;(0)", 5, "a;b5", "a;b5"},
        TPictureCase{"'a;b'0;(0)", -5, "(5)", "(5)"},
        TPictureCase{"\"it's \"0", 5, "it's 5", "it's 5"},
        TPictureCase{"0 'abc", 5, "5 abc", "5 abc"}, TPictureCase{"0 'a;b", -5, "-5 a;b", "-5 a;b"},
        TPictureCase{"$0.00", 3.5, "$3,50", "$3.50"}, TPictureCase{"0%", 12, "12%", "12%"},
        TPictureCase{"0 \u20ac", 7, "7 \u20ac", "7 \u20ac"},
        TPictureCase{"'0.0,#E+0'0", 7, "0.0,#E+07", "0.0,#E+07"},
        TPictureCase{"abc", 5, "abc", "abc"}, TPictureCase{"abc", -5, "abc", "abc"},
        TPictureCase{"0E", 5, "5E", "5E"}, TPictureCase{"0 Ex", 5, "5 Ex", "5 Ex"}));

// E+ writes the sign of the exponent in both directions, E- writes a minus alone; the zeros after
// it give the least number of exponent digits. The integer places set how many digits stand before
// the point: 12345 under "00.0E+0" is 12,3E+3. Rounding may raise the exponent, as 9.6 to 1E+1. A
// second exponent in the picture is copied as text.
INSTANTIATE_TEST_SUITE_P(
    Exponents, FormatFloatTest,
    ::testing::Values(TPictureCase{"0.00E+00", 12345, "1,23E+04", "1.23E+04"},
                      TPictureCase{"0.00E+00", 0.00012345, "1,23E-04", "1.23E-04"},
                      TPictureCase{"0.00E-00", 12345, "1,23E04", "1.23E04"},
                      TPictureCase{"0.00e-0", 0.012, "1,20e-2", "1.20e-2"},
                      TPictureCase{"0.##E+0", 1, "1E+0", "1E+0"},
                      TPictureCase{"0E+0", 0, "0E+0", "0E+0"},
                      TPictureCase{"0.0E+000", -1.5e-300, "-1,5E-300", "-1.5E-300"},
                      TPictureCase{"00.0E+0", 12345, "12,3E+3", "12.3E+3"},
                      TPictureCase{"0E+0", 9.6, "1E+1", "1E+1"},
                      TPictureCase{"0.0E+0", 1e308, "1,0E+308", "1.0E+308"},
                      TPictureCase{"#E+0", 5, "5E+0", "5E+0"},
                      TPictureCase{"0E+", 5e10, "5E+10", "5E+10"},
                      TPictureCase{"E+0", 5, "5E+0", "5E+0"},
                      TPictureCase{"0.0E+0 'x'", 2.5, "2,5E+0 x", "2.5E+0 x"},
                      TPictureCase{"0E+0E+0", 5, "5E+0E+0", "5E+0E+0"},
                      TPictureCase{"0.0E+0;(0.0E+0)", -2.5, "(2,5E+0)", "(2.5E+0)"},
                      TPictureCase{"#,##0E+0", 1234, "1 234E+0", "1,234E+0"}));

const double Inf = std::numeric_limits<double>::infinity();

// NaN and the infinities bypass the picture, so GrowthFormat adds no percent sign to them. The
// last two rows hold the smallest positive double: zero in fixed places, but still 5,0E-324 with
// an exponent.
INSTANTIATE_TEST_SUITE_P(Special, FormatFloatTest,
                         ::testing::Values(TPictureCase{NumFormat, std::nan(""), "NAN", "NAN"},
                                           TPictureCase{NumFormat, Inf, "INF", "INF"},
                                           TPictureCase{GrowthFormat, -Inf, "-INF", "-INF"},
                                           TPictureCase{"", std::nan(""), "NAN", "NAN"},
                                           TPictureCase{"0.###", 5e-324, "0", "0"},
                                           TPictureCase{"0.0E+0", 5e-324, "5,0E-324", "5.0E-324"}));

TEST(FormatFloat, WritesEveryIntegerDigitOfHugeValues) {
    const QString plain = FormatFloat(QStringLiteral("0"), 1e308, Russian);
    // The digits after those that identify the double are zeros; the exact binary value of 1e308
    // would show other digits there.
    EXPECT_EQ(plain, QLatin1Char('1') + QString(308, QLatin1Char('0')));
    const QString grouped = FormatFloat(QStringLiteral("#,##0"), -1e308, Russian);
    // A minus, 309 digits, and a separator before each group of three after the first digit: 308 /
    // 3 = 102.
    ASSERT_EQ(grouped.size(), 1 + 309 + 102);
    EXPECT_TRUE(grouped.startsWith(QStringLiteral("-100 000 000 ")));
    EXPECT_TRUE(grouped.endsWith(QStringLiteral(" 000")));
    // The 17 digits 17976931348623157 are written, then zeros up to the 309th digit.
    const QString largest =
        FormatFloat(QString::fromUtf8(NumFormat), std::numeric_limits<double>::max(), English);
    EXPECT_TRUE(largest.startsWith(QStringLiteral("179,769,313,486,231,570,000,")));
    EXPECT_EQ(largest.size(), 309 + 102);
}

TEST(FormatFloat, TakesPicturesOfAnyLength) {
    const QString manyPlaces = QStringLiteral("0.") + QString(400, QLatin1Char('0'));
    const QString tiny = FormatFloat(manyPlaces, 5e-324, English);
    // Two characters for "0." and 400 decimals. The 5 stands at the 324th of them, which is why
    // the next check takes 324 characters from position 2.
    ASSERT_EQ(tiny.size(), 402);
    EXPECT_EQ(tiny.mid(2, 324), QString(323, QLatin1Char('0')) + QLatin1Char('5'));
    // Unused optional places write nothing, however many there are, while the required zeros below
    // pad 42 to the full 1000 digits.
    EXPECT_EQ(FormatFloat(QString(100000, QLatin1Char('#')), 5, English), QStringLiteral("5"));
    const QString zeros(1000, QLatin1Char('0'));
    const QString padded = FormatFloat(zeros, 42, English);
    EXPECT_EQ(padded.size(), 1000);
    EXPECT_TRUE(padded.endsWith(QStringLiteral("0042")));
    // With nothing but semicolons the chosen section is empty, and the general form is used.
    EXPECT_EQ(FormatFloat(QString(5000, QLatin1Char(';')), 5, English), QStringLiteral("5"));
}

TEST(FormatFloat, OverloadUsesTheSeparatorsInForce) {
    const TScopedFormatSettings russian(Russian);
    EXPECT_EQ(FormatFloat(QString::fromUtf8(NumFormat), 1234.5), QStringLiteral("1 234,5"));
    // The second object takes over while the first is still alive, so the latest settings are the
    // ones in force.
    const TScopedFormatSettings english(English);
    EXPECT_EQ(FormatFloat(QString::fromUtf8(GrowthFormat), 12.345), QStringLiteral("+12.3%"));
}

} // namespace
