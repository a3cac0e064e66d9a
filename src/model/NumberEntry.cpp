#include "model/NumberEntry.h"

#include "model/TarvoError.h"

#include <QCoreApplication>

#include <charconv>
#include <string>
#include <system_error>

namespace {

constexpr int MinExponent = -324;
constexpr int MaxExponent = 308;

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether `text` is an optional "-" followed by digits, and if so whether its value lies
// outside [MinExponent, MaxExponent]; any length of digits is judged correctly.
bool IsWholeNumber(const QString& text, bool& outOfRange) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (!IsDigit(c))
            return false;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    if (digits.size() > 4) {
        outOfRange = true;
        return true;
    }
    const int magnitude = digits.toInt();
    outOfRange = negative ? -magnitude < MinExponent : magnitude > MaxExponent;
    return true;
}

// The decimal conversion of the C locale: optional sign, digits with an optional point and
// fraction, an optional exponent; the whole text must be consumed.
bool IsDecimalText(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// Whether a decimal text that a double cannot hold is too large (rather than too small):
// the position of its first significant digit plus its exponent tells the order of magnitude.
bool IsTooLarge(const std::string& s) {
    const size_t ePos = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string::npos) {
        const char* first = s.data() + ePos + 1;
        if (*first == '+')
            ++first;
        if (std::from_chars(first, s.data() + s.size(), exponent).ec != std::errc())
            return s[ePos + 1] != '-';
    }
    const size_t point = mantissa.find('.');
    const size_t intEnd = point == std::string::npos ? mantissa.size() : point;
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string::npos)
        return false;
    const long long order = firstSignificant < intEnd
                                ? static_cast<long long>(intEnd - firstSignificant)
                                : -static_cast<long long>(firstSignificant - intEnd - 1);
    return order + exponent > 0;
}

QString Shortened(const QString& text) {
    constexpr int MaxShown = 40;
    return text.size() <= MaxShown ? text : text.left(MaxShown) + QChar(0x2026);
}

} // namespace

QString CleanNumberText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || IsDigit(c))
            kept.append(c);
    }

    qsizetype start = 0;
    while (start < kept.size() && kept[start] == QLatin1Char('.'))
        ++start;

    QString result;
    result.reserve(kept.size() - start);
    bool pointSeen = false;
    for (qsizetype i = start; i < kept.size(); ++i) {
        const QChar c = kept[i];
        if (c == QLatin1Char('.')) {
            if (pointSeen)
                continue;
            pointSeen = true;
        } else if (c == QLatin1Char('-') && i != start) {
            continue;
        }
        result.append(c);
    }
    return result;
}

double ParseNumber(const QString& text, double fallback) {
    const QString lower = text.toLower();
    QString number;
    const qsizetype ePos = lower.indexOf(QLatin1Char('e'));
    if (ePos >= 0) {
        const QString mantissa = CleanNumberText(lower.left(ePos));
        QString exponent = CleanNumberText(lower.mid(ePos));
        if (exponent.isEmpty())
            exponent = QStringLiteral("0");
        bool outOfRange = false;
        if (IsWholeNumber(exponent, outOfRange) && outOfRange)
            exponent = QStringLiteral("0");
        number = mantissa + QLatin1Char('e') + exponent;
    } else {
        number = CleanNumberText(lower);
    }

    const std::string s = number.toStdString();
    if (!IsDecimalText(s))
        return fallback;
    const char* first = s.data();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (IsTooLarge(s))
            throw ETarvoError(QCoreApplication::translate(
                                  "NumberEntry", "Число \"%1\" выходит за пределы диапазона")
                                  .arg(Shortened(text)));
        return 0;
    }
    if (ec != std::errc() || end != s.data() + s.size())
        return fallback;
    return value;
}
