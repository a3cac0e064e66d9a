/*
 * Draws a category's segment as fill, then frame, then label, so that each lies over the one
 * before. The title mode and the column's kind decide whether the label appears. Growth is added
 * in the right column alone; it turns the label into wrapped text, which has to be measured and
 * placed by hand, while a bare title keeps the whole segment as its text rectangle.
 */
#include "render/Segments.h"

#include "model/NumberPicture.h"
#include "model/Units.h"
#include "render/Canvas.h"
#include "render/GradFill.h"

namespace {
bool LabelShown(TTitleMode mode, TBarKind kind) {
    switch (mode) {
    case TTitleMode::tmLeft:
        return kind == TBarKind::bkLeft;
    case TTitleMode::tmRight:
        return kind == TBarKind::bkRight;
    case TTitleMode::tmTitleBoth:
        return true;
    default:
        return false;
    }
}

// The vertical band of an alignment: 0 top, 1 middle, 2 bottom; middle for a value off the list.
int VerticalPart(TTxtAlign align) {
    const auto index = static_cast<uint8_t>(align);
    // The division relies on the enum listing three alignments to a band, top band first: 0 to 2
    // give 0, 3 to 5 give 1.
    return index > static_cast<uint8_t>(TTxtAlign::alBotRight) ? 1 : index / 3;
}
} // namespace

void DrawSegment(const TCategory& category, TCanvas& canvas, const TRect& rect,
                 const TBarStyle& bar) {
    // A hidden bar loses its label as well.
    if (!category.BarVisible())
        return;
    const TPenStyle& frame = bar.Frame;
    if (category.UseGradient()) {
        FillGradient(canvas, rect, category.Color(), category.Color2(), category.GradOrientation());
        // With a brush still set, the frame's rectangle would paint over the gradient.
        canvas.SetBrushClear();
        if (frame.Visible) {
            canvas.SetPen(frame.Color, frame.Width);
            canvas.Rectangle(rect);
        }
    } else {
        canvas.SetBrush(category.Color());
        if (frame.Visible) {
            canvas.SetPen(frame.Color, frame.Width);
            canvas.Rectangle(rect);
        } else {
            canvas.FillRect(rect);
        }
    }
    if (LabelShown(category.TitleMode(), bar.Kind))
        DrawSegmentLabel(category, canvas, bar, rect);
}

void DrawSegmentLabel(const TCategory& category, TCanvas& canvas, const TBarStyle& bar,
                      const TRect& rect) {
    const int32_t fontHeight = bar.Label.Font.Size;
    const TCanvasFontScope scope(canvas, bar.Label.Font);
    const TTxtAlign align = bar.Label.Align;

    QString text = category.Title();
    TTextFlow flow = TTextFlow::tfSingleLine;
    TRect label = rect;
    if (category.GrowthVisible() && bar.Kind == TBarKind::bkRight) {
        const double growth = category.Growth();
        // GrowthNone marks a category without a growth figure; its title stays on a single line.
        if (growth != GrowthNone) {
            text += QStringLiteral("\r\n") + FormatFloat(bar.GrowthFormat, growth);
            flow = TTextFlow::tfWordBreak;
            // Measuring wraps the text word by word; a label that cannot reach the picture at
            // the tallest it could be is not measured.
            const int64_t tallest = canvas.MostTextHeight(text);
            // The segment is extended by the full height both up and down, which covers text
            // overflowing it under any vertical alignment.
            if (!canvas.Shows(
                    {rect.Left, Sat(rect.Top - tallest), rect.Right, Sat(rect.Bottom + tallest)},
                    fontHeight))
                return;
            const int64_t height = canvas.TextHeight(text, Sat(int64_t(rect.Right) - rect.Left));
            // For a segment from 100 to 200 and a text 60 high, bottom alignment starts the label
            // at 140 and middle alignment sets it from 120 to 180. Text taller than the segment
            // starts above its top edge in both cases.
            switch (VerticalPart(align)) {
            case 0:
                break;
            case 2:
                label.Top = Sat(int64_t(rect.Bottom) - height);
                break;
            default: {
                const int64_t middle = (int64_t(rect.Bottom) - rect.Top) / 2 + rect.Top;
                label.Top = Sat(middle - height / 2);
                label.Bottom = Sat(middle + height / 2);
                break;
            }
            }
        }
    }
    // Keeps the text off the frame: a frame 3 wide and a font height of 80 give 3 + 10 = 13 points
    // on either side.
    const int64_t inset = int64_t(bar.Frame.Width) + fontHeight / 8;
    label.Left = Sat(label.Left + inset);
    label.Right = Sat(label.Right - inset);

    if (bar.Shadow) {
        const int64_t offset = fontHeight / 16;
        const TRect shadow{Sat(label.Left + offset), Sat(label.Top + offset),
                           Sat(label.Right + offset), Sat(label.Bottom + offset)};
        // The white copy goes first, so that the black text lies over it.
        canvas.SetFontColor(clWhite);
        canvas.TextRect(shadow, text, align, flow);
    }
    canvas.SetFontColor(clBlack);
    canvas.TextRect(label, text, align, flow);
}
