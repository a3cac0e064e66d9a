/*
 * Checks a chart document without drawing it: the defaults of the chart and its elements, who owns
 * each part, and how lengths turn into points. Properties with an i prefix multiply a length by
 * the resolution when they are read, while the page size and the plot rectangle are stored and
 * change with CalcPlotRect. The title tests plant a made-up text rectangle and see whether a write
 * replaces it.
 */
#include "model/TarvoChart.h"

#include <gtest/gtest.h>

namespace {

TEST(Chart, FreshDocument) {
    TTarvoChart chart;
    EXPECT_EQ(chart.iWidth(), 7128);
    EXPECT_EQ(chart.iHeight(), 5040);
    EXPECT_EQ(chart.Categories().Count(), 0);
    EXPECT_EQ(chart.PointsPerMm(), 24);
    EXPECT_EQ(chart.Color(), clWhite);
    EXPECT_EQ(chart.NumFormat(), "#,##0.#########");
    // At 24 points per mm the left edge is the axis gap of 15 * 24 = 360, and the top is the lower
    // edge of the title band, 10 * 24 = 240. The right edge leaves 120 points of 7128, and the
    // bottom leaves the gap of 10 * 24 = 240.
    EXPECT_EQ(chart.GrowthFormat(), "+0.#%;-0.#%");
    // The constructor lays out the plot rectangle from the element defaults.
    EXPECT_EQ(chart.PlotRect(), (TRect{360, 240, 7008, 5040 - 240}));
}

TEST(Chart, ElementDefaults) {
    TTarvoChart chart;
    EXPECT_EQ(chart.LeftBar().Kind(), TBarKind::bkLeft);
    EXPECT_EQ(chart.RightBar().Kind(), TBarKind::bkRight);
    EXPECT_EQ(chart.HorzAxis().Kind(), TAxisKind::akHorz);
    EXPECT_EQ(chart.VertAxis().Kind(), TAxisKind::akVert);
    EXPECT_EQ(chart.Walls().Color(), clGray);
    EXPECT_EQ(chart.Walls().WallsColor(), clWhite);
    EXPECT_EQ(chart.Table().Arrows().Color(), clGray);
    // Compared exactly, so the property has to hold the double nearest to 0.3; a value that had
    // passed through a float would differ.
    EXPECT_EQ(chart.Table().Arrows().Width(), 0.3);
    EXPECT_EQ(chart.Table().CellFrame().Width(), 0.5);
    EXPECT_EQ(chart.Table().CellGap(), 4.0);
    EXPECT_EQ(chart.Table().Bottom(), 40.0);
    EXPECT_EQ(chart.Table().CellHeight(), 6.0);
    EXPECT_EQ(chart.LeftBar().Footer().Height(), 7.0);
    EXPECT_EQ(chart.LeftBar().Width(), 65.0);
    EXPECT_EQ(chart.Title().Height(), 10.0);
    EXPECT_EQ(chart.Title().Font().Name, "Arial");
    EXPECT_EQ(chart.Title().Font().Size, 10);
    EXPECT_EQ(chart.VertAxis().TickStep(), 5000.0);
    EXPECT_EQ(chart.VertAxis().LeftGap(), 15.0);
    EXPECT_EQ(chart.HorzAxis().BottomGap(), 10.0);
}

// Header and footer belong to their bar, but the parts of the table and the axis titles name the
// chart itself as owner, not the element they are reached through.
TEST(Chart, OwnersAreKept) {
    TTarvoChart chart;
    EXPECT_EQ(chart.Title().Owner(), &chart);
    EXPECT_EQ(chart.LeftBar().Header().Owner(), &chart.LeftBar());
    EXPECT_EQ(chart.RightBar().Footer().Owner(), &chart.RightBar());
    EXPECT_EQ(chart.VertAxis().Titles().Owner(), &chart);
    EXPECT_EQ(chart.Table().CellLabel().Owner(), &chart);
    EXPECT_EQ(chart.Table().Arrows().Owner(), &chart);
}

TEST(Chart, PointPropertiesFollowTheResolutionOnRead) {
    TTarvoChart chart;
    EXPECT_EQ(chart.LeftBar().iWidth(), 1560);
    EXPECT_EQ(chart.Table().CellLabel().iFontHeight(), 64);
    // Halving the resolution halves what is computed on read: a bar 65 wide goes from 65 * 24 =
    // 1560 to 65 * 12 = 780.
    chart.SetPointsPerMm(12);
    EXPECT_EQ(chart.LeftBar().iWidth(), 780);
    EXPECT_EQ(chart.LeftBar().Header().iHeight(), 84);
    EXPECT_EQ(chart.Table().iCellWidth(), 480);
    EXPECT_EQ(chart.VertAxis().iTickLength(), 24);
    EXPECT_EQ(chart.Table().CellLabel().iFontHeight(), 32);
    EXPECT_EQ(chart.iRightGap(), 60);
    // The layout's results wait for the next layout.
    EXPECT_EQ(chart.iWidth(), 7128);
    EXPECT_EQ(chart.PlotRect().Left, 360);
    // The stored results are refreshed here: the width becomes 297 * 12 = 3564 and the left edge
    // 15 * 12 = 180. Code that changes the resolution must lay out again before it uses them.
    chart.CalcPlotRect();
    EXPECT_EQ(chart.iWidth(), 3564);
    EXPECT_EQ(chart.PlotRect().Left, 180);
}

TEST(Title, HeightWriteUpdatesTheBandOnlyWhenChanged) {
    TTarvoChart chart;
    TTarvoTitle& title = chart.Title();
    EXPECT_EQ(title.TextRect(), (TRect{0, 0, 7128, 240}));
    // A rectangle no layout would give: if it survives the next write, the band was not updated.
    title.SetTextRect({1, 2, 3, 4});
    title.SetHeight(10.0);
    EXPECT_EQ(title.TextRect(), (TRect{1, 2, 3, 4})) << "an equal height must not update";
    title.SetHeight(20.0);
    EXPECT_EQ(title.TextRect(), (TRect{0, 0, 7128, 480}));
}

TEST(Title, FontWriteCopiesAndUpdatesTheBand) {
    TTarvoChart chart;
    TTarvoTitle& title = chart.Title();
    title.SetTextRect({1, 2, 3, 4});
    TTarvoFont font;
    font.Name = "Liberation Serif";
    font.Size = 14;
    font.Style = fsBold | fsItalic;
    title.SetFont(font);
    // Changing the source after the write must not reach the title, which holds its own copy.
    font.Size = 99;
    EXPECT_EQ(title.Font().Size, 14);
    EXPECT_EQ(title.Font().Name, "Liberation Serif");
    // The planted rectangle is gone, and the band is back at 10 * 24 = 240 because the height did
    // not change.
    EXPECT_EQ(title.TextRect(), (TRect{0, 0, 7128, 240}));
}

TEST(Walls, ColourWriteStores) {
    TTarvoChart chart;
    chart.Walls().SetWallsColor(0x123456);
    EXPECT_EQ(chart.Walls().WallsColor(), 0x123456);
}

} // namespace
