#include "model/NumberEntry.h"
#include "model/TarvoError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TParseCase {
    const char* Text;
    double Expected;
};

class ParseNumberTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseNumberTest, ReadsTypedText) {
    const TParseCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.Text), 0), c.Expected) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTest,
    ::testing::Values(
        TParseCase{"1 234,5", 1234.5}, TParseCase{"1\u00a0234,5", 1234.5},
        TParseCase{"1\u202f234,5", 1234.5}, TParseCase{"12,5", 12.5}, TParseCase{"12.5", 12.5},
        TParseCase{"1,234.5", 1.2345}, TParseCase{"1.5.5", 1.55}, TParseCase{"-5", -5},
        TParseCase{"--5", -5}, TParseCase{"5-", 5}, TParseCase{"5-3", 53}, TParseCase{"+5", 5},
        TParseCase{".5", 5}, TParseCase{"1e3", 1000}, TParseCase{"1E3", 1000},
        TParseCase{"2,5e-2", 0.025}, TParseCase{"1,5e+2", 150}, TParseCase{"1e", 1},
        TParseCase{"1e400", 1}, TParseCase{"1e-400", 1}, TParseCase{"1e1.5", 0},
        TParseCase{"abc", 0}, TParseCase{"e5", 0}, TParseCase{"", 0}, TParseCase{"-", 0},
        TParseCase{".", 0}, TParseCase{"-.5", -0.5}, TParseCase{"5.", 5}, TParseCase{"  42  ", 42},
        TParseCase{"1 000 000 руб.", 1000000}, TParseCase{"1e308", 1e308},
        TParseCase{"1e-308", 1e-308}, TParseCase{"1e-", 0}, TParseCase{"1e--3", 0.001},
        TParseCase{"1e3e4", 1e34}, TParseCase{"1e99999999999", 1}, TParseCase{"1e-99999999999", 1},
        TParseCase{"1e-324", 0}, TParseCase{"0.000001e-318", 0}, TParseCase{"007", 7},
        TParseCase{"-0", 0}));

TEST(ParseNumber, GivesTheFallbackForTextThatDoesNotConvert) {
    EXPECT_EQ(ParseNumber(QStringLiteral("abc"), 7.5), 7.5);
    EXPECT_EQ(ParseNumber(QStringLiteral("1e1.5"), -1), -1);
    EXPECT_EQ(ParseNumber(QStringLiteral("12"), 7.5), 12);
}

TEST(ParseNumber, ReadsTheSmallestSubnormal) {
    EXPECT_EQ(ParseNumber(QStringLiteral("5e-324"), 0), std::numeric_limits<double>::denorm_min());
}

TEST(ParseNumber, RaisesForAValueBeyondTheRangeOfADouble) {
    const QString tooLarge[] = {QStringLiteral("9e308"), QStringLiteral("-9e308"),
                                QStringLiteral("2e308"), QString(400, QLatin1Char('9')),
                                QStringLiteral("1") + QString(310, QLatin1Char('0')) +
                                    QStringLiteral(",5")};
    for (const QString& text : tooLarge) {
        try {
            ParseNumber(text, 0);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const ETarvoError& error) {
            EXPECT_TRUE(error.Message().contains(text.left(20))) << error.Message().toStdString();
        }
    }
}

TEST(ParseNumber, ReadsLargeValuesInsideTheRange) {
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("0,000001e308"), 0), 1e302);
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("0,1e309"), 0), 0.1);
}

TEST(ParseNumber, KeepsTheLargestDouble) {
    EXPECT_EQ(ParseNumber(QStringLiteral("1,7976931348623157e308"), 0),
              std::numeric_limits<double>::max());
}

struct TCleanCase {
    const char* Text;
    const char* Expected;
};

class CleanNumberTextTest : public ::testing::TestWithParam<TCleanCase> {};

TEST_P(CleanNumberTextTest, KeepsDigitsOnePointAndALeadingMinus) {
    const TCleanCase& c = GetParam();
    EXPECT_EQ(CleanNumberText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(Table, CleanNumberTextTest,
                         ::testing::Values(TCleanCase{"1 234,5", "1234.5"},
                                           TCleanCase{"1,234.5", "1.2345"}, TCleanCase{"..5", "5"},
                                           TCleanCase{"-.5", "-.5"}, TCleanCase{".-5", "-5"},
                                           TCleanCase{"--5-", "-5"}, TCleanCase{"5-3", "53"},
                                           TCleanCase{"a-b", "-"}, TCleanCase{"+1e-2", "12"},
                                           TCleanCase{"", ""}, TCleanCase{"١٢٣", ""},
                                           TCleanCase{"1.2.3,4", "1.234"}));

} // namespace
