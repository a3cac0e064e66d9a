// Reads arbitrary bytes as a number text, checks the reader against an independent grammar and
// the standard reader, and checks that what the writer writes reads back rounded to 15 digits.
#include "model/NumberText.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The number syntax, stated apart from the reader: blanks, sign, mantissa with at most one
// point and at least one digit, exponent with an optional sign and digits, blanks.
bool MatchesGrammar(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    std::string s = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (s[0] == '+' || s[0] == '-')
        s.erase(0, 1);
    const size_t e = s.find_first_of("eE");
    std::string mantissa = s.substr(0, e);
    if (e != std::string::npos) {
        std::string exponent = s.substr(e + 1);
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
            exponent.erase(0, 1);
        if (!AllDigits(exponent))
            return false;
    }
    const size_t point = mantissa.find('.');
    if (point != std::string::npos)
        mantissa.erase(point, 1);
    return AllDigits(mantissa);
}

// The value correctly rounded to 15 significant digits, kept inside the range of a double.
double RoundTo15(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const double rounded = std::strtod(buf, nullptr);
    if (std::isinf(rounded))
        return std::copysign(1.79769313486231e308, x);
    return rounded;
}

void CheckWriter(double x, QChar sep) {
    const QString text = FloatToText(x, sep);
    const std::optional<double> back = TextToFloat(text, sep);
    if (!std::isfinite(x)) {
        Check(!back.has_value(), "NaN and infinity read back as not a number");
        return;
    }
    Check(back.has_value(), "every finite value written reads back");
    Check(*back == RoundTo15(x), "reads back rounded to 15 digits");
    Check(FloatToText(*back, sep) == text, "writing the read value gives the same text");
    Check(!text.contains(sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.')),
          "only the given separator is written");
}

void CheckReader(const QString& text, QChar sep) {
    const std::optional<double> value = TextToFloat(text, sep);
    // Independent view of the same text: ASCII with the separator as '.', or not a number.
    std::string ascii;
    bool plain = true;
    for (const QChar c : text) {
        if (c == sep)
            ascii += '.';
        else if (c.unicode() < 128 && c != QLatin1Char('.') && c != QLatin1Char(','))
            ascii += char(c.unicode());
        else
            plain = false;
    }
    if (text.size() > 200) {
        // Too long for the grammar check; the round trip below still runs.
    } else if (!plain) {
        Check(!value.has_value(), "a text with foreign characters is not a number");
    } else {
        if (!MatchesGrammar(ascii)) {
            Check(!value.has_value(), "a text outside the grammar is not a number");
        } else {
            const double expected = std::strtod(ascii.c_str(), nullptr);
            if (std::isinf(expected))
                Check(!value.has_value(), "a value beyond the range is not a number");
            else
                Check(value.has_value() && *value == expected, "the value is the nearest double");
        }
    }
    if (value)
        CheckWriter(*value, sep);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const QString utf8 = QString::fromUtf8(bytes, qsizetype(size));
    const QString latin1 = QString::fromLatin1(bytes, qsizetype(size));
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        CheckReader(utf8, sep);
        CheckReader(latin1, sep);
    }
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        CheckWriter(x, QLatin1Char('.'));
        CheckWriter(x, QLatin1Char(','));
    }
    return 0;
}
