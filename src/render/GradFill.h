#pragma once

#include "model/TarvoTypes.h"

class TCanvas;

// Fills rect with a linear blend from colour1 to colour2: left to right for goHorz, top to
// bottom for goVert; the canvas records a system colour as its colour of the classic table. An
// orientation outside the list blends across.
void FillGradient(TCanvas& canvas, const TRect& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation);
