#pragma once

#include "model/TarvoChart.h"

#include <utility>

// The rectangles and points the renderer derives from a finished layout. Every sum is taken in
// 64 bits and held at the ends of the 32-bit range, so no length a document holds can overflow.
class TChartGeometry {
public:
    explicit TChartGeometry(const TTarvoChart& chart);

    int32_t LeftCentre() const { return FLeftCentre; }
    int32_t RightCentre() const { return FRightCentre; }
    // The left edge of a column of the chart, and its width.
    int32_t ColumnLeft(const TTarvoBar& bar) const;
    int32_t ColumnWidth(const TTarvoBar& bar) const;
    TRect Segment(const TTarvoBar& bar, const TSample& sample) const;
    // Y + H of the column's sample of the last category; 0 without categories.
    int32_t StackTop(const TTarvoBar& bar) const;
    TRect HeaderRect(const TTarvoBar& bar) const;
    TRect FooterRect(const TTarvoBar& bar) const;

    int32_t TableCentre() const { return FTableCentre; }
    TRect Cell(int row) const;
    TRect LeftValueBox(int row) const;
    TRect RightValueBox(int row) const;
    // The leader line's ends: just outside the box's outer side and the segment's inner side.
    TPoint LeftBoxEnd(const TRect& box) const;
    TPoint RightBoxEnd(const TRect& box) const;
    TPoint LeftSegmentEnd(const TSample& sample) const;
    TPoint RightSegmentEnd(const TSample& sample) const;

    // The axis lines, each overshooting the plot corner by the tick length of the axis drawing it.
    std::pair<TPoint, TPoint> VertAxisLine(const TTarvoAxis& axis) const;
    std::pair<TPoint, TPoint> HorzAxisLine(const TTarvoAxis& axis) const;
    int32_t TickY(double value) const;
    std::pair<TPoint, TPoint> TickMark(int32_t y) const;
    TRect TickLabelBand(int32_t y) const;

private:
    bool IsRight(const TTarvoBar& bar) const;
    int32_t RowBottom(int row) const;

    const TTarvoChart& FChart;
    TRect FPlot;
    long double FScale = 0;
    int32_t FLeftCentre = 0;
    int32_t FRightCentre = 0;
    int32_t FLeftWidth = 0;
    int32_t FRightWidth = 0;
    int32_t FLeftColumn = 0;
    int32_t FRightColumn = 0;
    int32_t FHalfLeftFrame = 0;
    int32_t FHalfRightFrame = 0;
    int32_t FTableCentre = 0;
    int32_t FCellHeight = 0;
    int32_t FCellGap = 0;
    int32_t FTableBottom = 0;
    int32_t FHalfCell = 0;
    int32_t FValueWidth = 0;
    int32_t FHalfValueFrame = 0;
    int32_t FLeftGap = 0;
    int32_t FTickLength = 0;
    int32_t FTickLabelHeight = 0;
};
