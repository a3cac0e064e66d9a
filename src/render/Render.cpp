#include "model/NumberPicture.h"
#include "model/TarvoChart.h"
#include "render/Canvas.h"
#include "render/ChartGeometry.h"
#include "render/Segments.h"
#include "render/TableDraw.h"

#include <algorithm>

namespace {
void DrawAxisLine(TCanvas& canvas, const TChartGeometry& geometry, const TTarvoAxis& axis,
                  TAxisKind natural) {
    if (!axis.Visible())
        return;
    TAxisKind kind = axis.Kind();
    if (kind != TAxisKind::akVert && kind != TAxisKind::akHorz)
        kind = natural;
    canvas.SetPen(axis.Color(), axis.iWidth());
    const auto [from, to] =
        kind == TAxisKind::akVert ? geometry.VertAxisLine(axis) : geometry.HorzAxisLine(axis);
    canvas.Line(from, to);
}

// More ticks than this make no readable axis on any chart; a plot millions of points tall
// would otherwise let a tiny step record a label for each of millions of ticks.
constexpr int64_t MaxTicks = 10'000;

// Ticks at 0 and at a running sum of TickStep up to the taller column's sum. A step that is
// not positive, or so small that the ticks would outnumber the plot's points or MaxTicks,
// leaves only the zero tick, so the loop soon ends and the axis never turns into a solid bar.
void DrawTicks(TTarvoChart& chart, TCanvas& canvas, const TChartGeometry& geometry) {
    TTarvoVertAxis& axis = chart.VertAxis();
    bool rightTaller = false;
    const double max = chart.Categories().MaxSum(rightTaller);
    if (!(max >= 0))
        return;
    const double step = axis.TickStep();
    const int64_t room =
        std::max<int64_t>(int64_t(chart.PlotRect().Bottom) - chart.PlotRect().Top, 1);
    const bool stepping = step > 0 && max / step < double(std::min(room, MaxTicks));
    // The running sum may fall short of a multiple of the step by rounding: one tick of slack.
    int64_t remaining = stepping ? int64_t(max / step) + 2 : 1;
    TTarvoLabel& titles = axis.Titles();
    for (double v = 0; v <= max && remaining > 0; v += step, --remaining) {
        const int32_t y = geometry.TickY(v);
        canvas.SetPen(axis.Color(), axis.iWidth());
        const auto [from, to] = geometry.TickMark(y);
        canvas.Line(from, to);
        titles.SetCaption(FormatFloat(chart.NumFormat(), v));
        titles.SetTextRect(geometry.TickLabelBand(y));
        titles.Draw(canvas);
    }
}
} // namespace

void TTarvoChart::Render(bool Framed) {
    CalcLayout();
    const TChartGeometry geometry(*this);
    TCanvas canvas(FPicture, FiWidth, FiHeight);
    // A dozen records a category cover a chart whose texts all show.
    FPicture.Reserve(size_t(FCategories.Count()) * 12 + 64);

    const TRect area{0, 0, FiWidth, FiHeight};
    canvas.SetBrush(FColor);
    if (Framed)
        canvas.Rectangle(area);
    else
        canvas.FillRect(area);

    FTitle.Draw(canvas);

    if (FWalls.Visible()) {
        canvas.SetBrush(FWalls.WallsColor());
        canvas.FillRect(FPlotRect);
        canvas.SetPen(FWalls.Color(), FWalls.iWidth());
        canvas.Line({FPlotRect.Left, FPlotRect.Top}, {FPlotRect.Right, FPlotRect.Top});
        canvas.Line({FPlotRect.Right, FPlotRect.Bottom}, {FPlotRect.Right, FPlotRect.Top});
    }

    DrawAxisLine(canvas, geometry, FHorzAxis, TAxisKind::akHorz);
    DrawAxisLine(canvas, geometry, FVertAxis, TAxisKind::akVert);
    if (FVertAxis.Visible())
        DrawTicks(*this, canvas, geometry);

    const bool table = FTable.Visible();
    const TBoxStyle cell{PenStyle(FTable.CellFrame()), TextStyle(FTable.CellLabel())};
    const TBoxStyle value{PenStyle(FTable.ValueFrame()), TextStyle(FTable.ValueLabel())};
    const TPenStyle arrows = PenStyle(FTable.Arrows());
    const TBarStyle left = BarStyle(FLeftBar);
    const TBarStyle right = BarStyle(FRightBar);
    for (int i = 0; i < FCategories.Count(); ++i) {
        const TCategory& category = FCategories[i];
        if (table)
            DrawCell(canvas, cell, geometry.Cell(i), category);
        if (FLeftBar.Visible()) {
            const TSample& sample = category.Sample1();
            DrawSegment(category, canvas, geometry.Segment(FLeftBar, sample), left);
            if (table) {
                const TRect box = geometry.LeftValueBox(i);
                if (canvas.Shows(box, value.Frame.Width))
                    DrawValue(canvas, value, box, category,
                              FormatFloat(FNumFormat, sample.Value()));
                DrawArrow(canvas, arrows, geometry.LeftBoxEnd(box),
                          geometry.LeftSegmentEnd(sample));
            }
        }
        if (FRightBar.Visible()) {
            const TSample& sample = category.Sample2();
            DrawSegment(category, canvas, geometry.Segment(FRightBar, sample), right);
            if (table) {
                const TRect box = geometry.RightValueBox(i);
                if (canvas.Shows(box, value.Frame.Width))
                    DrawValue(canvas, value, box, category,
                              FormatFloat(FNumFormat, sample.Value()));
                DrawArrow(canvas, arrows, geometry.RightBoxEnd(box),
                          geometry.RightSegmentEnd(sample));
            }
        }
    }

    if (FCategories.Count() > 0) {
        if (FLeftBar.Visible()) {
            FLeftBar.Header().SetCaption(FormatFloat(FNumFormat, FCategories.Sample1Sum()));
            FLeftBar.Header().Draw(canvas, geometry.HeaderRect(FLeftBar));
            FLeftBar.Footer().Draw(canvas, geometry.FooterRect(FLeftBar));
        }
        if (FRightBar.Visible()) {
            FRightBar.Header().SetCaption(FormatFloat(FNumFormat, FCategories.Sample2Sum()));
            FRightBar.Header().Draw(canvas, geometry.HeaderRect(FRightBar));
            FRightBar.Footer().Draw(canvas, geometry.FooterRect(FRightBar));
        }
    }
}
