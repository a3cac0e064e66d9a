/*
 * Turns drawing calls into records of one picture, keeping the current pen, brush and font between
 * calls. Colours pass through ColorToRGB before they are stored or recorded. Text takes the
 * longest path: the current font is resolved, the text is broken into lines, the lines are placed
 * in the part of the rectangle inside the picture, and each becomes its own record. Measuring and
 * drawing share the same kept breaks.
 */
#include "render/Canvas.h"

#include "render/FontResolver.h"
#include "render/RecordReach.h"
#include "render/TextLayout.h"

#include "model/SystemColors.h"
#include "model/Units.h"

#include <algorithm>

namespace {
TRect Normalised(const TRect& rect) {
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
            std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
}

bool HasArea(const TRect& rect) { return rect.Left < rect.Right && rect.Top < rect.Bottom; }
} // namespace

TCanvas::TCanvas(TPicture& picture, int32_t width, int32_t height, const TTextAllowance& allowance)
    : FPicture(picture), FFonts(std::make_unique<TFontResolver>()), FTextAllowance(allowance),
      FBreaks(std::make_unique<TTextBreaks>()) {
    FPicture.Clear(width, height);
    FPictureFont = ToPictureFont(FFont);
}

// Defined here, where TTextBreaks and TTextLine are complete; the header only declares them, and
// destroying the members needs their full types.
TCanvas::~TCanvas() = default;

void TCanvas::SetPen(TColor color, int32_t width) {
    FPen = {ColorToRGB(color), std::max(width, int32_t(0))};
}

void TCanvas::SetBrush(TColor color) { FBrush = ColorToRGB(color); }

void TCanvas::SetFont(const TTarvoFont& font) {
    FFont = font;
    FFont.Color = ColorToRGB(font.Color);
    FPictureFont = ToPictureFont(font);
}

// FPictureFont stays as it is, since text records take the colour separately; a shadow and its
// text can therefore share one set of breaks.
void TCanvas::SetFontColor(TColor color) { FFont.Color = ColorToRGB(color); }

bool TCanvas::Shows(const TRect& rect, int32_t reach) const {
    return Reaches(OutlineReach(rect, reach), FPicture.Area());
}

void TCanvas::Line(TPoint from, TPoint to) { FPicture.Add(TLineRecord{from, to, FPen}); }

void TCanvas::Rectangle(const TRect& rect) {
    FPicture.Add(TRectRecord{Normalised(rect), FPen, FBrush});
}

void TCanvas::FillRect(const TRect& rect) {
    const TRect r = Normalised(rect);
    if (!FBrush || !HasArea(r))
        return;
    FPicture.Add(TFillRecord{r, *FBrush});
}

void TCanvas::GradientRect(const TRect& rect, TColor colour1, TColor colour2, bool vertical) {
    const TRect r = Normalised(rect);
    if (!HasArea(r))
        return;
    FPicture.Add(TGradientRecord{r, ColorToRGB(colour1), ColorToRGB(colour2), vertical});
}

// The returned reference is to the one kept result, so the next call with another font, text, flow
// or width overwrites it.
const TTextBreaks& TCanvas::Breaks(const QString& text, TTextFlow flow, int64_t width) {
    TResolvedFont& font = FFonts->Resolve(FPictureFont);
    if (&font != FBrokenFont || flow != FBrokenFlow || width != FBrokenWidth ||
        text != FBrokenText) {
        // If BreakText throws, the null font matches no later request, so half-filled breaks are
        // never reused.
        FBrokenFont = nullptr; // until the breaks are complete
        BreakText(font, text, flow, width, *FBreaks);
        FBrokenFont = &font;
        FBrokenText = text;
        FBrokenFlow = flow;
        FBrokenWidth = width;
    }
    return *FBreaks;
}

void TCanvas::TextRect(const TRect& rect, const QString& text, TTxtAlign align, TTextFlow flow) {
    // Laid out only when some of its rectangle shows; the picture then takes the lines whose
    // glyphs show.
    if (text.isEmpty() || !HasArea(rect) || FPictureFont.Height <= 0 ||
        !Reaches(rect, FPicture.Area()))
        return;
    const TTextBreaks& breaks = Breaks(text, flow, int64_t(rect.Right) - rect.Left);
    // The part of rect inside the picture; alignment still works from the whole rect.
    const TRect window{std::max(rect.Left, 0), std::max(rect.Top, 0),
                       std::min(rect.Right, FPicture.Width()),
                       std::min(rect.Bottom, FPicture.Height())};
    PlaceText(FFonts->Resolve(FPictureFont), rect, window, text, align, flow, breaks,
              FTextAllowance, FLines);
    // Text and advances are moved out, so FLines holds spent lines afterwards.
    for (TTextLine& line : FLines)
        FPicture.Add(TTextRecord{rect, line.Origin, std::move(line.Text), FPictureFont, FFont.Color,
                                 std::move(line.Advances)});
}

int32_t TCanvas::TextHeight(const QString& text, int32_t width) {
    if (FPictureFont.Height <= 0 || text.isEmpty())
        return 0;
    const TTextBreaks& breaks = Breaks(text, TTextFlow::tfWordBreak, width);
    return Sat(int64_t(breaks.Lines.size()) * FFonts->Resolve(FPictureFont).LineHeight());
}

int64_t TCanvas::MostTextHeight(const QString& text) {
    if (FPictureFont.Height <= 0)
        return 0;
    // For "ab cd\r\nef" this gives 1 + 1 + 1 + 1 = 4 lines. An empty text still counts as one
    // line, whereas TextHeight gives 0.
    const qsizetype lines = 1 + text.count(u' ') + text.count(u'\r') + text.count(u'\n');
    return int64_t(lines) * FFonts->Resolve(FPictureFont).LineHeight();
}
