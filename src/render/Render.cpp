#include "render/Render.h"

#include "model/NumberPicture.h"
#include "model/TarvoChart.h"
#include "model/TickSteps.h"
#include "render/Canvas.h"
#include "render/ChartGeometry.h"
#include "render/Segments.h"
#include "render/TableDraw.h"
#include "render/TextBlocks.h"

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

void DrawTick(TTarvoChart& chart, TCanvas& canvas, const TChartGeometry& geometry, double v) {
    TTarvoVertAxis& axis = chart.VertAxis();
    const int32_t y = geometry.TickY(v);
    canvas.SetPen(axis.Color(), axis.iWidth());
    const auto [from, to] = geometry.TickMark(y);
    canvas.Line(from, to);
    TTarvoLabel& titles = axis.Titles();
    titles.SetCaption(FormatFloat(chart.NumFormat(), v));
    titles.SetTextRect(geometry.TickLabelBand(y));
    DrawLabel(canvas, titles);
}

// Ticks at 0 and at a running sum of TickStep up to the taller column's sum. A step that is
// not positive, or so small that the ticks would outnumber the plot's points or MaxTicks,
// leaves only the zero tick, so the loop soon ends and the axis never turns into a solid bar.
// The automatic step puts its few ticks at multiples of itself.
void DrawTicks(TTarvoChart& chart, TCanvas& canvas, const TChartGeometry& geometry) {
    TTarvoVertAxis& axis = chart.VertAxis();
    bool rightTaller = false;
    const double max = chart.Categories().MaxSum(rightTaller);
    if (!(max >= 0))
        return;
    if (axis.AutoStep()) {
        const double step = AutoTickStep(max);
        const int64_t count = TickCount(max, step);
        for (int64_t i = 0; i < count; ++i)
            DrawTick(chart, canvas, geometry, double(i) * step);
        return;
    }
    const double step = axis.TickStep();
    const int64_t room =
        std::max<int64_t>(int64_t(chart.PlotRect().Bottom) - chart.PlotRect().Top, 1);
    const bool stepping = step > 0 && max / step < double(std::min(room, MaxTicks));
    // The running sum may fall short of a multiple of the step by rounding: one tick of slack.
    int64_t remaining = stepping ? int64_t(max / step) + 2 : 1;
    for (double v = 0; v <= max && remaining > 0; v += step, --remaining)
        DrawTick(chart, canvas, geometry, v);
}
} // namespace

void Render(TTarvoChart& chart, TPicture& picture, bool Framed) {
    CalcLayout(chart);
    const TChartGeometry geometry(chart);
    TCanvas canvas(picture, chart.iWidth(), chart.iHeight());
    const TCategoriesCollection& categories = chart.Categories();
    // A dozen records a category cover a chart whose texts all show.
    picture.Reserve(size_t(categories.Count()) * 12 + 64);

    const TRect area{0, 0, chart.iWidth(), chart.iHeight()};
    canvas.SetBrush(chart.Color());
    if (Framed)
        canvas.Rectangle(area);
    else
        canvas.FillRect(area);

    DrawLabel(canvas, chart.Title());

    const TTarvoWalls& walls = chart.Walls();
    if (walls.Visible()) {
        const TRect& plot = chart.PlotRect();
        canvas.SetBrush(walls.WallsColor());
        canvas.FillRect(plot);
        canvas.SetPen(walls.Color(), walls.iWidth());
        canvas.Line({plot.Left, plot.Top}, {plot.Right, plot.Top});
        canvas.Line({plot.Right, plot.Bottom}, {plot.Right, plot.Top});
    }

    DrawAxisLine(canvas, geometry, chart.HorzAxis(), TAxisKind::akHorz);
    DrawAxisLine(canvas, geometry, chart.VertAxis(), TAxisKind::akVert);
    if (chart.VertAxis().Visible())
        DrawTicks(chart, canvas, geometry);

    const TTarvoTable& table = chart.Table();
    const bool tableVisible = table.Visible();
    const TBoxStyle cell{PenStyle(table.CellFrame()), TextStyle(table.CellLabel())};
    const TBoxStyle value{PenStyle(table.ValueFrame()), TextStyle(table.ValueLabel())};
    const TPenStyle arrows = PenStyle(table.Arrows());
    TTarvoLeftBar& leftBar = chart.LeftBar();
    TTarvoRightBar& rightBar = chart.RightBar();
    const TBarStyle left = BarStyle(leftBar);
    const TBarStyle right = BarStyle(rightBar);
    const QString& numFormat = chart.NumFormat();
    for (int i = 0; i < categories.Count(); ++i) {
        const TCategory& category = categories[i];
        if (tableVisible)
            DrawCell(canvas, cell, geometry.Cell(i), category);
        if (leftBar.Visible()) {
            const TSample& sample = category.Sample1();
            DrawSegment(category, canvas, geometry.Segment(leftBar, sample), left);
            if (tableVisible) {
                const TRect box = geometry.LeftValueBox(i);
                if (canvas.Shows(box, value.Frame.Width))
                    DrawValue(canvas, value, box, category, FormatFloat(numFormat, sample.Value()));
                DrawArrow(canvas, arrows, geometry.LeftBoxEnd(box),
                          geometry.LeftSegmentEnd(sample));
            }
        }
        if (rightBar.Visible()) {
            const TSample& sample = category.Sample2();
            DrawSegment(category, canvas, geometry.Segment(rightBar, sample), right);
            if (tableVisible) {
                const TRect box = geometry.RightValueBox(i);
                if (canvas.Shows(box, value.Frame.Width))
                    DrawValue(canvas, value, box, category, FormatFloat(numFormat, sample.Value()));
                DrawArrow(canvas, arrows, geometry.RightBoxEnd(box),
                          geometry.RightSegmentEnd(sample));
            }
        }
    }

    if (categories.Count() > 0) {
        if (leftBar.Visible()) {
            leftBar.Header().SetCaption(FormatFloat(numFormat, categories.Sample1Sum()));
            DrawBarHeader(canvas, leftBar.Header(), geometry.HeaderRect(leftBar));
            DrawBarHeader(canvas, leftBar.Footer(), geometry.FooterRect(leftBar));
        }
        if (rightBar.Visible()) {
            rightBar.Header().SetCaption(FormatFloat(numFormat, categories.Sample2Sum()));
            DrawBarHeader(canvas, rightBar.Header(), geometry.HeaderRect(rightBar));
            DrawBarHeader(canvas, rightBar.Footer(), geometry.FooterRect(rightBar));
        }
    }
}

TPicture Render(TTarvoChart& chart, bool Framed) {
    TPicture picture;
    Render(chart, picture, Framed);
    return picture;
}
