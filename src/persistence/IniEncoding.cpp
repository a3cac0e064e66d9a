#include "persistence/IniEncoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Bytes 0x80 to 0xBF of windows-1251; 0xC0 to 0xFF are U+0410 to U+044F. The one undefined
// byte, 0x98, stands for U+0098 so that every byte survives a round trip.
constexpr std::array<char16_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Four UTF-16 units at once: the text of a chart file is nearly all ASCII, and a word of four
// is told ASCII at once by its bits of 0x80 and up in each unit.
uint64_t LoadWord(const char16_t* units) {
    uint64_t word;
    std::memcpy(&word, units, sizeof word);
    return word;
}
constexpr uint64_t NonAsciiUnitBits = 0xFF80FF80FF80FF80u;
// The bits of 0x80 and up in each unit that Latin-1 decoding gave for a byte.
constexpr uint64_t HighUnitBits = 0x0080008000800080u;

struct TByteOf {
    char16_t Char;
    uint8_t Byte;
};

constexpr std::array<TByteOf, 64> SortedHigh() {
    std::array<TByteOf, 64> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = {Cp1251High[i], uint8_t(0x80 + i)};
    std::sort(table.begin(), table.end(),
              [](const TByteOf& a, const TByteOf& b) { return a.Char < b.Char; });
    return table;
}

constexpr std::array<TByteOf, 64> Cp1251Reverse = SortedHigh();

// The windows-1251 byte of a character, or -1 when it has none.
int Cp1251Byte(char16_t c) {
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    const auto it = std::lower_bound(Cp1251Reverse.begin(), Cp1251Reverse.end(), c,
                                     [](const TByteOf& e, char16_t v) { return e.Char < v; });
    return it != Cp1251Reverse.end() && it->Char == c ? it->Byte : -1;
}

bool HasHighBytes(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// Whether the bytes are well-formed UTF-8 as Unicode defines it: no stray or missing
// continuation bytes, no overlong forms, no surrogates, nothing above U+10FFFF. Bytes that are
// not are no UTF-8 for any decoder; a chart file in windows-1251 is told so at its first
// Cyrillic letter, without decoding all of it.
bool IsWellFormedUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int count = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - p <= count || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= count; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += count + 1;
    }
    return true;
}

// Decodes strict UTF-8; nothing when the bytes are not valid UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

TDecodedText DecodeIniFile(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(view.sliced(3));
        return {std::move(text), decoder.hasError()};
    }
    if (!HasHighBytes(bytes))
        return {QString::fromLatin1(view), false};
    if (IsWellFormedUtf8(view))
        if (std::optional<QString> text = DecodeUtf8(view))
            return {std::move(*text), false};
    // Each byte as the unit of its value, then the few high ones put right.
    QString text = QString::fromLatin1(bytes);
    char16_t* const units = reinterpret_cast<char16_t*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i + 4 <= n && !(LoadWord(units + i) & HighUnitBits)) {
            i += 3;
            continue;
        }
        const char16_t u = units[i];
        if (u >= 0x80)
            units[i] = u < 0xC0 ? Cp1251High[u - 0x80] : char16_t(0x0410 + (u - 0xC0));
    }
    return {std::move(text), false};
}

QString DecodeIniText(const QByteArray& bytes) { return DecodeIniFile(bytes).Text; }

QByteArray EncodeIniText(const QString& text) {
    // The ASCII units as bytes of their value, then the others put right.
    QByteArray bytes = text.toLatin1();
    char* const out = bytes.data();
    const auto* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    bool high = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (i + 4 <= n && !(LoadWord(units + i) & NonAsciiUnitBits)) {
            i += 3;
            continue;
        }
        const int b = Cp1251Byte(units[i]);
        if (b < 0)
            return text.toUtf8();
        high = high || b >= 0x80;
        out[i] = char(b);
    }
    // A rare text such as "Вё" gives windows-1251 bytes that are also valid UTF-8; the
    // reader would take them as UTF-8, so such a text is written as UTF-8 instead.
    if (high && DecodeUtf8(bytes))
        return text.toUtf8();
    return bytes;
}
