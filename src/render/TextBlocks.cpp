#include "model/TarvoChart.h"
#include "render/Canvas.h"

void TTarvoLabel::Draw(TCanvas& canvas) {
    UpdateRect();
    TTarvoFont font = FFont;
    font.Size = iFontHeight();
    const TCanvasFontScope scope(canvas, font);
    canvas.TextRect(FTextRect, FCaption, FAlign, TTextFlow::tfSingleLine);
}

void TTarvoBarHeader::Draw(TCanvas& canvas, const TRect& rect) const {
    if (!FVisible)
        return;
    TTarvoFont font = FFont;
    font.Size = FontHeightForResolution(FOwner->Owner()->PointsPerMm(), FFont.Size);
    const TCanvasFontScope scope(canvas, font);
    canvas.SetBrushClear();
    canvas.TextRect(rect, FCaption, FAlign, TTextFlow::tfSingleLine);
}
