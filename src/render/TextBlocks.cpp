/*
 * Draws single-line captions, each in a copy of its font whose size is replaced for the output, so
 * the model's font stays unchanged.
 */
#include "render/TextBlocks.h"

#include "model/TarvoChart.h"
#include "render/Canvas.h"

void DrawLabel(TCanvas& canvas, TTarvoLabel& label) {
    // Comes before the rectangle is read below, which would otherwise be out of date.
    label.UpdateRect();
    TTarvoFont font = label.Font();
    font.Size = label.iFontHeight();
    const TCanvasFontScope scope(canvas, font);
    canvas.TextRect(label.TextRect(), label.Caption(), label.Align(), TTextFlow::tfSingleLine);
}

void DrawBarHeader(TCanvas& canvas, const TTarvoBarHeader& header, const TRect& rect) {
    if (!header.Visible())
        return;
    TTarvoFont font = header.Font();
    font.Size = FontHeightForResolution(header.Owner()->Owner()->PointsPerMm(), header.Font().Size);
    const TCanvasFontScope scope(canvas, font);
    // Keeps a brush left by earlier drawing from applying to this text.
    canvas.SetBrushClear();
    canvas.TextRect(rect, header.Caption(), header.Align(), TTextFlow::tfSingleLine);
}
