/*
 * Turns model pens, labels and columns into plain style values; a column's label font and growth
 * format come from its owner, which must be set.
 */
#include "render/DrawStyles.h"

TPenStyle PenStyle(const TTarvoPen& pen) { return {pen.Color(), pen.iWidth(), pen.Visible()}; }

TTextStyle TextStyle(const TTarvoLabel& label) {
    TTextStyle style{label.Font(), label.Align()};
    style.Font.Size = label.iFontHeight();
    return style;
}

TBarStyle BarStyle(const TTarvoBar& bar) {
    const TTarvoChart& chart = *bar.Owner();
    return {bar.Kind(), bar.Shadow(), PenStyle(bar.Frame()), TextStyle(chart.Table().CellLabel()),
            chart.GrowthFormat()};
}
