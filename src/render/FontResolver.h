#pragma once

#include "model/TarvoTypes.h"
#include "render/Picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The character height, in drawing points, of a font selected at `size` points: one drawing
// point counts as a pixel at 96 per inch, so size × 96 / 72, halves rounded up.
int32_t CharacterHeight(int32_t size);

// The font as a picture records it; the TTarvoFont's Size is the selected point size.
TPictureFont ToPictureFont(const TTarvoFont& font);

// A picture font made into a Qt font with unhinted metrics and no kerning, so a line is exactly
// as wide as the sum of its characters' advances and measures the same at every scale.
// "Arial" comes out as its metric twin through fontconfig.
QFont ToQFont(const TPictureFont& font, int pixelSize);

// Whether the character is drawn as one glyph of its own, as the font maps it: up to the Hebrew
// block, less the combining marks, which the text engine places over the character before.
bool IsSimpleCharacter(char16_t unit);

// A picture font with its metrics in drawing points. Very large fonts are measured and drawn at
// a smaller pixel size and scaled by Factor, as the font engines only keep their metrics exact
// up to a few thousand pixels.
class TResolvedFont {
public:
    explicit TResolvedFont(const TPictureFont& font);

    static constexpr int MaxPixelSize = 4096;

    const TPictureFont& Key() const { return FKey; }
    const QFont& Font() const { return FFont; }
    double Factor() const { return FFactor; }
    int32_t Ascent() const { return FAscent; }
    int32_t Descent() const { return FDescent; }
    int64_t LineHeight() const { return int64_t(FAscent) + FDescent; }
    // Where the text engine draws the middle of an underline below the baseline and of a
    // strike-out above it, and how thick it draws both, in drawing points.
    double UnderlineOffset() const;
    double StrikeOutOffset() const { return FMetrics.strikeOutPos() * FFactor; }
    double DecorationWidth() const { return FMetrics.lineWidth() * FFactor; }
    // The advance of the UTF-16 unit at index; the second half of a surrogate pair has none,
    // the first carries the whole character's.
    float Advance(const QString& text, qsizetype index);

    // The font's own glyphs for a text of simple characters (Latin, Greek, Cyrillic without
    // combining marks), one per UTF-16 unit, drawn where the layout's advances put them. False
    // for a text that needs shaping or characters the font lacks, which the text engine draws
    // with its fallback fonts.
    bool SimpleGlyphs(const QString& text, QVarLengthArray<quint32, 64>& glyphs);
    // The font with which SimpleGlyphs' glyphs are drawn.
    const QRawFont& RawFont();

private:
    float Measure(char32_t code);

    TPictureFont FKey;
    QFont FFont;
    QFontMetricsF FMetrics;
    double FFactor = 1;
    int32_t FAscent = 0;
    int32_t FDescent = 0;
    std::array<float, 0x500> FCommon; // Latin and Cyrillic, looked up most
    QHash<char32_t, float> FOther;
    std::optional<QRawFont> FRawFont;
    std::array<quint32, 0x500> FCommonGlyphs; // NoGlyph until looked up
};

// A cache of resolved fonts for one recording or playback; a chart uses only a handful.
class TFontResolver {
public:
    TResolvedFont& Resolve(const TPictureFont& font);

private:
    std::vector<std::unique_ptr<TResolvedFont>> FFonts;
    TResolvedFont* FLast = nullptr;
};
