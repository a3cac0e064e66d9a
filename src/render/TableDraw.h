#pragma once

#include "render/DrawStyles.h"

// A category's title cell: filled with its table colour and outlined when the cell frame is
// visible, the title in the cell label's font. `cell` is the style of the table's CellFrame and
// CellLabel.
void DrawCell(TCanvas& canvas, const TBoxStyle& cell, const TRect& rect, const TCategory& category);

// A value box of a category, drawn like its cell with the value label and the value frame.
void DrawValue(TCanvas& canvas, const TBoxStyle& value, const TRect& rect,
               const TCategory& category, const QString& text);

// A leader line from a value box to the middle of the category's segment, with the table's
// Arrows pen.
void DrawArrow(TCanvas& canvas, const TPenStyle& arrows, TPoint boxEnd, TPoint segmentEnd);
