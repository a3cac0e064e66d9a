// Formats a value by an arbitrary picture: the first 8 bytes are the value, the next one picks
// the separators, the rest is the picture in UTF-8. Checks that the default picture writes the
// value it was given.
#include "model/FormatSettings.h"
#include "model/NumberPicture.h"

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

void CheckDefaultPicture(double x, const TFormatSettings& settings) {
    const QString text = FormatFloat(QStringLiteral("#,##0.#########"), x, settings);
    if (!std::isfinite(x))
        return;
    std::string plain;
    for (const QChar c : text) {
        if (c == settings.ThousandSeparator)
            continue;
        plain += c == settings.DecimalSeparator ? '.' : char(c.unicode());
    }
    const double back = std::strtod(plain.c_str(), nullptr);
    Check(std::fabs(back - x) <= 0.5e-9 * (1 + 1e-15) + std::fabs(x) * 1e-15,
          "the default picture writes the value rounded to 9 decimals");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double x = 0;
    if (size >= sizeof x) {
        std::memcpy(&x, data, sizeof x);
        data += sizeof x;
        size -= sizeof x;
    }
    TFormatSettings settings{QLatin1Char(','), QLatin1Char(' ')};
    if (size > 0) {
        if (data[0] & 1)
            settings = {QLatin1Char('.'), QLatin1Char(',')};
        ++data;
        --size;
    }
    const QString picture = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = FormatFloat(picture, x, settings);
    // Digits, separators and the exponent add a bounded amount to what the picture holds.
    Check(text.size() <= 2 * picture.size() + 500, "the text stays within bounds");
    CheckDefaultPicture(x, settings);
    return 0;
}
