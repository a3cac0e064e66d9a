/*
 * Turns a double into text by a number picture of up to three sections. FormatFloat deals with NaN
 * and infinities, fetches the parsed picture, picks a section by sign, reduces the magnitude to
 * its shortest decimal digits, rounds these for the section and hands them to TSectionWriter.
 * ScanSection measures a section and WriteItems later walks it by the same rules, so a change of
 * the syntax in one has to be made in the other. Parsed pictures are shared through a small cache
 * of the calling thread.
 */
#include "model/NumberPicture.h"

#include "model/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// A magnitude in decimal: 0.Digits × 10^Point, without leading or trailing zeros; zero has no
// digits.
struct TDecimal {
    // Holds the characters '0' to '9' without a terminator. The shortest form of a double has at
    // most 17 significant digits, so it fits.
    char Digits[24];
    int Count = 0;
    // 1234.5 is the digits 12345 with Point 4, and 0.05 is the digit 5 with Point -1.
    int Point = 0;
};

// The shortest digits that read back as the same double, so binary noise such as that of
// 0.1 + 0.2 never reaches the rounding.
TDecimal ShortestDecimal(double magnitude) {
    TDecimal d;
    if (magnitude == 0)
        return d;
    char buf[40];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr;
    const char* p = buf;
    d.Digits[d.Count++] = *p++;
    if (*p == '.') {
        for (++p; *p != 'e'; ++p)
            d.Digits[d.Count++] = *p;
    }
    ++p;
    int exponent = 0;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    std::from_chars(p + (*p == '+' ? 1 : 0), end, exponent);
    // The scientific form has its point behind the first digit and TDecimal before it, hence one
    // more: 1.2345e+03 gives Point 4.
    d.Point = exponent + 1;
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundDecimal(TDecimal& d, long long keep) {
    if (keep >= d.Count)
        return;
    // The value is below a tenth of the last place kept, so it cannot round up: 0.04 to whole
    // numbers has Point -1 and keep -1. With keep at 0 the first digit still decides, and 0.5
    // becomes 1.
    if (keep < 0) {
        d.Count = 0;
        return;
    }
    const bool up = d.Digits[keep] >= '5';
    d.Count = int(keep);
    if (up) {
        int i = d.Count - 1;
        while (i >= 0 && d.Digits[i] == '9')
            --i;
        // No digit is left to carry into: 9.96 to one decimal keeps 99 and becomes the digit 1
        // with Point 2, which is 10.
        if (i < 0) {
            d.Digits[0] = '1';
            d.Count = 1;
            ++d.Point;
        } else {
            // The nines behind this digit have turned into zeros and are dropped: 1.299 to two
            // decimals keeps 129 and ends as 13, which is 1.3.
            ++d.Digits[i];
            d.Count = i + 1;
        }
    }
    // Cutting can bare zeros, as 10.04 cut to 100 does. They have to go, because the writer takes
    // Count as the number of significant digits and a Count of 0 as zero.
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// The index of the quote closing the one at `open`, or `end` when it is never closed.
qsizetype ClosingQuote(const QChar* p, qsizetype open, qsizetype end) {
    // Only the same character closes the quote, so the other kind of quote can stand inside as
    // text.
    qsizetype i = open + 1;
    while (i < end && p[i] != p[open])
        ++i;
    return i;
}

// The letter counts only with a sign right behind it in the same section; any other E is copied as
// text. Both callers step over the sign themselves.
bool IsExponentAt(const QChar* p, qsizetype i, qsizetype end) {
    const char16_t c = p[i].unicode();
    if ((c != u'E' && c != u'e') || i + 1 >= end)
        return false;
    const char16_t sign = p[i + 1].unicode();
    return sign == u'+' || sign == u'-';
}

// A half-open range of indexes into the picture. A missing section and an empty one look the same.
struct TSectionRange {
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool IsEmpty() const { return Begin == End; }
};

// What a section asks for, gathered before anything is written.
struct TSectionInfo {
    qsizetype IntPlaces = 0;
    qsizetype MinInt = 0;
    qsizetype FracPlaces = 0;
    qsizetype MinFrac = 0;
    qsizetype MinExpDigits = 0;
    bool Grouping = false;
    bool Exponent = false;
    bool HasDigits = false;
};

TSectionInfo ScanSection(const QChar* p, TSectionRange s) {
    TSectionInfo info;
    bool point = false;
    bool inExpDigits = false;
    bool afterExp = false;
    qsizetype firstIntZero = -1;
    for (qsizetype i = s.Begin; i < s.End; ++i) {
        const char16_t c = p[i].unicode();
        // Digit places directly behind the exponent's sign set its least width. The first other
        // character ends them for good, and from there on places, points and commas are plain
        // text.
        if (inExpDigits) {
            if (c == u'0' || c == u'#') {
                if (c == u'0')
                    ++info.MinExpDigits;
                continue;
            }
            inExpDigits = false;
            afterExp = true;
        }
        if (IsQuote(c)) {
            i = ClosingQuote(p, i, s.End);
            continue;
        }
        if (afterExp)
            continue;
        if (c == u'0' || c == u'#') {
            if (!point) {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = info.IntPlaces;
                ++info.IntPlaces;
            } else {
                ++info.FracPlaces;
                // Every place up to the last "0" has to be written, so ".#0#" asks for at least
                // two decimals.
                if (c == u'0')
                    info.MinFrac = info.FracPlaces;
            }
        } else if (c == u'.') {
            point = true;
        } else if (c == u',') {
            // One comma anywhere before the point turns grouping on for the whole integer part.
            info.Grouping = info.Grouping || !point;
        } else if (IsExponentAt(p, i, s.End)) {
            info.Exponent = true;
            inExpDigits = true;
            ++i;
        }
    }
    // Every place from the first "0" to the point has to be written: "#0##" has four places with
    // the first zero at index 1, so at least three digits appear.
    info.MinInt = firstIntZero < 0 ? 0 : info.IntPlaces - firstIntZero;
    info.HasDigits = info.IntPlaces > 0 || info.FracPlaces > 0 || info.Exponent;
    return info;
}

// Writes one section for a rounded magnitude into a buffer sized in advance.
class TSectionWriter {
public:
    // Info, digits and settings are held by reference and must outlive the writer, which
    // FormatFloat ensures by using it as a temporary.
    TSectionWriter(const QChar* picture, TSectionRange section, const TSectionInfo& info,
                   const TDecimal& d, bool minus, const TFormatSettings& settings)
        : FPicture(picture), FSection(section), FInfo(info), FDigits(d), FMinus(minus),
          FSettings(settings) {
        const qsizetype sciInt = info.IntPlaces > 0 ? info.IntPlaces : 1;
        // FPoint is the number of digits left of the written point. It is fixed by the picture in
        // exponent form and by the value otherwise, and may be negative for small fractions.
        FPoint = info.Exponent ? sciInt : d.Point;
        FIntDigits = d.Count == 0 ? 0 : (FPoint > 0 ? FPoint : 0);
        FIntLen = FIntDigits > info.MinInt ? FIntDigits : info.MinInt;
        const qsizetype fracSignificant = d.Count > 0 && d.Count > FPoint ? d.Count - FPoint : 0;
        FFracLen = fracSignificant > info.MinFrac ? fracSignificant : info.MinFrac;
        // 12345 by "0.00E+00" is rounded to 123 with Point 5, so one integer place leaves the
        // exponent 4 and the text "1.23E+04".
        FShownExp = d.Count == 0 ? 0 : d.Point - sciInt;
    }

    QString Write() {
        // Put does not check bounds, so this must cover everything written: the picture's own
        // characters, a minus, the digits with their separators, and the exponent with its
        // padding. Whatever is newly written has to be counted here too.
        const qsizetype capacity = (FSection.End - FSection.Begin) + 1 + FIntLen +
                                   (FInfo.Grouping ? FIntLen / 3 : 0) + FFracLen + 24 +
                                   FInfo.MinExpDigits;
        QString result(capacity, Qt::Uninitialized);
        FOut = result.data();
        FLen = 0;
        if (FMinus)
            Put(QLatin1Char('-'));
        WriteItems();
        result.truncate(FLen);
        return result;
    }

private:
    void Put(QChar c) { FOut[FLen++] = c; }

    // Zeros stand in on both sides of the stored digits: as padding on the left, and for stripped
    // zeros on the right, as in 1200, which is stored as 12 with Point 4.
    char IntDigit(qsizetype fromRight) const {
        if (fromRight >= FIntDigits)
            return '0';
        const qsizetype index = FIntDigits - 1 - fromRight;
        return index < FDigits.Count ? FDigits.Digits[index] : '0';
    }

    char FracDigit(qsizetype j) const {
        // For 0.05 FPoint is -1, so decimal 0 falls before the stored digits and gives '0', and
        // decimal 1 gives the 5.
        const qsizetype index = FPoint + j;
        return index < 0 || index >= FDigits.Count ? '0' : FDigits.Digits[index];
    }

    // Integer digits from position `hi` down to `lo`, counted from the units.
    void PutIntDigits(qsizetype hi, qsizetype lo) {
        // Starting no higher than FIntLen - 1 makes an unneeded "#" write nothing.
        for (qsizetype pos = hi < FIntLen ? hi : FIntLen - 1; pos >= lo; --pos) {
            Put(QLatin1Char(IntDigit(pos)));
            // Position 3 is the thousands digit, so 1234567 gets separators behind positions 6 and
            // 3.
            if (FInfo.Grouping && pos > 0 && pos % 3 == 0)
                Put(FSettings.ThousandSeparator);
        }
    }

    // Without integer places the integer digits stand just before the point or the exponent.
    void FlushIntDigits() {
        if (FInfo.IntPlaces == 0 && !FIntFlushed) {
            FIntFlushed = true;
            PutIntDigits(FIntLen - 1, 0);
        }
    }

    void PutExponent(QChar letter, char16_t sign) {
        FlushIntDigits();
        Put(letter);
        const qsizetype magnitude = FShownExp < 0 ? -FShownExp : FShownExp;
        // A negative exponent is signed whatever the picture says; a positive one only with "E+".
        if (FShownExp < 0)
            Put(QLatin1Char('-'));
        else if (sign == u'+')
            Put(QLatin1Char('+'));
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        for (qsizetype pad = end - digits; pad < FInfo.MinExpDigits; ++pad)
            Put(QLatin1Char('0'));
        for (const char* q = digits; q != end; ++q)
            Put(QLatin1Char(*q));
    }

    void WriteItems() {
        const QChar* p = FPicture;
        bool point = false;
        bool inExpDigits = false;
        bool afterExp = false;
        qsizetype intIndex = 0;
        qsizetype fracIndex = 0;
        for (qsizetype i = FSection.Begin; i < FSection.End; ++i) {
            const char16_t c = p[i].unicode();
            if (inExpDigits) {
                if (c == u'0' || c == u'#')
                    continue;
                inExpDigits = false;
                afterExp = true;
            }
            if (IsQuote(c)) {
                const qsizetype close = ClosingQuote(p, i, FSection.End);
                for (qsizetype j = i + 1; j < close; ++j)
                    Put(p[j]);
                i = close;
                continue;
            }
            if (afterExp) {
                Put(p[i]);
                continue;
            }
            if (c == u'0' || c == u'#') {
                if (!point) {
                    const qsizetype pos = FInfo.IntPlaces - 1 - intIndex;
                    // The first place also writes the digits that have no place of their own, and
                    // the later ones write one each, so 12345 by "00-00" gives "123-45".
                    PutIntDigits(intIndex == 0 ? FIntLen - 1 : pos, pos);
                    ++intIndex;
                } else {
                    if (fracIndex < FFracLen)
                        Put(QLatin1Char(FracDigit(fracIndex)));
                    ++fracIndex;
                }
            } else if (c == u'.') {
                if (!point) {
                    point = true;
                    FlushIntDigits();
                    if (FFracLen > 0)
                        Put(FSettings.DecimalSeparator);
                }
            } else if (c == u',') {
                // Before the point a comma is only the grouping mark and leaves no text.
                if (point)
                    Put(p[i]);
            } else if (IsExponentAt(p, i, FSection.End)) {
                PutExponent(p[i], p[i + 1].unicode());
                inExpDigits = true;
                ++i;
            } else {
                Put(p[i]);
            }
        }
    }

    const QChar* FPicture;
    TSectionRange FSection;
    const TSectionInfo& FInfo;
    const TDecimal& FDigits;
    bool FMinus;
    const TFormatSettings& FSettings;
    qsizetype FPoint = 0;
    qsizetype FIntDigits = 0;
    qsizetype FIntLen = 0;
    qsizetype FFracLen = 0;
    qsizetype FShownExp = 0;
    QChar* FOut = nullptr;
    qsizetype FLen = 0;
    bool FIntFlushed = false;
};

QString LiteralText(const QChar* p, TSectionRange s) {
    QString result;
    result.reserve(s.End - s.Begin);
    for (qsizetype i = s.Begin; i < s.End; ++i) {
        if (IsQuote(p[i].unicode())) {
            const qsizetype close = ClosingQuote(p, i, s.End);
            result.append(p + i + 1, close - i - 1);
            i = close;
        } else {
            result.append(p[i]);
        }
    }
    return result;
}

void RoundForSection(TDecimal& d, const TSectionInfo& info) {
    // Exponent form keeps a fixed number of significant digits, while the plain form counts from
    // the decimal point: 1234.56 by "0.0" keeps 4 + 1 digits.
    if (info.Exponent)
        RoundDecimal(d, (info.IntPlaces > 0 ? info.IntPlaces : 1) + (long long)info.FracPlaces);
    else
        RoundDecimal(d, d.Point + (long long)info.FracPlaces);
}

// A picture split into its sections and scanned. A chart formats all its values with one or two
// pictures, so the last two are kept for the next calls.
struct TParsedPicture {
    QString Picture;
    TSectionRange Sections[3];
    TSectionInfo Infos[3];
};

void SplitPicture(TParsedPicture& parsed) {
    const QChar* p = parsed.Picture.constData();
    const qsizetype size = parsed.Picture.size();
    int count = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= size && count < 3; ++i) {
        // The end of the text closes a section like a semicolon does. Whatever follows a third
        // semicolon is ignored.
        if (i == size || p[i] == QLatin1Char(';')) {
            parsed.Sections[count++] = {begin, i};
            begin = i + 1;
        } else if (IsQuote(p[i].unicode())) {
            i = ClosingQuote(p, i, size);
            // An unclosed quote runs to the end. Stepping back lets the loop's increment land on
            // size, where the last section is closed.
            if (i == size)
                --i;
        }
    }
    for (; count < 3; ++count)
        parsed.Sections[count] = {};
    for (int i = 0; i < 3; ++i)
        parsed.Infos[i] = ScanSection(p, parsed.Sections[i]);
}

const TParsedPicture& ParsePicture(const QString& picture) {
    // Being per thread, the cache needs no lock. A later miss may overwrite an entry, so the
    // returned reference must not be kept beyond the current call.
    thread_local TParsedPicture cache[2];
    thread_local int next = 0;
    // An unused entry has an empty Picture and empty sections, which is the right parse of an
    // empty picture, so no flag for filled entries is needed.
    for (const TParsedPicture& entry : cache) {
        if (entry.Picture == picture)
            return entry;
    }
    TParsedPicture& entry = cache[next];
    next = 1 - next;
    entry.Picture = picture;
    SplitPicture(entry);
    return entry;
}

} // namespace

QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const TParsedPicture& parsed = ParsePicture(picture);
    const QChar* p = parsed.Picture.constData();
    // False for negative zero, which therefore goes by the zero section.
    const bool negative = value < 0;
    int index = 0;
    if (negative && !parsed.Sections[1].IsEmpty())
        index = 1;
    else if (value == 0 && !parsed.Sections[2].IsEmpty())
        index = 2;
    if (parsed.Sections[index].IsEmpty())
        return FloatToText(value, settings.DecimalSeparator);

    if (!parsed.Infos[index].HasDigits)
        return LiteralText(p, parsed.Sections[index]);
    TDecimal d = ShortestDecimal(std::fabs(value));
    RoundForSection(d, parsed.Infos[index]);
    // The section was picked before rounding, so a value that rounded away is sent to the zero
    // section: -0.004 by "0.00;(0.00);none" gives "none".
    if (d.Count == 0 && value != 0) {
        index = parsed.Sections[2].IsEmpty() ? 0 : 2;
        if (!parsed.Infos[index].HasDigits)
            return LiteralText(p, parsed.Sections[index]);
    }
    const bool minus = negative && index == 0 && d.Count > 0;
    return TSectionWriter(p, parsed.Sections[index], parsed.Infos[index], d, minus, settings)
        .Write();
}

QString FormatFloat(const QString& picture, double value) {
    return FormatFloat(picture, value, CurrentFormatSettings());
}
