/*
 * Text typed by a user becomes a number in stages: ReadNumberEntry strips parentheses, a sign and
 * one currency or percent mark, CoreNumber rewrites the rest in plain C form, and from_chars
 * converts it. A stage that meets something unexpected refuses the whole entry instead of reading
 * part of it. ReadTypedNumber wraps this with the separators in force and a second try with the
 * other decimal mark.
 */
#include "model/NumberEntry.h"

#include "model/FormatSettings.h"

#include <QCoreApplication>

#include <charconv>
#include <string>
#include <system_error>

namespace {

constexpr QChar MinusSign(0x2212);

// Only ASCII digits count, so CoreNumber can narrow them to char without loss.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsSign(QChar c) { return c == u'-' || c == u'+' || c == MinusSign; }

bool IsSpaceLikeGroup(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) ||
           c == u'\'' || c == QChar(0x2019);
}

bool IsAffix(QChar c) { return c == u'%' || c.category() == QChar::Symbol_Currency; }

// Whether a decimal text that a double cannot hold is too large (rather than too small): the
// position of its first significant digit plus its exponent tells the order of magnitude.
bool IsTooLarge(const std::string& s) {
    const size_t ePos = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string::npos) {
        const char* first = s.data() + ePos + 1;
        // from_chars accepts a minus but no plus.
        if (*first == '+')
            ++first;
        // The exponent itself does not fit its type, so its sign alone tells huge from tiny.
        if (std::from_chars(first, s.data() + s.size(), exponent).ec != std::errc())
            return s[ePos + 1] != '-';
    }
    const size_t point = mantissa.find('.');
    const size_t intEnd = point == std::string::npos ? mantissa.size() : point;
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string::npos)
        return false;
    // The order is 4 for "1234.5" and -2 for "0.001", whose first significant digit follows two
    // zeros after the point. So "0.001e400" is too large, since 400 > 2, and "0.001e-400" is not.
    const long long order = firstSignificant < intEnd
                                ? static_cast<long long>(intEnd - firstSignificant)
                                : -static_cast<long long>(firstSignificant - intEnd - 1);
    // order + exponent > 0, compared so that an exponent near the limit of its type cannot
    // overflow: the order is bounded by the text's length.
    return exponent > -order;
}

// The unsigned number at the heart of an entry, as the C conversion reads it ("1234.5e3");
// empty when the text is no such number.
std::string CoreNumber(QStringView text, QChar decimal, QChar group) {
    std::string number;
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < size && IsDigit(text[i]))
            number += char(text[i++].unicode());
        return i - start;
    };
    const qsizetype lead = digits();
    bool grouped = false;
    // The decimal mark wins when it is also a group character. Separators are dropped and groups
    // need exactly three digits after a lead of one to three: "1 234 567" gives "1234567", while
    // "1234 567" and "1 23" are refused.
    while (i < size && (text[i] == group || IsSpaceLikeGroup(text[i])) && text[i] != decimal) {
        if (lead == 0 || (!grouped && lead > 3))
            return {};
        ++i;
        grouped = true;
        if (digits() != 3)
            return {};
    }
    qsizetype fraction = 0;
    if (i < size && text[i] == decimal) {
        ++i;
        number += '.';
        fraction = digits();
    }
    // Digits on one side of the mark are enough: ".5" and "5." pass, a lone mark does not.
    if (lead == 0 && fraction == 0)
        return {};
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        number += 'e';
        if (i < size && (text[i] == u'-' || text[i] == u'+'))
            number += char(text[i++].unicode());
        if (digits() == 0)
            return {};
    }
    return i == size ? number : std::string();
}

} // namespace

TNumberEntry ReadNumberEntry(QStringView text, QChar decimalSeparator, QChar groupSeparator) {
    TNumberEntry entry;
    QStringView rest = text.trimmed();
    bool negative = false;
    bool hasSign = false;
    if (rest.size() >= 2 && rest.front() == u'(' && rest.back() == u')') {
        negative = true;
        // The parentheses count as the sign, so "(-5)" keeps its minus and is refused by
        // CoreNumber.
        hasSign = true;
        rest = rest.mid(1, rest.size() - 2).trimmed();
    }
    // Takes at most one sign for the entry. It returns false only for two signs in a row; a second
    // sign elsewhere stays in the text and makes CoreNumber refuse it.
    const auto takeSign = [&] {
        if (hasSign || rest.isEmpty() || !IsSign(rest.front()))
            return true;
        if (rest.size() > 1 && IsSign(rest[1]))
            return false;
        negative = rest.front() != u'+';
        hasSign = true;
        rest = rest.mid(1).trimmed();
        return true;
    };
    if (!takeSign())
        return entry;
    QChar affix;
    if (!rest.isEmpty() && IsAffix(rest.front())) {
        affix = rest.front();
        rest = rest.mid(1).trimmed();
        // The sign may stand on either side of a leading mark: "-$5" and "$-5" both give -5.
        if (!takeSign())
            return entry;
    } else if (!rest.isEmpty() && IsAffix(rest.back())) {
        affix = rest.back();
        rest = rest.chopped(1).trimmed();
    }
    std::string number = CoreNumber(rest, decimalSeparator, groupSeparator);
    if (number.empty())
        return entry;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (IsTooLarge(number)) {
            entry.Result = TNumberEntry::TResult::nrOutOfRange;
            return entry;
        }
        // Too small for a double, so the entry is read as zero and not as an error.
        value = 0;
    } else if (ec != std::errc() || end != number.data() + number.size()) {
        return entry;
    }
    entry.Result = TNumberEntry::TResult::nrNumber;
    entry.Value = negative ? -value : value;
    // The value is not divided: "5%" gives 5 with Percent set.
    entry.Percent = affix == u'%';
    return entry;
}

TNumberEntry ReadTypedNumber(QStringView text) {
    // An emptied field counts as zero, not as a mistake.
    if (text.trimmed().isEmpty())
        return {TNumberEntry::TResult::nrNumber, 0, false};
    const TFormatSettings& settings = CurrentFormatSettings();
    const TNumberEntry entry =
        ReadNumberEntry(text, settings.DecimalSeparator, settings.ThousandSeparator);
    if (entry.Result != TNumberEntry::TResult::nrNotANumber)
        return entry;
    const QChar decimal = settings.DecimalSeparator;
    const QChar other = decimal == u',' ? QChar(u'.') : QChar(u',');
    // The second reading is tried only between point and comma, and not when the other mark
    // separates thousands. With a decimal comma and grouping by spaces, "1.5" is read as 1.5; with
    // a decimal point and grouping by commas, "1,5" stays refused.
    if ((decimal != u',' && decimal != u'.') || other == settings.ThousandSeparator)
        return entry;
    return ReadNumberEntry(text, other, settings.ThousandSeparator);
}

QString NumberEntryProblem(const QString& text, TNumberEntry::TResult result) {
    constexpr qsizetype MaxShown = 40;
    // Long pasted text is cut to 40 characters and an ellipsis, to keep the message short.
    const QString shown = text.size() <= MaxShown ? text : text.left(MaxShown) + QChar(0x2026);
    if (result == TNumberEntry::TResult::nrOutOfRange)
        return QCoreApplication::translate("NumberEntry",
                                           "Число \"%1\" выходит за пределы диапазона")
            .arg(shown);
    return QCoreApplication::translate("NumberEntry", "\"%1\" не число").arg(shown);
}
