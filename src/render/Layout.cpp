/*
 * Works out the plot rectangle, the scale, and then each sample's height and offset. The order is
 * fixed: the scale needs the plot rectangle, the heights need the scale, and each offset needs the
 * height and offset of the category before it.
 */
#include "model/TarvoChart.h"
#include "render/Render.h"

namespace {
// Drawing points per unit of value: the taller column, less its header and the gap above the
// columns, fills the plot's height.
double CalcScale(const TTarvoChart& chart) {
    bool rightTaller = false;
    const double max = chart.Categories().MaxSum(rightTaller);
    const TTarvoBar& taller =
        rightTaller ? static_cast<const TTarvoBar&>(chart.RightBar()) : chart.LeftBar();
    const int64_t header =
        taller.Visible() && taller.Header().Visible() ? taller.Header().iHeight() : 0;
    // Without this, a chart with no values would divide by zero; scale 0 gives flat bars.
    if (max == 0)
        return 0;
    const TRect& plot = chart.PlotRect();
    // A plot from 20 to 420 with header 30 and gap 10 leaves 360, so a largest sum of 180 gives
    // scale 2.
    const int64_t room = int64_t(plot.Bottom) - plot.Top - header - chart.iBarTopGap();
    return double(room) / max;
}
} // namespace

void CalcLayout(TTarvoChart& chart) {
    chart.CalcPlotRect();
    chart.SetScale(CalcScale(chart));
    TCategoriesCollection& categories = chart.Categories();
    const int count = categories.Count();
    if (count == 0)
        return;
    const long double scale = chart.Scale();
    for (int i = 0; i < count; ++i) {
        TCategory& c = categories[i];
        const bool visible = c.BarVisible();
        c.Sample1().SetH(visible ? RoundHalfEven(c.Sample1().Value() * scale) : 0);
        c.Sample2().SetH(visible ? RoundHalfEven(c.Sample2().Value() * scale) : 0);
    }
    categories[0].Sample1().SetY(0);
    categories[0].Sample2().SetY(0);
    // Heights 30, 0 and 20 give offsets 0, 30 and 30, so a hidden category takes no room.
    for (int i = 1; i < count; ++i) {
        const TCategory& below = categories[i - 1];
        TCategory& c = categories[i];
        c.Sample1().SetY(SaturatingAdd(below.Sample1().Y(), below.Sample1().H()));
        c.Sample2().SetY(SaturatingAdd(below.Sample2().Y(), below.Sample2().H()));
    }
}
