/*
 * Checks how numbers typed or pasted by a user are read, and the messages for those that cannot
 * be. ReadNumberEntry is given its separators, while ReadTypedNumber takes them from the format
 * settings in force, which TScopedFormatSettings sets for each row. Outcome folds the result kind
 * and the value into one double, so a table row needs a single expected number.
 */
#include "model/NumberEntry.h"
#include "model/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Percent states whether a percent sign was read; it does not scale the value, so "12%" gives 12
// and not 0.12.
struct TEntryCase {
    const char* Text;
    double Value;
    bool Percent = false;
};

// Two marks for the failures, different from each other and from the numbers the tables expect.
constexpr double NotANumber = -999.25;
constexpr double OutOfRange = -888.5;

// Value counts just for nrNumber; for the other results a mark takes its place.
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
    // Groups after the first need three digits, and the first at most three: "12 34" and "1234
    // 567" are refused. Parentheses mean minus and exclude a sign of their own. Too large a number
    // is out of range, too small a one is zero. The exponents of 9223372036854775807 sit at the
    // limit of a signed 64-bit integer, where adjusting them for the decimal places could
    // overflow.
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
        {"6,5e9223372036854775807", OutOfRange},
        {"0,065e9223372036854775807", OutOfRange},
        {"6,5e-9223372036854775807", 0},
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
        // Percent is compared for numbers alone, since a refused text has no expected flag.
        if (entry.IsNumber()) {
            EXPECT_EQ(entry.Percent, c.Percent);
        }
    }
}

// Typed numbers follow the locale, and take the other of "," and "." as the decimal separator
// where the locale does not group with it.
TEST(NumberEntry, TypedNumbersFollowTheLocale) {
    // Each locale gives the decimal separator first, then the group separator. With a comma and a
    // no-break space, the point is free and "1234.5" reads as 1234.5. Where the comma groups,
    // "1,5" is a broken group and not 1.5. Empty text counts as 0 here, although ReadNumberEntry
    // refuses it.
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
        // Must be a named object that lives through the read below; it ends with each pass of the
        // loop.
        const TScopedFormatSettings locale(c.Locale);
        EXPECT_DOUBLE_EQ(Outcome(ReadTypedNumber(QString::fromUtf8(c.Text))), c.Value);
    }
}

// The text is quoted as it was typed, and each of the two failures has its own wording.
TEST(NumberEntry, TheProblemNamesTheText) {
    EXPECT_EQ(NumberEntryProblem(QStringLiteral("abc"), TNumberEntry::TResult::nrNotANumber),
              QStringLiteral("\"abc\" не число"));
    EXPECT_EQ(NumberEntryProblem(QStringLiteral("1e400"), TNumberEntry::TResult::nrOutOfRange),
              QStringLiteral("Число \"1e400\" выходит за пределы диапазона"));
}
