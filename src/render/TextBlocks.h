#pragma once

#include "model/TarvoTypes.h"

class TCanvas;
class TTarvoBarHeader;
class TTarvoLabel;

// The label's caption on one line in its rectangle, brought up to date first.
void DrawLabel(TCanvas& canvas, TTarvoLabel& label);
// A column's header or footer in the rectangle, nothing when it is hidden.
void DrawBarHeader(TCanvas& canvas, const TTarvoBarHeader& header, const TRect& rect);
