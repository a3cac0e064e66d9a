#pragma once

// The charts whose metafiles the tests read back: a new chart, one with every switch off and
// one of many categories with every kind of segment.

#include "model/TarvoChart.h"

#include <QString>

namespace emf_test {

inline void SwitchEverythingOff(TTarvoChart& chart) {
    for (TTarvoBar* bar :
         {static_cast<TTarvoBar*>(&chart.LeftBar()), static_cast<TTarvoBar*>(&chart.RightBar())}) {
        bar->SetVisible(false);
        bar->SetShadow(false);
        bar->Frame().SetVisible(false);
        bar->Header().SetVisible(false);
        bar->Footer().SetVisible(false);
    }
    chart.Table().SetVisible(false);
    chart.Table().CellFrame().SetVisible(false);
    chart.Table().ValueFrame().SetVisible(false);
    chart.Table().Arrows().SetVisible(false);
    chart.HorzAxis().SetVisible(false);
    chart.VertAxis().SetVisible(false);
    chart.Walls().SetVisible(false);
    for (int i = 0; i < chart.Categories().Count(); ++i) {
        TCategory& category = chart.Categories()[i];
        category.SetUseGradient(false);
        category.SetGrowthVisible(false);
        category.SetBarVisible(false);
        category.SetTitleMode(TTitleMode::tmHide);
    }
}

// A new chart grown to `count` categories, with titles on both sides, growth lines, plain and
// gradient segments in both directions and colours that differ from row to row.
inline void AddCategories(TTarvoChart& chart, int count) {
    TCategoriesUpdate update(chart.Categories());
    while (chart.Categories().Count() < count) {
        const int i = chart.Categories().Count();
        TCategory& category = chart.Categories().Add();
        category.SetTitle(QStringLiteral("Категория %1").arg(i + 1));
        category.Sample1().SetValue(100 + i % 37);
        category.Sample2().SetValue(120 + i % 53);
        category.SetTitleMode(TTitleMode(i % 4));
        category.SetGrowthVisible(i % 2 == 0);
        category.SetUseGradient(i % 3 != 0);
        category.SetGradOrientation(i % 2 ? TGradOrientation::goVert : TGradOrientation::goHorz);
        category.SetColor(TColor(0x3060C0 + 0x010305 * (i % 40)));
        category.SetColor2(TColor(0xC06030 + 0x050301 * (i % 40)));
        category.SetTableColor(i % 2 ? clWhite : TColor(0xF0F0F0));
    }
}

} // namespace emf_test
