/*
 * Writes doubles as general number text and reads such text back. The writer has std::to_chars
 * round to 15 digits and lays them out itself in fixed or exponent form. The reader checks the
 * syntax itself while copying the text into a plain buffer, then leaves the conversion to
 * std::from_chars. Neither function depends on the C locale; the decimal separator comes from the
 * caller or from the current format settings.
 */
#include "model/NumberText.h"

#include "model/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int SignificantDigits = 15;

// The largest 15-digit mantissa whose value at exponent 308 is still a finite double.
constexpr char LargestMantissa[] = "179769313486231";

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

QString FloatToText(double value, QChar decimalSeparator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero ends here as well and is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    // A whole number of at most 15 digits is its digits, as the general form below gives it,
    // without its rounding to 15 significant digits: chart files hold such numbers by the
    // hundred thousand.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));

    // "d.ddddddddddddddde+XXX": exact rounding of the binary value to 15 significant digits.
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value),
                                   std::chars_format::scientific, SignificantDigits - 1);
    char digits[SignificantDigits];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, SignificantDigits - 1);
    // One digit, the point, 14 digits and the 'e' fill indexes 0 to 16, so this is the exponent's
    // sign at index 17.
    const char* expText = sci + 2 + SignificantDigits - 1 + 1;
    int exponent = 0;
    std::from_chars(expText + (*expText == '+' ? 1 : 0), res.ptr, exponent);
    // The largest double, about 1.7976931348623157E308, would round up to 1.79769313486232E308,
    // which no double can hold. Comparing bytes works because both sides are 15 digit characters.
    if (exponent == 308 && std::memcmp(digits, LargestMantissa, SignificantDigits) > 0)
        std::memcpy(digits, LargestMantissa, SignificantDigits);
    int count = SignificantDigits;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    // The longest text has a sign, 15 digits, a separator, the E and an exponent such as -324, 22
    // characters in all.
    char16_t out[48];
    int len = 0;
    if (value < 0)
        out[len++] = u'-';
    if (exponent >= -4 && exponent < SignificantDigits) {
        if (exponent < 0) {
            out[len++] = u'0';
            out[len++] = decimalSeparator.unicode();
            // 0.00012 has exponent -4 and gets three zeros here, before its digits 12.
            for (int i = -1; i > exponent; --i)
                out[len++] = u'0';
            for (int i = 0; i < count; ++i)
                out[len++] = char16_t(digits[i]);
        } else {
            // Stripped zeros are put back: 100.00000000000001 rounds to the single digit 1 with
            // exponent 2 and is written as "100".
            for (int i = 0; i <= exponent; ++i)
                out[len++] = char16_t(i < count ? digits[i] : '0');
            if (count > exponent + 1) {
                out[len++] = decimalSeparator.unicode();
                for (int i = exponent + 1; i < count; ++i)
                    out[len++] = char16_t(digits[i]);
            }
        }
    } else {
        out[len++] = char16_t(digits[0]);
        if (count > 1) {
            out[len++] = decimalSeparator.unicode();
            for (int i = 1; i < count; ++i)
                out[len++] = char16_t(digits[i]);
        }
        out[len++] = u'E';
        char expDigits[8];
        const auto expEnd = std::to_chars(expDigits, expDigits + sizeof expDigits, exponent).ptr;
        for (const char* p = expDigits; p != expEnd; ++p)
            out[len++] = char16_t(*p);
    }
    return QString(reinterpret_cast<const QChar*>(out), len);
}

QString FloatToText(double value) {
    return FloatToText(value, CurrentFormatSettings().DecimalSeparator);
}

std::optional<double> TextToFloat(QStringView text, QChar decimalSeparator) {
    const QChar* p = text.constData();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(p[begin]))
        ++begin;
    while (end > begin && IsBlank(p[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;

    // The checked text is copied in the syntax of the standard reader: '.' as the point and no
    // leading '+'. Long texts are rare enough to pay for a heap buffer.
    char local[128];
    std::string heap;
    char* buf = local;
    // Each character read adds at most one to the buffer, so the trimmed length is enough.
    // from_chars takes an end pointer and needs no terminator.
    if (end - begin >= qsizetype(sizeof local)) {
        heap.resize(size_t(end - begin));
        buf = heap.data();
    }
    qsizetype len = 0;
    qsizetype i = begin;
    bool negative = false;
    if (p[i] == u'+' || p[i] == u'-') {
        negative = p[i] == u'-';
        if (negative)
            buf[len++] = '-';
        ++i;
    }

    // The decimal magnitude is tracked so that a value the reader cannot hold can be told apart
    // as too large (not a number) or too small (zero).
    bool seenPoint = false;
    bool seenNonZero = false;
    qsizetype mantissaDigits = 0;
    qsizetype significantIntDigits = 0;
    qsizetype leadingFracZeros = 0;
    for (; i < end; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++mantissaDigits;
            if (c != u'0')
                seenNonZero = true;
            // seenNonZero is already up to date for this digit, so "0012" counts two integer
            // digits and leaves its leading zeros out.
            if (!seenPoint && seenNonZero)
                ++significantIntDigits;
            else if (seenPoint && !seenNonZero)
                ++leadingFracZeros;
            buf[len++] = char(c);
        } else if (p[i] == decimalSeparator && !seenPoint) {
            seenPoint = true;
            buf[len++] = '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    long long exponent = 0;
    if (i < end && (p[i] == u'E' || p[i] == u'e')) {
        buf[len++] = 'e';
        ++i;
        bool negativeExp = false;
        if (i < end && (p[i] == u'+' || p[i] == u'-')) {
            negativeExp = p[i] == u'-';
            if (negativeExp)
                buf[len++] = '-';
            ++i;
        }
        qsizetype expDigits = 0;
        for (; i < end && p[i] >= u'0' && p[i] <= u'9'; ++i) {
            ++expDigits;
            buf[len++] = char(p[i].unicode());
            // Further digits no longer count once the exponent reaches a billion, which keeps a
            // very long one from overflowing. They are still copied for the reader.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (p[i].unicode() - u'0');
        }
        if (expDigits == 0)
            return std::nullopt;
        if (negativeExp)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(buf, buf + len, value, std::chars_format::general);
    if (res.ec == std::errc())
        return value;
    // This is the power of ten of the first nonzero digit: "1E400" gives 400 and is rejected,
    // while "0.001E-400" gives -3 - 400 = -403 and reads as zero.
    const long long magnitude =
        (significantIntDigits > 0 ? significantIntDigits - 1 : -(leadingFracZeros + 1)) + exponent;
    if (seenNonZero && magnitude >= 0)
        return std::nullopt;
    // The sign survives, so "-1E-400" reads as negative zero.
    return negative ? -0.0 : 0.0;
}

std::optional<double> TextToFloat(QStringView text) {
    return TextToFloat(text, CurrentFormatSettings().DecimalSeparator);
}
