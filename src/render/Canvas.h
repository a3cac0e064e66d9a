#pragma once

#include "model/TarvoTypes.h"
#include "render/FontResolver.h"
#include "render/Picture.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct TTextBreaks;
struct TTextLine;

// How a text is placed in its rectangle: one line placed by both parts of the alignment, line
// breaks not honoured; or broken into lines that fit the width, each placed by the horizontal
// part, the block starting at the rectangle's top.
enum class TTextFlow : uint8_t { tfSingleLine, tfWordBreak };

// How much more text a picture may lay out, so that no chart file, however long its titles or
// however many texts it piles on each other, makes a picture beyond a bounded size. A text lays
// out MaxLaidOutUnits at most: six lines of a category label at its usual size, twice what the
// chart's title shows across an A4 page. A picture lays out MaxPictureTextUnits in
// MaxPictureTextLines at most, well above the largest chart of short titles (100,000
// categories: 4 million units in 400,000 lines).
constexpr qsizetype MaxLaidOutUnits = 256;
constexpr qsizetype MaxPictureTextUnits = 32'000'000;
constexpr qsizetype MaxPictureTextLines = 1'000'000;
struct TTextAllowance {
    qsizetype Units = MaxPictureTextUnits;
    qsizetype Lines = MaxPictureTextLines;
};

// The recording canvas: the state of a classic canvas (pen, brush, font) and the drawing
// operations of the chart, each recorded into the picture it was opened on. Opening clears the
// picture to the given logical size; destroying the canvas closes it, the picture then complete.
// The picture leaves out records that cannot show inside its bounds. Every colour is recorded
// as drawn, system colours as their colour of the classic table (ColorToRGB), so that every
// output of the picture shows the same.
class TCanvas {
public:
    TCanvas(TPicture& picture, int32_t width, int32_t height, const TTextAllowance& allowance = {});
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // A black pen one point wide, a white brush and the default font, as a fresh canvas has.
    const TPicturePen& Pen() const { return FPen; }
    // A negative width draws the thinnest line, as width 0 does.
    void SetPen(TColor color, int32_t width);
    const std::optional<TColor>& Brush() const { return FBrush; }
    void SetBrush(TColor color);
    void SetBrushClear() { FBrush.reset(); }
    // The font as selected: Size is the point size computed for the picture's resolution.
    const TTarvoFont& Font() const { return FFont; }
    void SetFont(const TTarvoFont& font);
    void SetFontColor(TColor color);

    void Line(TPoint from, TPoint to);
    // Outlined with the pen and filled with the brush; an inverted rectangle is drawn normalised.
    void Rectangle(const TRect& rect);
    // Filled with the brush, no outline; nothing when the brush is clear.
    void FillRect(const TRect& rect);
    // A linear blend from colour1 at the left (top when vertical) to colour2 at the right
    // (bottom).
    void GradientRect(const TRect& rect, TColor colour1, TColor colour2, bool vertical);
    // Text in the font's colour, clipped to rect, no background; nothing in an empty rectangle.
    void TextRect(const TRect& rect, const QString& text, TTxtAlign align, TTextFlow flow);
    // The height word-wrapped text needs at the given width in the current font.
    int32_t TextHeight(const QString& text, int32_t width);
    // The most height word-wrapped text can need at any width in the current font, found without
    // measuring it: a line for each word at most.
    int64_t MostTextHeight(const QString& text);

    // Whether anything drawn in rect, or reaching `reach` points beyond it, can show in the
    // picture; the renderer skips formatting texts that cannot.
    bool Shows(const TRect& rect, int32_t reach) const;

private:
    // The text broken into lines for the current font at the given width. The last one is kept:
    // a label is measured, then drawn as its shadow and as itself.
    const TTextBreaks& Breaks(const QString& text, TTextFlow flow, int64_t width);

    TPicture& FPicture;
    std::unique_ptr<TFontResolver> FFonts;
    TPicturePen FPen;
    std::optional<TColor> FBrush = clWhite;
    TTarvoFont FFont;
    TPictureFont FPictureFont;
    std::vector<TTextLine> FLines; // kept between texts so laying one out allocates less
    TTextAllowance FTextAllowance;
    std::unique_ptr<TTextBreaks> FBreaks;
    const TResolvedFont* FBrokenFont = nullptr;
    QString FBrokenText;
    TTextFlow FBrokenFlow = TTextFlow::tfSingleLine;
    int64_t FBrokenWidth = 0;
};

// Selects a font for the lifetime of the scope and gives the canvas its earlier font back.
class TCanvasFontScope {
public:
    TCanvasFontScope(TCanvas& canvas, const TTarvoFont& font)
        : FCanvas(canvas), FSaved(canvas.Font()) {
        canvas.SetFont(font);
    }
    ~TCanvasFontScope() { FCanvas.SetFont(FSaved); }
    TCanvasFontScope(const TCanvasFontScope&) = delete;
    TCanvasFontScope& operator=(const TCanvasFontScope&) = delete;

private:
    TCanvas& FCanvas;
    TTarvoFont FSaved;
};
