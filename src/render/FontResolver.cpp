#include "render/FontResolver.h"

#include "model/Units.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <limits>

int32_t CharacterHeight(int32_t size) {
    // size × 4 / 3 rounded half up, in integers: floor((8 × size + 3) / 6).
    const int64_t twice = int64_t(size) * 8 + 3;
    int64_t height = twice / 6;
    if (twice % 6 != 0 && twice < 0)
        --height;
    return Sat(height);
}

TPictureFont ToPictureFont(const TTarvoFont& font) {
    return {font.Name, CharacterHeight(font.Size), font.Style, font.Charset, font.Pitch};
}

QFont ToQFont(const TPictureFont& font, int pixelSize) {
    QFont result(font.Name);
    result.setPixelSize(std::max(pixelSize, 1));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    result.setStyleStrategy(QFont::PreferOutline);
    result.setBold((font.Style & fsBold) != 0);
    result.setItalic((font.Style & fsItalic) != 0);
    result.setUnderline((font.Style & fsUnderline) != 0);
    result.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return result;
}

namespace {
int PixelSizeFor(int32_t height) {
    return std::clamp(height, int32_t(1), int32_t(TResolvedFont::MaxPixelSize));
}

constexpr quint32 NoGlyph = std::numeric_limits<quint32>::max();
} // namespace

bool IsSimpleCharacter(char16_t unit) {
    return unit < 0x0590 && !(unit >= 0x0300 && unit < 0x0370) &&
           !(unit >= 0x0483 && unit < 0x048A);
}

TResolvedFont::TResolvedFont(const TPictureFont& font)
    : FKey(font), FFont(ToQFont(font, PixelSizeFor(font.Height))), FMetrics(FFont) {
    const int pixelSize = PixelSizeFor(font.Height);
    FFactor = font.Height > pixelSize ? double(font.Height) / pixelSize : 1.0;
    FAscent = RoundHalfEven(static_cast<long double>(FMetrics.ascent()) * FFactor);
    FDescent = RoundHalfEven(static_cast<long double>(FMetrics.descent()) * FFactor);
    FCommon.fill(std::numeric_limits<float>::quiet_NaN());
    FCommonGlyphs.fill(NoGlyph);
}

double TResolvedFont::UnderlineOffset() const {
    // The engine keeps the underline a whole pixel of the font clear of the baseline, within
    // the descent.
    const double position = FMetrics.underlinePos();
    double offset = std::ceil(position) + 0.5;
    if (position <= FMetrics.descent())
        offset = std::min(offset, FMetrics.descent() - 0.5);
    return offset * FFactor;
}

float TResolvedFont::Measure(char32_t code) {
    const QString text = QString::fromUcs4(&code, 1);
    return static_cast<float>(FMetrics.horizontalAdvance(text) * FFactor);
}

float TResolvedFont::Advance(const QString& text, qsizetype index) {
    const char16_t unit = text.at(index).unicode();
    if (unit < FCommon.size()) {
        float& cached = FCommon[unit];
        if (std::isnan(cached))
            cached = static_cast<float>(FMetrics.horizontalAdvance(QChar(unit)) * FFactor);
        return cached;
    }
    char32_t code = unit;
    if (QChar::isLowSurrogate(unit) && index > 0 && text.at(index - 1).isHighSurrogate())
        return 0;
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
        text.at(index + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(unit, text.at(index + 1).unicode());
    const auto found = FOther.constFind(code);
    if (found != FOther.constEnd())
        return *found;
    const float advance = Measure(code);
    FOther.insert(code, advance);
    return advance;
}

const QRawFont& TResolvedFont::RawFont() {
    if (!FRawFont)
        FRawFont = QRawFont::fromFont(FFont, QFontDatabase::Latin);
    return *FRawFont;
}

bool TResolvedFont::SimpleGlyphs(const QString& text, QVarLengthArray<quint32, 64>& glyphs) {
    glyphs.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!IsSimpleCharacter(unit))
            return false;
        quint32& glyph = FCommonGlyphs[unit];
        if (glyph == NoGlyph) {
            const QRawFont& font = RawFont();
            const QChar character(unit);
            int found = 1;
            if (!font.isValid() || !font.glyphIndexesForChars(&character, 1, &glyph, &found))
                glyph = 0;
        }
        // Glyph 0 is the font's missing-character box; the text engine finds a font that has it.
        if (glyph == 0)
            return false;
        glyphs[i] = glyph;
    }
    return true;
}

TResolvedFont& TFontResolver::Resolve(const TPictureFont& font) {
    if (FLast && FLast->Key() == font)
        return *FLast;
    for (const auto& entry : FFonts) {
        if (entry->Key() == font) {
            FLast = entry.get();
            return *FLast;
        }
    }
    FFonts.push_back(std::make_unique<TResolvedFont>(font));
    FLast = FFonts.back().get();
    return *FLast;
}
