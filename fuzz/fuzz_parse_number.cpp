// Reads arbitrary bytes as a number typed into the category grid. Checks the reader against the
// reading rules restated apart from it (clean the text, keep the exponent when it is in range,
// convert with the C library), the cleaner's own promises, and that the text the grid's editor
// opens with reads back as the value it shows.
#include "model/FormatSettings.h"
#include "model/NumberEntry.h"
#include "model/NumberPicture.h"
#include "model/NumberText.h"
#include "model/TarvoError.h"

#include <QString>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What the cleaner promises: digits, at most one point, a minus only in front, no point in front.
void CheckCleaned(const QString& text) {
    const QString cleaned = CleanNumberText(text);
    int points = 0;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const QChar c = cleaned[i];
        if (c == QLatin1Char('.'))
            ++points;
        else if (c == QLatin1Char('-'))
            Check(i == 0, "a minus stands only in front");
        else
            Check(IsDigit(c), "only digits, points and minus signs are kept");
    }
    Check(points <= 1, "at most one point is kept");
    Check(!cleaned.startsWith(QLatin1Char('.')), "no point in front");
    Check(CleanNumberText(cleaned) == cleaned, "cleaning twice changes nothing");
}

std::string Ascii(const QString& s) {
    std::string out;
    for (const QChar c : s)
        out += char(c.unicode());
    return out;
}

// The C conversion's grammar, which strtod would stretch with "inf", "nan" and hexadecimal.
bool IsPlainDecimal(const std::string& s) {
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < s.size() && s[i] == 'e') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// The exponent's text when it is kept: "0" for an empty one and for a whole number outside
// -324..308; any other text stands as it is and spoils the conversion.
std::string ExponentText(const QString& cleaned) {
    if (cleaned.isEmpty())
        return "0";
    const std::string s = Ascii(cleaned);
    const bool negative = s[0] == '-';
    const std::string digits = s.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return s;
    const size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    const bool outside = significant.size() > 4 ||
                         (negative ? std::stoi(significant) > 324 : std::stoi(significant) > 308);
    return outside ? "0" : s;
}

struct TExpected {
    bool Converts = false;
    bool Overflows = false;
    bool Underflows = false;
    double Value = 0;
};

TExpected Expected(const QString& text) {
    const QString lower = text.toLower();
    std::string number;
    const qsizetype e = lower.indexOf(QLatin1Char('e'));
    if (e >= 0)
        number = Ascii(CleanNumberText(lower.left(e))) + "e" +
                 ExponentText(CleanNumberText(lower.mid(e)));
    else
        number = Ascii(CleanNumberText(lower));
    TExpected expected;
    if (!IsPlainDecimal(number))
        return expected;
    expected.Converts = true;
    errno = 0;
    expected.Value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(expected.Value))
        expected.Overflows = true;
    else if (errno == ERANGE)
        expected.Underflows = true;
    return expected;
}

void CheckReader(const QString& text) {
    CheckCleaned(text);
    const double fallback = -7.25;
    const TExpected expected = Expected(text);
    double value = 0;
    try {
        value = ParseNumber(text, fallback);
    } catch (const ETarvoError&) {
        Check(expected.Overflows, "only a value beyond the range of a double raises");
        return;
    }
    Check(!expected.Overflows, "a value beyond the range of a double raises");
    if (!expected.Converts) {
        Check(value == fallback, "text that does not convert gives the fallback");
        return;
    }
    Check(std::isfinite(value), "a value read is finite");
    // Below the normal range the conversion may give the subnormal value or zero.
    if (expected.Underflows)
        Check(value == expected.Value || value == 0, "a tiny value reads as itself or zero");
    else
        Check(value == expected.Value, "the value is the C conversion's");
}

// The grid's editor opens on the value formatted by the number pattern; closing it reads the
// text back, which must give the value rounded to the digits shown.
void CheckEditorText(double x, const QString& picture, int decimals, TFormatSettings settings) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return;
    const QString shown = FormatFloat(picture, x, settings);
    const double back = ParseNumber(shown, std::numeric_limits<double>::quiet_NaN());
    const double unit = std::pow(10.0, -decimals);
    Check(std::fabs(back - x) <= unit / 2 * (1 + 1e-9) + std::fabs(x) * 1e-15,
          "the editor's text reads back as the value shown");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    CheckReader(QString::fromUtf8(bytes, qsizetype(size)));
    CheckReader(QString::fromLatin1(bytes, qsizetype(size)));
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const QString numFormat = QStringLiteral("#,##0.#########");
        // Where the locale groups with "," or ".", the editor groups with a no-break space.
        CheckEditorText(x, numFormat, 9, {QLatin1Char(','), QChar(0x00A0)});
        CheckEditorText(x, numFormat, 9, {QLatin1Char('.'), QChar(0x00A0)});
        CheckEditorText(x, numFormat, 9, {QLatin1Char(','), QLatin1Char(' ')});
        CheckEditorText(x, QStringLiteral("0.00"), 2, {QLatin1Char('.'), QLatin1Char(',')});
    }
    return 0;
}
