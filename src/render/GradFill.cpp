/*
 * Passes a gradient on to the canvas, reducing the orientation to one vertical flag.
 */
#include "render/GradFill.h"

#include "render/Canvas.h"

void FillGradient(TCanvas& canvas, const TRect& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation) {
    canvas.GradientRect(rect, colour1, colour2, orientation == TGradOrientation::goVert);
}
