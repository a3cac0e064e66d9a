#pragma once

#include "render/DrawStyles.h"

// A category's segment in one column: a plain or gradient fill outlined with the column's frame,
// and the category's label when its title mode names this column.
void DrawSegment(const TCategory& category, TCanvas& canvas, const TRect& rect,
                 const TBarStyle& bar);

// The category's label in its segment, in the table's cell font: its title, and in the right
// column the growth on a second line when the category shows it.
void DrawSegmentLabel(const TCategory& category, TCanvas& canvas, const TBarStyle& bar,
                      const TRect& rect);
