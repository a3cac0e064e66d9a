#pragma once

#include "model/TarvoChart.h"

class TCanvas;

// Element styles with their drawing-point sizes converted once for a whole render, since a
// render draws the same pens and fonts for every category.

struct TPenStyle {
    TColor Color = clBlack;
    int32_t Width = 0;
    bool Visible = false;
};

// The font is a copy with its size set to the computed point size.
struct TTextStyle {
    TTarvoFont Font;
    TTxtAlign Align = TTxtAlign::alMiddleCenter;
};

// A table cell or value box: its frame and its text.
struct TBoxStyle {
    TPenStyle Frame;
    TTextStyle Text;
};

// A column as its segments are drawn: the frame, the shadow switch, and the label font, which
// is the table's cell font.
struct TBarStyle {
    TBarKind Kind = TBarKind::bkLeft;
    bool Shadow = false;
    TPenStyle Frame;
    TTextStyle Label;
    QString GrowthFormat;
};

TPenStyle PenStyle(const TTarvoPen& pen);
TTextStyle TextStyle(const TTarvoLabel& label);
TBarStyle BarStyle(const TTarvoBar& bar);
