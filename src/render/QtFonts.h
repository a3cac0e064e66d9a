#pragma once

#include "render/FontResolver.h"
#include "render/Picture.h"

#include <QFont>
#include <QRawFont>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// A picture font made into a Qt font with unhinted metrics and no kerning, so a line is exactly
// as wide as the sum of its characters' advances and measures the same at every scale.
// "Arial" comes out as its metric twin through fontconfig.
QFont ToQFont(const TPictureFont& font, int pixelSize);

// Fonts measured by Qt's font engines, as the texts are drawn; needs the GUI application.
class TQtFontMetrics : public TFontMetricsSource {
public:
    std::unique_ptr<TFontMeasures> Measure(const TPictureFont& font, int pixelSize) override;
};
// Makes Qt's font engines the program's font metrics; once the GUI application is there.
void UseQtFontMetrics();

// A picture font as playback draws it: the Qt font at the pixel size it was measured at, to be
// scaled by Factor, and the glyphs of simple texts.
class TPlaybackFont {
public:
    explicit TPlaybackFont(const TPictureFont& font);

    const TPictureFont& Key() const { return FKey; }
    const QFont& Font() const { return FFont; }
    double Factor() const { return FFactor; }

    // The font's own glyphs for a text of simple characters (Latin, Greek, Cyrillic without
    // combining marks), one per UTF-16 unit, drawn where the layout's advances put them. False
    // for a text that needs shaping or characters the font lacks, which the text engine draws
    // with its fallback fonts.
    bool SimpleGlyphs(const QString& text, QVarLengthArray<quint32, 64>& glyphs);
    // The font with which SimpleGlyphs' glyphs are drawn.
    const QRawFont& RawFont();

private:
    TPictureFont FKey;
    QFont FFont;
    double FFactor = 1;
    std::optional<QRawFont> FRawFont;
    std::array<quint32, 0x500> FCommonGlyphs; // NoGlyph until looked up
};

using TPlaybackFonts = TFontCache<TPlaybackFont>;
