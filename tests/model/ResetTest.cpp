/*
 * Checks what Reset leaves behind on a chart: the values it sets, the values it keeps, and the
 * change notifications it raises on the category list. Each test builds its own chart, so the
 * tests can run in any order. The expected values are written out as literals, so a changed
 * default in the model has to be changed here too.
 */
#include "model/TarvoChart.h"

#include <gtest/gtest.h>

namespace {

// The style is compared as a whole, so passing 0 demands that no style flag is set. A mismatch is
// reported at these lines, not at the caller's.
void ExpectFont(const TTarvoFont& f, int size, TFontStyles style) {
    EXPECT_EQ(f.Name, "Arial");
    EXPECT_EQ(f.Size, size);
    EXPECT_EQ(f.Color, clBlack);
    EXPECT_EQ(f.Style, style);
}

TEST(Reset, GivesTheNewChart) {
    TTarvoChart chart;
    chart.Reset();
    EXPECT_EQ(chart.Width(), 297.0);
    EXPECT_EQ(chart.Height(), 210.0);
    EXPECT_EQ(chart.RightGap(), 5.0);
    EXPECT_EQ(chart.BarTopGap(), 0.0);
    EXPECT_EQ(chart.PointsPerMm(), 24);
    EXPECT_EQ(chart.Title().Caption(), "Заголовок");
    EXPECT_EQ(chart.Title().Align(), TTxtAlign::alMiddleCenter);
    ExpectFont(chart.Title().Font(), 12, fsBold);
    ExpectFont(chart.VertAxis().Titles().Font(), 10, 0);
    EXPECT_EQ(chart.VertAxis().TickStep(), 5000.0);
    EXPECT_EQ(chart.Walls().Color(), clGray);
    EXPECT_TRUE(chart.LeftBar().Shadow());
    // The comparison is exact, so the width must be kept as a double: 0.4 passed through a float
    // would no longer be equal.
    EXPECT_EQ(chart.LeftBar().Frame().Width(), 0.4);
    EXPECT_EQ(chart.LeftBar().Header().Height(), 10.0);
    EXPECT_EQ(chart.LeftBar().Footer().Caption(), "1");
    EXPECT_EQ(chart.RightBar().Footer().Caption(), "2");
    ExpectFont(chart.RightBar().Header().Font(), 10, 0);
    EXPECT_EQ(chart.Table().Bottom(), 25.0);
    EXPECT_EQ(chart.Table().CellHeight(), 7.0);
    EXPECT_EQ(chart.Table().CellGap(), 1.0);
    EXPECT_EQ(chart.Table().ValueFrame().Width(), 0.4);
    EXPECT_EQ(chart.Table().CellLabel().Height(), 7.0);
    ExpectFont(chart.Table().CellLabel().Font(), 10, fsItalic);
    ExpectFont(chart.Table().ValueLabel().Font(), 10, 0);

    // ASSERT stops the test here on an empty list, because the next line takes element 0.
    ASSERT_EQ(chart.Categories().Count(), 1);
    const TCategory& c = chart.Categories()[0];
    EXPECT_EQ(c.Title(), "Новая категория");
    EXPECT_EQ(c.Sample1().Value(), 5000.0);
    EXPECT_EQ(c.Sample2().Value(), 10000.0);
    EXPECT_EQ(c.TitleMode(), TTitleMode::tmTitleBoth);
    EXPECT_TRUE(c.GrowthVisible());
    EXPECT_EQ(c.Color(), clYellow);
    EXPECT_EQ(c.Color2(), clOrange);
    EXPECT_EQ(c.GradOrientation(), TGradOrientation::goHorz);
}

TEST(Reset, FooterHeightKeepsTheConstructorsValue) {
    TTarvoChart chart;
    chart.Reset();
    // Footer and header differ, 7 against 10, so one shared height for both would fail.
    EXPECT_EQ(chart.LeftBar().Footer().Height(), 7.0);
    EXPECT_EQ(chart.LeftBar().Header().Height(), 10.0);
}

TEST(Reset, LeavesWhatANewChartDoesNotSet) {
    TTarvoChart chart;
    // Each property gets an unusual value first, so that a kept value can be told from one set
    // again.
    chart.LeftBar().SetVisible(false);
    chart.RightBar().Footer().SetHeight(3.0);
    chart.HorzAxis().SetTickStep(7.0);
    chart.HorzAxis().SetTickLength(9.0);
    chart.SetNumFormat("0.00");
    chart.SetGrowthFormat("0%");
    // Reset may alter the title's font only field by field: putting a fresh font in its place
    // would lose the character set.
    chart.Title().Font().Charset = 204;
    chart.Reset();
    EXPECT_FALSE(chart.LeftBar().Visible());
    EXPECT_EQ(chart.RightBar().Footer().Height(), 3.0);
    EXPECT_EQ(chart.HorzAxis().TickStep(), 7.0);
    EXPECT_EQ(chart.HorzAxis().TickLength(), 9.0);
    EXPECT_EQ(chart.NumFormat(), "0.00");
    EXPECT_EQ(chart.GrowthFormat(), "0%");
    EXPECT_EQ(chart.Title().Font().Charset, 204);
}

TEST(Reset, HoldsExactlyOneCategoryAndNotifiesClearAddTitle) {
    TTarvoChart chart;
    for (int i = 0; i < 4; ++i)
        chart.Categories().Add();
    std::vector<TCategory*> seen;
    // Attached after the four additions, so the list records only what Reset itself raises.
    chart.Categories().OnItemChange = [&](TCategory* item) { seen.push_back(item); };
    chart.Reset();
    ASSERT_EQ(chart.Categories().Count(), 1);
    // The last entry is the address of the category that stays in the list, so the title must be
    // set on the stored item, not on a temporary one.
    EXPECT_EQ(seen, (std::vector<TCategory*>{nullptr, nullptr, &chart.Categories()[0]}));
}

} // namespace
