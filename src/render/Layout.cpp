#include "model/TarvoChart.h"

void TTarvoChart::CalcPlotRect() {
    FiWidth = MmToPoints(FWidth);
    FiHeight = MmToPoints(FHeight);
    FPlotRect = {FVertAxis.iLeftGap(), FTitle.iRectHeight(), SaturatingSub(FiWidth, iRightGap()),
                 SaturatingSub(FiHeight, FHorzAxis.iBottomGap())};
}

double TTarvoChart::CalcScale() {
    bool rightTaller = false;
    const double max = FCategories.MaxSum(rightTaller);
    const TTarvoBar& taller = rightTaller ? static_cast<const TTarvoBar&>(FRightBar) : FLeftBar;
    const int64_t header =
        taller.Visible() && taller.Header().Visible() ? taller.Header().iHeight() : 0;
    if (max == 0)
        return 0;
    const int64_t room = int64_t(FPlotRect.Bottom) - FPlotRect.Top - header - iBarTopGap();
    return double(room) / max;
}

void TTarvoChart::CalcLayout() {
    CalcPlotRect();
    FScale = CalcScale();
    const int count = FCategories.Count();
    if (count == 0)
        return;
    const long double scale = FScale;
    for (int i = 0; i < count; ++i) {
        TCategory& c = FCategories[i];
        const bool visible = c.BarVisible();
        c.Sample1().SetH(visible ? RoundHalfEven(c.Sample1().Value() * scale) : 0);
        c.Sample2().SetH(visible ? RoundHalfEven(c.Sample2().Value() * scale) : 0);
    }
    FCategories[0].Sample1().SetY(0);
    FCategories[0].Sample2().SetY(0);
    for (int i = 1; i < count; ++i) {
        const TCategory& below = FCategories[i - 1];
        TCategory& c = FCategories[i];
        c.Sample1().SetY(SaturatingAdd(below.Sample1().Y(), below.Sample1().H()));
        c.Sample2().SetY(SaturatingAdd(below.Sample2().Y(), below.Sample2().H()));
    }
}
