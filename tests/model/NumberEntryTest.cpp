#include "model/NumberEntry.h"
#include "model/FormatSettings.h"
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

namespace {

struct TEntryCase {
    const char* Text;
    double Value;
    bool Percent = false;
};

constexpr double NotANumber = -999.25;
constexpr double OutOfRange = -888.5;

double Outcome(const TNumberEntry& entry) {
    switch (entry.Result) {
    case TNumberEntry::TResult::nrNumber:
        return entry.Value;
    case TNumberEntry::TResult::nrOutOfRange:
        return OutOfRange;
    default:
        return NotANumber;
    }
}

} // namespace

// Read with a decimal comma and the point as the group separator, as in "1.234,5".
TEST(NumberEntry, ReadsNumbersAsTypedAndAsSpreadsheetsShowThem) {
    const TEntryCase cases[] = {
        {"7", 7},
        {"  -12,5 ", -12.5},
        {"+3,25", 3.25},
        {"\u22124", -4},
        {"1 234 567,5", 1234567.5},
        {"1\u00a0234,5", 1234.5},
        {"1\u202f234,5", 1234.5},
        {"1\u2009234,5", 1234.5},
        {"1'234,5", 1234.5},
        {"1\u2019234", 1234},
        {"1.234.567,5", 1234567.5},
        {",5", 0.5},
        {"5,", 5},
        {"1,5E+03", 1500},
        {"2,5e-2", 0.025},
        {"12%", 12, true},
        {"12 %", 12, true},
        {"%12", 12, true},
        {"-0,5%", -0.5, true},
        {"(300)", -300},
        {"( 1 234,5 )", -1234.5},
        {"1 234,00 ₽", 1234},
        {"-1 234,00 ₽", -1234},
        {"$1.234,5", 1234.5},
        {"-$300", -300},
        {"$-300", -300},
        {"($1.234,5)", -1234.5},
        {"€ 5", 5},
        {"1e-400", 0},
        {"1e400", OutOfRange},
        {"-9e308", OutOfRange},
        {"1e99999999999", OutOfRange},
        {"abc", NotANumber},
        {"12abc", NotANumber},
        {"", NotANumber},
        {"-", NotANumber},
        {",", NotANumber},
        {"12 34", NotANumber},
        {"1234 567", NotANumber},
        {"1.23,4", NotANumber},
        {"1,2,3", NotANumber},
        {"--5", NotANumber},
        {"5-", NotANumber},
        {"(-5)", NotANumber},
        {"-(5)", NotANumber},
        {"(5", NotANumber},
        {"12%%", NotANumber},
        {"$5%", NotANumber},
        {"5 руб.", NotANumber},
        {"1e", NotANumber},
        {"1e1,5", NotANumber},
        {"0x10", NotANumber},
        {"inf", NotANumber},
        {"١٢٣", NotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TNumberEntry entry = ReadNumberEntry(QString::fromUtf8(c.Text), u',', u'.');
        EXPECT_DOUBLE_EQ(Outcome(entry), c.Value);
        if (entry.IsNumber()) {
            EXPECT_EQ(entry.Percent, c.Percent);
        }
    }
}

// Typed numbers follow the locale, and take the other of "," and "." as the decimal separator
// where the locale does not group with it.
TEST(NumberEntry, TypedNumbersFollowTheLocale) {
    const struct {
        TFormatSettings Locale;
        const char* Text;
        double Value;
    } cases[] = {
        {{u',', QChar(0x00A0)}, "1 234,5", 1234.5},
        {{u',', QChar(0x00A0)}, "1234.5", 1234.5},
        {{u',', QChar(0x00A0)}, "", 0},
        {{u',', QChar(0x00A0)}, "1,234.5", NotANumber},
        {{u'.', u','}, "1,234.5", 1234.5},
        {{u'.', u','}, "1 234.5", 1234.5},
        {{u'.', u','}, "1,5", NotANumber},
        {{u'.', u','}, "$1,234.50", 1234.5},
        {{u',', u'.'}, "1.234,5", 1234.5},
        {{u',', u'.'}, "1.5", NotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TScopedFormatSettings locale(c.Locale);
        EXPECT_DOUBLE_EQ(Outcome(ReadTypedNumber(QString::fromUtf8(c.Text))), c.Value);
    }
}

TEST(NumberEntry, TheProblemNamesTheText) {
    EXPECT_EQ(NumberEntryProblem(QStringLiteral("abc"), TNumberEntry::TResult::nrNotANumber),
              QStringLiteral("\"abc\" не число"));
    EXPECT_EQ(NumberEntryProblem(QStringLiteral("1e400"), TNumberEntry::TResult::nrOutOfRange),
              QStringLiteral("Число \"1e400\" выходит за пределы диапазона"));
}
