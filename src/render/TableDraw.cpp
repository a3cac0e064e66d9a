/*
 * Draws the parts of a chart's table. Title cells and value boxes both go through DrawBox and
 * differ only in style and text, while leader lines are drawn directly with their own pen.
 */
#include "render/TableDraw.h"

#include "model/Units.h"
#include "render/Canvas.h"

namespace {
void DrawBox(TCanvas& canvas, const TBoxStyle& style, const TRect& rect, TColor fill,
             const QString& text) {
    // A hidden frame takes the fill away too; the text is still drawn.
    if (style.Frame.Visible) {
        canvas.SetPen(style.Frame.Color, style.Frame.Width);
        canvas.SetBrush(fill);
        canvas.Rectangle(rect);
    }
    const TCanvasFontScope scope(canvas, style.Text.Font);
    // Keeps the text off the frame on both sides: a frame of 2 and a font size of 40 give 2 + 5 =
    // 7.
    const int64_t inset = int64_t(style.Frame.Width) + style.Text.Font.Size / 8;
    const TRect textRect{Sat(rect.Left + inset), rect.Top, Sat(rect.Right - inset), rect.Bottom};
    canvas.TextRect(textRect, text, style.Text.Align, TTextFlow::tfSingleLine);
}
} // namespace

void DrawCell(TCanvas& canvas, const TBoxStyle& cell, const TRect& rect,
              const TCategory& category) {
    DrawBox(canvas, cell, rect, category.TableColor(), category.Title());
}

void DrawValue(TCanvas& canvas, const TBoxStyle& value, const TRect& rect,
               const TCategory& category, const QString& text) {
    DrawBox(canvas, value, rect, category.TableColor(), text);
}

void DrawArrow(TCanvas& canvas, const TPenStyle& arrows, TPoint boxEnd, TPoint segmentEnd) {
    if (!arrows.Visible)
        return;
    canvas.SetPen(arrows.Color, arrows.Width);
    canvas.Line(boxEnd, segmentEnd);
}
