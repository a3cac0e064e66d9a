/*
 * Turns picture fonts into Qt fonts, measures them, and finds glyph numbers for texts that need no
 * shaping. Measuring and playback both go through ToQFont, so they work with the same font
 * settings. A playback font fills its raw font and glyph table on demand and keeps them, so
 * RawFont and SimpleGlyphs both change the object.
 */
#include "render/QtFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <limits>

QFont ToQFont(const TPictureFont& font, int pixelSize) {
    QFont result(font.Name);
    // Qt refuses a pixel size of zero or less, so such a size becomes 1.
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
class TQtFontMeasures : public TFontMeasures {
public:
    explicit TQtFontMeasures(const QFont& font) : FMetrics(font) {}
    double Ascent() override { return FMetrics.ascent(); }
    double Descent() override { return FMetrics.descent(); }
    double UnderlinePosition() override { return FMetrics.underlinePos(); }
    double StrikeOutPosition() override { return FMetrics.strikeOutPos(); }
    double LineWidth() override { return FMetrics.lineWidth(); }
    double Advance(char32_t code) override {
        // A code this low fits one UTF-16 unit; a higher one may need a surrogate pair, so it goes
        // through a string.
        if (code < 0x500)
            return FMetrics.horizontalAdvance(QChar(char16_t(code)));
        return FMetrics.horizontalAdvance(QString::fromUcs4(&code, 1));
    }

private:
    QFontMetricsF FMetrics;
};

constexpr quint32 NoGlyph = std::numeric_limits<quint32>::max();
} // namespace

std::unique_ptr<TFontMeasures> TQtFontMetrics::Measure(const TPictureFont& font, int pixelSize) {
    return std::make_unique<TQtFontMeasures>(ToQFont(font, pixelSize));
}

void UseQtFontMetrics() {
    // Static because its address is handed on and must stay valid after this function returns.
    static TQtFontMetrics metrics;
    UseFontMetrics(&metrics);
}

TPlaybackFont::TPlaybackFont(const TPictureFont& font)
    : FKey(font), FFont(ToQFont(font, TResolvedFont::PixelSize(font.Height))),
      FFactor(TResolvedFont::Factor(font.Height)) {
    // Zero is a real lookup result, the missing glyph, so entries not yet looked up need a
    // different mark.
    FCommonGlyphs.fill(NoGlyph);
}

const QRawFont& TPlaybackFont::RawFont() {
    if (!FRawFont)
        FRawFont = QRawFont::fromFont(FFont, QFontDatabase::Latin);
    return *FRawFont;
}

bool TPlaybackFont::SimpleGlyphs(const QString& text, QVarLengthArray<quint32, 64>& glyphs) {
    glyphs.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!IsSimpleCharacter(unit))
            return false;
        // The table is indexed unchecked, so IsSimpleCharacter must refuse every unit from 0x500
        // up.
        quint32& glyph = FCommonGlyphs[unit];
        if (glyph == NoGlyph) {
            const QRawFont& font = RawFont();
            const QChar character(unit);
            int found = 1;
            // A failed lookup is stored as 0 too, so it is not tried again for later texts.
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
