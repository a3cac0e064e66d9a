#pragma once

#include "model/TarvoTypes.h"
#include "render/Picture.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

// The character height, in drawing points, of a font selected at `size` points: one drawing
// point counts as a pixel at 96 per inch, so size × 96 / 72, halves rounded up.
int32_t CharacterHeight(int32_t size);

// The font as a picture records it; the TTarvoFont's Size is the selected point size.
TPictureFont ToPictureFont(const TTarvoFont& font);

// Whether the character is drawn as one glyph of its own, as the font maps it: up to the Hebrew
// block, less the combining marks, which the text engine places over the character before.
bool IsSimpleCharacter(char16_t unit);

// What layout needs of a font at one pixel size, as its font engine measures it, unscaled.
class TFontMeasures {
public:
    virtual ~TFontMeasures() = default;
    virtual double Ascent() = 0;
    virtual double Descent() = 0;
    // Where the engine puts an underline below the baseline and a strike-out above it, and
    // the width of both.
    virtual double UnderlinePosition() = 0;
    virtual double StrikeOutPosition() = 0;
    virtual double LineWidth() = 0;
    // The advance of a character: one below U+0500 as the character alone, any other as a
    // text of that one character.
    virtual double Advance(char32_t code) = 0;
};

// Where a program's fonts are measured: Qt's font engines in a program with a GUI application,
// the cache of earlier measurements in the headless renderer.
class TFontMetricsSource {
public:
    virtual ~TFontMetricsSource() = default;
    virtual std::unique_ptr<TFontMeasures> Measure(const TPictureFont& font, int pixelSize) = 0;
};

// The source every recording measures its texts with; the program sets it once at its start,
// before the first render. Without one, measuring a text fails with an error.
void UseFontMetrics(TFontMetricsSource* source);
TFontMetricsSource& FontMetrics();

// A picture font with its metrics in drawing points. Very large fonts are measured and drawn at
// a smaller pixel size and scaled by Factor, as the font engines only keep their metrics exact
// up to a few thousand pixels.
class TResolvedFont {
public:
    explicit TResolvedFont(const TPictureFont& font);

    static constexpr int MaxPixelSize = 4096;
    // The pixel size at which a font of the height is measured and drawn, and its factor.
    static int PixelSize(int32_t height);
    static double Factor(int32_t height);

    const TPictureFont& Key() const { return FKey; }
    double Factor() const { return FFactor; }
    int32_t Ascent() const { return FAscent; }
    int32_t Descent() const { return FDescent; }
    int64_t LineHeight() const { return int64_t(FAscent) + FDescent; }
    // Where the text engine draws the middle of an underline below the baseline and of a
    // strike-out above it, and how thick it draws both, in drawing points.
    double UnderlineOffset() const;
    double StrikeOutOffset() const { return FMeasures->StrikeOutPosition() * FFactor; }
    double DecorationWidth() const { return FMeasures->LineWidth() * FFactor; }
    // The advance of the UTF-16 unit at index; the second half of a surrogate pair has none,
    // the first carries the whole character's.
    float Advance(const QString& text, qsizetype index);

private:
    float Measure(char32_t code);

    TPictureFont FKey;
    std::unique_ptr<TFontMeasures> FMeasures;
    double FFactor = 1;
    int32_t FAscent = 0;
    int32_t FDescent = 0;
    std::array<float, 0x500> FCommon; // Latin and Cyrillic, looked up most
    QHash<char32_t, float> FOther;
};

// Fonts of one kind made once for each picture font, for one recording or playback; a chart
// uses only a handful.
template <class TFont> class TFontCache {
public:
    TFont& Resolve(const TPictureFont& font) {
        if (FLast && FLast->Key() == font)
            return *FLast;
        for (const auto& entry : FFonts) {
            if (entry->Key() == font) {
                FLast = entry.get();
                return *FLast;
            }
        }
        FFonts.push_back(std::make_unique<TFont>(font));
        FLast = FFonts.back().get();
        return *FLast;
    }

private:
    std::vector<std::unique_ptr<TFont>> FFonts;
    TFont* FLast = nullptr;
};

using TFontResolver = TFontCache<TResolvedFont>;
