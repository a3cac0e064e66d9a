// Reads arbitrary bytes as a number typed into a value cell or shown in a spreadsheet's cell.
// Checks that what the reader takes for a number has the value the C conversion gives its
// digits, sign and exponent once the separators and signs around are taken off, and that the
// text the grid's editor opens with reads back as the value it shows.
#include "model/FormatSettings.h"
#include "model/NumberEntry.h"
#include "model/NumberPicture.h"

#include <QString>

#include <cerrno>
#include <clocale>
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

// The number as the C library reads it: every character that is no digit, decimal separator,
// exponent or sign taken off, parentheses and the minus sign U+2212 read as a minus.
std::string CText(const QString& text, QChar decimal) {
    std::string out;
    bool negative = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += char(c.unicode());
        else if (c == decimal)
            out += '.';
        else if (c == u'e' || c == u'E')
            out += 'e';
        else if (c == u'(' || c == QChar(0x2212))
            negative = true;
        else if (c == u'-' && out.find('e') == std::string::npos)
            negative = true;
        else if (c == u'-')
            out += '-';
    }
    return (negative ? "-" : "") + out;
}

void CheckReader(const QString& text, QChar decimal, QChar group) {
    const TNumberEntry entry = ReadNumberEntry(text, decimal, group);
    if (!entry.IsNumber())
        return;
    Check(std::isfinite(entry.Value), "a number read is finite");
    Check(!entry.Percent || text.contains(u'%'), "a percentage shows its sign");
    const std::string c = CText(text, decimal);
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(c.c_str(), &end);
    Check(end == c.c_str() + c.size(), "the digits of a number read are a C number");
    if (errno == ERANGE)
        Check(entry.Value == expected || entry.Value == 0, "a tiny value reads as itself or 0");
    else
        Check(entry.Value == expected, "the value is the C conversion's");
}

// The grid's editor opens on the value formatted by the number pattern; closing it reads the
// text back, which must give the value rounded to the digits shown.
void CheckEditorText(double x, const QString& picture, int decimals, TFormatSettings settings) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return;
    const TScopedFormatSettings locale(settings);
    const TNumberEntry back = ReadTypedNumber(FormatFloat(picture, x, settings));
    Check(back.IsNumber(), "the editor's text reads back");
    const double unit = std::pow(10.0, -decimals);
    Check(std::fabs(back.Value - x) <= unit / 2 * (1 + 1e-9) + std::fabs(x) * 1e-15,
          "the editor's text reads back as the value shown");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    for (const QString& text :
         {QString::fromUtf8(bytes, qsizetype(size)), QString::fromLatin1(bytes, qsizetype(size))}) {
        CheckReader(text, u',', u'.');
        CheckReader(text, u'.', u',');
        CheckReader(text, u',', QChar(0x00A0));
        const TScopedFormatSettings russian({u',', QChar(0x00A0)});
        ReadTypedNumber(text);
    }
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const QString numFormat = QStringLiteral("#,##0.#########");
        CheckEditorText(x, numFormat, 9, {QLatin1Char(','), QChar(0x00A0)});
        CheckEditorText(x, numFormat, 9, {QLatin1Char('.'), QChar(0x00A0)});
        CheckEditorText(x, numFormat, 9, {QLatin1Char(','), QLatin1Char(' ')});
        CheckEditorText(x, numFormat, 9, {QLatin1Char('.'), QLatin1Char(',')});
        CheckEditorText(x, numFormat, 9, {QLatin1Char(','), QLatin1Char('.')});
        CheckEditorText(x, QStringLiteral("0.00"), 2, {QLatin1Char('.'), QLatin1Char(',')});
    }
    return 0;
}
