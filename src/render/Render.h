#pragma once

#include "render/Picture.h"

class TTarvoChart;

// Lays the chart out in drawing points: its size and plot rectangle, the value scale, and the
// height and place of every segment, all left in the chart.
void CalcLayout(TTarvoChart& chart);

// Lays the chart out and draws it into the picture, which it clears first. Framed outlines the
// chart area, as the preview shows it; the exported picture has no outline. The column totals
// become the captions of the column headers.
void Render(TTarvoChart& chart, TPicture& picture, bool Framed);
TPicture Render(TTarvoChart& chart, bool Framed);
