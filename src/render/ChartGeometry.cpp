/*
 * Works out where the parts of the chart lie: columns with their segments, headers and footers,
 * table rows, axes and ticks. The constructor reads the plot rectangle, the scale and most sizes
 * once, and the methods combine them with the bar, sample, row or value they are given. Heights
 * count upwards from the plot's bottom while y grows downwards, hence the subtractions. Sums that
 * could overflow are made in 64 bits and brought back to 32 by Sat. After a change to the chart a
 * new object is needed, because the sizes already read do not follow it.
 */
#include "render/ChartGeometry.h"

#include "model/Units.h"

TChartGeometry::TChartGeometry(const TTarvoChart& chart)
    : FChart(chart), FPlot(chart.PlotRect()), FScale(chart.Scale()) {
    const int64_t rightGap = chart.iRightGap();
    FLeftWidth = chart.LeftBar().iWidth();
    FRightWidth = chart.RightBar().iWidth();
    // With a plot from 100 to 500, a gap of 10 and widths of 40, the centres are 130 and 470 and
    // the columns start at 110 and 450.
    FLeftCentre = Sat(FLeftWidth / 2 + int64_t(FPlot.Left) + rightGap);
    FRightCentre = Sat(int64_t(FPlot.Right) - FRightWidth / 2 - rightGap);
    FLeftColumn = Sat(int64_t(FLeftCentre) - FLeftWidth / 2);
    FRightColumn = Sat(int64_t(FRightCentre) - FRightWidth / 2);
    FHalfLeftFrame = chart.LeftBar().Frame().iWidth() / 2;
    FHalfRightFrame = chart.RightBar().Frame().iWidth() / 2;
    FTableCentre = Sat(FPlot.Left + (int64_t(FPlot.Right) - FPlot.Left) / 2);
    const TTarvoTable& table = chart.Table();
    FCellHeight = table.iCellHeight();
    FCellGap = table.iCellGap();
    FTableBottom = table.iBottom();
    FHalfCell = table.iCellWidth() / 2;
    FValueWidth = table.iValueWidth();
    FHalfValueFrame = table.ValueFrame().iWidth() / 2;
    FLeftGap = chart.VertAxis().iLeftGap();
    FTickLength = chart.VertAxis().iTickLength();
    FTickLabelHeight = chart.MmToPoints(chart.VertAxis().Titles().Font().Size);
}

// Compares addresses, so bar must be the chart's own object; a copy of the right bar would count
// as the left one.
bool TChartGeometry::IsRight(const TTarvoBar& bar) const { return &bar == &FChart.RightBar(); }

int32_t TChartGeometry::ColumnLeft(const TTarvoBar& bar) const {
    return IsRight(bar) ? FRightColumn : FLeftColumn;
}

int32_t TChartGeometry::ColumnWidth(const TTarvoBar& bar) const {
    return IsRight(bar) ? FRightWidth : FLeftWidth;
}

// With the plot's bottom at 400, a sample with Y 50 and H 30 spans 320 to 350.
TRect TChartGeometry::Segment(const TTarvoBar& bar, const TSample& sample) const {
    const int64_t q = ColumnLeft(bar);
    const int64_t bottom = int64_t(FPlot.Bottom) - sample.Y();
    return {Sat(q), Sat(bottom - sample.H()), Sat(q + ColumnWidth(bar)), Sat(bottom)};
}

// Takes the upper end of the last category's sample, which is the column's top as long as samples
// are stacked in collection order. Without categories it is 0, and the header then rests on the
// plot's bottom.
int32_t TChartGeometry::StackTop(const TTarvoBar& bar) const {
    const TCategoriesCollection& categories = FChart.Categories();
    if (categories.Count() == 0)
        return 0;
    const TCategory& last = categories[categories.Count() - 1];
    const TSample& sample = IsRight(bar) ? last.Sample2() : last.Sample1();
    return Sat(int64_t(sample.Y()) + sample.H());
}

TRect TChartGeometry::HeaderRect(const TTarvoBar& bar) const {
    const int64_t q = ColumnLeft(bar);
    const int64_t bottom = int64_t(FPlot.Bottom) - StackTop(bar);
    return {Sat(q), Sat(bottom - bar.Header().iHeight()), Sat(q + ColumnWidth(bar)), Sat(bottom)};
}

TRect TChartGeometry::FooterRect(const TTarvoBar& bar) const {
    const int64_t q = ColumnLeft(bar);
    return {Sat(q), FPlot.Bottom, Sat(q + ColumnWidth(bar)),
            Sat(int64_t(FPlot.Bottom) + bar.Footer().iHeight())};
}

// Row 0 is the lowest. With the plot's bottom at 400, cell height 20, gap 5 and table bottom 10,
// row 2 ends at 400 - 50 - 10 = 340.
int32_t TChartGeometry::RowBottom(int row) const {
    return Sat(int64_t(FPlot.Bottom) - (int64_t(row) * FCellHeight + int64_t(row) * FCellGap) -
               FTableBottom);
}

// Both sides lie FHalfCell from the centre, so an odd width of 81 gives a cell 80 wide. The value
// boxes start from the same two edges and so meet the cell exactly.
TRect TChartGeometry::Cell(int row) const {
    const int64_t bottom = RowBottom(row);
    return {Sat(int64_t(FTableCentre) - FHalfCell), Sat(bottom - FCellHeight),
            Sat(int64_t(FTableCentre) + FHalfCell), Sat(bottom)};
}

TRect TChartGeometry::LeftValueBox(int row) const {
    const int64_t bottom = RowBottom(row);
    const int64_t right = int64_t(FTableCentre) - FHalfCell;
    return {Sat(right - FValueWidth), Sat(bottom - FCellHeight), Sat(right), Sat(bottom)};
}

TRect TChartGeometry::RightValueBox(int row) const {
    const int64_t bottom = RowBottom(row);
    const int64_t left = int64_t(FTableCentre) + FHalfCell;
    return {Sat(left), Sat(bottom - FCellHeight), Sat(left + FValueWidth), Sat(bottom)};
}

// The middle of the box's outer side, moved out by half the frame width. The height used is
// FCellHeight, so box should come from LeftValueBox.
TPoint TChartGeometry::LeftBoxEnd(const TRect& box) const {
    return {Sat(int64_t(box.Left) - FHalfValueFrame), Sat(int64_t(box.Top) + FCellHeight / 2)};
}

TPoint TChartGeometry::RightBoxEnd(const TRect& box) const {
    return {Sat(int64_t(box.Right) + FHalfValueFrame), Sat(int64_t(box.Top) + FCellHeight / 2)};
}

// The middle of the segment's inner side, facing the table: Y 50 and H 30 with the plot's bottom
// at 400 give y = 400 - (50 + 15) = 335.
TPoint TChartGeometry::LeftSegmentEnd(const TSample& sample) const {
    return {Sat(int64_t(FLeftColumn) + FLeftWidth + FHalfLeftFrame),
            Sat(int64_t(FPlot.Bottom) - (int64_t(sample.Y()) + sample.H() / 2))};
}

TPoint TChartGeometry::RightSegmentEnd(const TSample& sample) const {
    return {Sat(int64_t(FRightColumn) - FHalfRightFrame),
            Sat(int64_t(FPlot.Bottom) - (int64_t(sample.Y()) + sample.H() / 2))};
}

// Starts a tick length below the plot's bottom, so the line runs past the corner where the axes
// cross.
std::pair<TPoint, TPoint> TChartGeometry::VertAxisLine(const TTarvoAxis& axis) const {
    return {{FPlot.Left, Sat(int64_t(FPlot.Bottom) + axis.iTickLength())}, {FPlot.Left, FPlot.Top}};
}

std::pair<TPoint, TPoint> TChartGeometry::HorzAxisLine(const TTarvoAxis& axis) const {
    return {{Sat(int64_t(FPlot.Left) - axis.iTickLength()), FPlot.Bottom},
            {FPlot.Right, FPlot.Bottom}};
}

// The value is scaled and rounded before the subtraction: 25 at a scale of 2 lies 50 above the
// plot's bottom.
int32_t TChartGeometry::TickY(double value) const {
    return Sat(int64_t(FPlot.Bottom) - RoundHalfEven(static_cast<long double>(value) * FScale));
}

// FLeftGap is used as an x of the picture itself, not as a distance from the plot's left side.
std::pair<TPoint, TPoint> TChartGeometry::TickMark(int32_t y) const {
    return {{Sat(int64_t(FLeftGap) - FTickLength), y}, {FLeftGap, y}};
}

// Runs from the picture's left edge to the outer end of the tick, centred on y; a label height of
// 15 gives a band of 14, as the half is cut to 7.
TRect TChartGeometry::TickLabelBand(int32_t y) const {
    const int64_t half = FTickLabelHeight / 2;
    return {0, Sat(y - half), Sat(int64_t(FLeftGap) - FTickLength), Sat(y + half)};
}
