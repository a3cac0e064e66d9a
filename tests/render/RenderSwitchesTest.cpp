// What each display switch of the document adds to or takes from the picture.

#include "RenderTestSupport.h"

using namespace render_test;

namespace {
// Renders a small default chart, flips one display switch per test and checks which records appear
// in or vanish from the picture. Most expectations are dumped record lines, matched whole with
// their coordinates. At 24 points per millimetre the plot spans 360 to 7008 across and 240 to 4800
// down, with the columns' left edges at 480 and 5328. The default values 5000 and 10000 give a
// scale of 0.432, so the left segment is 2160 points high and starts at 2640. Rendering also
// writes the scale, segment positions and header captions into the chart, so those are read only
// after a Render call.
class RenderSwitches : public ::testing::Test {
protected:
    RenderSwitches() : Separators(SpaceAndComma()) {}
    TTarvoChart& Chart() { return New.Chart; }
    // Looks the first category up on each call, so it needs at least one to exist; the empty-chart
    // test goes through Chart() instead.
    TCategory& Category() { return New.Chart.Categories()[0]; }
    // Inside the tests this member hides the free Render(chart, framed), so a plain Render() draws
    // the fixture's own chart with the framed flag on.
    const TPicture& Render(bool framed = true) { return New.Render(framed); }
    // Declared before New so that the separators are in force before the chart is built and until
    // after it is destroyed. Expected texts such as "5 000" and "100,0" depend on them.
    TScopedFormatSettings Separators;
    TNewChart New;
};

// Matches on the left edge alone, which is enough to tell the columns apart: 480 for the left one
// and 5328 for the right one.
bool HasGradientAt(const TPicture& picture, int32_t left) {
    for (const auto& g : RecordsOf<TGradientRecord>(picture))
        if (g.Rect.Left == left)
            return true;
    return false;
}

// The same text can stand in several places: "5 000" is a tick label, a value box and a column
// total at once. The exact clip rectangle picks out one of them.
bool HasTextIn(const TPicture& picture, const QString& text, const TRect& clip) {
    for (const auto& t : TextsOf(picture, text))
        if (t.Clip == clip)
            return true;
    return false;
}
} // namespace

TEST_F(RenderSwitches, HiddenLeftColumnKeepsTheCellsAndTheScale) {
    Chart().LeftBar().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasGradientAt(picture, 480));
    EXPECT_FALSE(HasLine(picture, "rect 2844 4032 3204 4200 pen 0 10 brush 16777215"));
    // A leader runs from five points outside the value box (2844 - 5) at the row's middle, 4116,
    // to five points outside the column (2040 + 5) at the segment's middle, (2640 + 4800) / 2 =
    // 3720.
    EXPECT_FALSE(HasLine(picture, "line 2839 4116 2045 3720 pen 8421504 7"));
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("1")).empty());
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("5 000")).size() == 1u); // the tick label only
    EXPECT_TRUE(HasLine(picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215"));
    EXPECT_TRUE(HasLine(picture, "line 4529 4116 5323 2640 pen 8421504 7"));
    // The right column has the larger sum, so its header still sets the scale: (4800 - 240 - 240)
    // / 10000 = 0.432.
    EXPECT_DOUBLE_EQ(Chart().Scale(), 0.432);
}

TEST_F(RenderSwitches, HiddenRightColumn) {
    Chart().RightBar().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasGradientAt(picture, 5328));
    EXPECT_FALSE(HasLine(picture, "rect 4164 4032 4524 4200 pen 0 10 brush 16777215"));
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("2")).empty());
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("+100%")).empty());
    EXPECT_TRUE(HasGradientAt(picture, 480));
    // The scale still counts the hidden column's sum, but not its header.
    EXPECT_DOUBLE_EQ(Chart().Scale(), 0.456);
}

TEST_F(RenderSwitches, HiddenTableLeavesSegmentsHeadersAndFooters) {
    Chart().Table().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_TRUE(RecordsOf<TRectRecord>(picture).size() == 3u); // background and two frames
    // Two wall lines, two axis lines and three ticks, at 0, 5000 and 10000. A leftover leader line
    // would raise the count.
    EXPECT_EQ(RecordsOf<TLineRecord>(picture).size(), 2u + 2u + 3u);
    EXPECT_TRUE(HasGradientAt(picture, 480));
    EXPECT_TRUE(HasGradientAt(picture, 5328));
    // The header sits directly on the segment: its bottom is the segment's top, 2640, and its
    // height is 10 mm, or 240 points.
    EXPECT_TRUE(HasTextIn(picture, QStringLiteral("5 000"), {480, 2400, 2040, 2640}));
    EXPECT_EQ(TextsOf(picture, QStringLiteral("1")).size(), 1u);
}

TEST_F(RenderSwitches, HiddenWallsShowTheBackground) {
    Chart().Walls().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_TRUE(RecordsOf<TFillRecord>(picture).empty());
    EXPECT_FALSE(HasLine(picture, "line 360 240 7008 240 pen 8421504 12"));
    EXPECT_FALSE(HasLine(picture, "line 7008 4800 7008 240 pen 8421504 12"));
}

TEST_F(RenderSwitches, WallsColourAndPen) {
    Chart().Walls().SetWallsColor(0x123456);
    Chart().Walls().SetColor(clRed);
    Chart().Walls().SetWidth(1.0);
    const TPicture& picture = Render();
    // Colours are dumped in decimal, so 0x123456 reads 1193046. The walls colour goes to the fill,
    // while the other colour and the width go to the pen of the wall lines, 1.0 mm becoming 24
    // points.
    EXPECT_TRUE(HasLine(picture, "fill 360 240 7008 4800 1193046"));
    EXPECT_TRUE(HasLine(picture, "line 360 240 7008 240 pen 255 24"));
}

TEST_F(RenderSwitches, HiddenVerticalAxisTakesTicksAndLabels) {
    Chart().VertAxis().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasLine(picture, "line 360 4848 360 240 pen 0 12"));
    // Both ends have to be compared, because the horizontal axis line also starts at 312 but runs
    // on to 7008.
    for (const auto& line : RecordsOf<TLineRecord>(picture))
        EXPECT_FALSE(line.From.X == 312 && line.To.X == 360) << DumpRecord(line).toStdString();
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("0")).empty());
    EXPECT_TRUE(HasLine(picture, "line 312 4800 7008 4800 pen 0 12"));
}

TEST_F(RenderSwitches, HiddenHorizontalAxis) {
    Chart().HorzAxis().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasLine(picture, "line 312 4800 7008 4800 pen 0 12"));
    // The zero tick belongs to the vertical axis and lies along the start of the horizontal axis
    // line, so it stays when that line goes.
    EXPECT_TRUE(HasLine(picture, "line 312 4800 360 4800 pen 0 12")); // the zero tick
}

TEST_F(RenderSwitches, AxisKindDecidesTheLineItDraws) {
    Chart().HorzAxis().SetKind(TAxisKind::akVert);
    // A length of 1 mm makes the line overshoot the plot's bottom by 24 points, to 4824. The real
    // vertical axis reaches 4848, so the two lines can't be mistaken for each other.
    Chart().HorzAxis().SetTickLength(1.0);
    const TPicture& picture = Render();
    EXPECT_TRUE(HasLine(picture, "line 360 4824 360 240 pen 0 12"));
    EXPECT_FALSE(HasLine(picture, "line 312 4800 7008 4800 pen 0 12"));
}

TEST_F(RenderSwitches, InvisibleFramesDrawNeitherBoxNorFill) {
    Chart().Table().CellFrame().SetVisible(false);
    Chart().Table().ValueFrame().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasLine(picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215"));
    EXPECT_FALSE(HasLine(picture, "rect 2844 4032 3204 4200 pen 0 10 brush 16777215"));
    // The text still stands inset by the invisible frame's width.
    EXPECT_TRUE(HasTextIn(picture, QStringLiteral("Новая категория"), {3222, 4032, 4146, 4200}));
    EXPECT_TRUE(HasTextIn(picture, QStringLiteral("5 000"), {2862, 4032, 3186, 4200}));
}

TEST_F(RenderSwitches, TableColourFillsCellAndBoxes) {
    Category().SetTableColor(0x00FF00);
    const TPicture& picture = Render();
    EXPECT_TRUE(HasLine(picture, "rect 3204 4032 4164 4200 pen 0 10 brush 65280"));
    EXPECT_TRUE(HasLine(picture, "rect 2844 4032 3204 4200 pen 0 10 brush 65280"));
    EXPECT_TRUE(HasLine(picture, "rect 4164 4032 4524 4200 pen 0 10 brush 65280"));
}

TEST_F(RenderSwitches, InvisibleArrowsKeepTheBoxes) {
    Chart().Table().Arrows().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_FALSE(HasLine(picture, "line 2839 4116 2045 3720 pen 8421504 7"));
    EXPECT_FALSE(HasLine(picture, "line 4529 4116 5323 2640 pen 8421504 7"));
    EXPECT_TRUE(HasLine(picture, "rect 2844 4032 3204 4200 pen 0 10 brush 16777215"));
}

TEST_F(RenderSwitches, HiddenCategoryKeepsItsRowAndLeadersAtItsZeroHeightSegment) {
    TCategory& second = Chart().Categories().Add();
    second.SetTitle(QStringLiteral("B"));
    second.Sample1().SetValue(1000);
    second.Sample2().SetValue(1000);
    Category().SetBarVisible(false);
    const TPicture& picture = Render();
    // Only the second category counts: sums 1000 and 1000, the left header decides.
    EXPECT_DOUBLE_EQ(Chart().Scale(), (4800 - 240 - 240) / 1000.0);
    // The hidden category takes no height in the stack, so the second one starts at offset 0, as
    // if it were the first.
    EXPECT_EQ(Category().Sample1().H(), 0);
    EXPECT_EQ(second.Sample1().Y(), 0);
    EXPECT_EQ(RecordsOf<TGradientRecord>(picture).size(), 2u);
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("+100%")).empty());
    // Row 0 remains, its leaders ending at the bottom of the plot where its segment would sit.
    EXPECT_TRUE(HasLine(picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215"));
    EXPECT_TRUE(HasLine(picture, "line 2839 4116 2045 4800 pen 8421504 7"));
    EXPECT_TRUE(HasLine(picture, "line 4529 4116 5323 4800 pen 8421504 7"));
    // Row 1 climbs by the cell height and gap: 168 + 24.
    EXPECT_TRUE(HasLine(picture, "rect 3204 3840 4164 4008 pen 0 10 brush 16777215"));
}

TEST_F(RenderSwitches, TitleModesChooseTheLabelledColumns) {
    struct TCase {
        TTitleMode Mode;
        bool Left;
        bool Right;
    };
    // The last case casts a number outside the named modes and expects it to behave like tmHide,
    // with no label in either column.
    for (const TCase& c :
         {TCase{TTitleMode::tmHide, false, false}, TCase{TTitleMode::tmLeft, true, false},
          TCase{TTitleMode::tmRight, false, true}, TCase{TTitleMode::tmTitleBoth, true, true},
          TCase{TTitleMode(9), false, false}}) {
        Category().SetTitleMode(c.Mode);
        const TPicture& picture = Render();
        bool left = false;
        bool right = false;
        for (const auto& t : RecordsOf<TTextRecord>(picture)) {
            // The table cell holds the same title whatever the mode is; its clip top, 4032, tells
            // it apart from the column labels.
            if (t.Text != QStringLiteral("Новая категория") || t.Clip.Top == 4032)
                continue;
            (t.Clip.Left < 3000 ? left : right) = true;
        }
        EXPECT_EQ(left, c.Left) << int(c.Mode);
        EXPECT_EQ(right, c.Right) << int(c.Mode);
        // The growth is written only with the right column's label.
        EXPECT_EQ(!TextsOf(picture, QStringLiteral("+100%")).empty(), c.Right) << int(c.Mode);
    }
}

TEST_F(RenderSwitches, GrowthNeedsAValueOneAndItsSwitch) {
    // Growth is measured against the first value, (10000 - 5000) / 5000 = 100% by default, so a
    // first value of zero leaves nothing to divide by and no growth is written.
    Category().Sample1().SetValue(0);
    const TPicture& zero = Render();
    EXPECT_TRUE(TextsOf(zero, QStringLiteral("+100%")).empty());
    // The title alone, single line, vertically centred in the whole segment.
    bool single = false;
    for (const auto& t : TextsOf(zero, QStringLiteral("Новая категория")))
        single = single || t.Clip == TRect{5346, 480, 6870, 4800};
    EXPECT_TRUE(single);

    Category().Sample1().SetValue(5000);
    Category().SetGrowthVisible(false);
    EXPECT_TRUE(TextsOf(Render(), QStringLiteral("+100%")).empty());

    Category().SetGrowthVisible(true);
    Chart().SetGrowthFormat(QStringLiteral("0.0"));
    // Two records for one label, because a shadowed text is written twice, once in white and once
    // in black.
    EXPECT_EQ(TextsOf(Render(), QStringLiteral("100,0")).size(), 2u);
}

TEST_F(RenderSwitches, NoShadowWritesBlackOnly) {
    Chart().LeftBar().SetShadow(false);
    Chart().RightBar().SetShadow(false);
    const TPicture& picture = Render();
    for (const auto& t : RecordsOf<TTextRecord>(picture))
        EXPECT_NE(t.Color, clWhite) << DumpRecord(t).toStdString();
    // Without the shadow the growth is written once instead of twice.
    EXPECT_EQ(TextsOf(picture, QStringLiteral("+100%")).size(), 1u);
}

TEST_F(RenderSwitches, LabelIgnoresTheFontColour) {
    TTarvoFont font = Chart().Table().CellLabel().Font();
    font.Color = clRed;
    Chart().Table().CellLabel().SetFont(font);
    const TPicture& picture = Render();
    for (const auto& t : TextsOf(picture, QStringLiteral("+100%")))
        EXPECT_TRUE(t.Color == clWhite || t.Color == clBlack);
    // The cell itself is written in the font's colour.
    EXPECT_EQ(TextsOf(picture, QStringLiteral("Новая категория"))[0].Color, clRed);
}

TEST_F(RenderSwitches, PlainFillWithAndWithoutFrame) {
    Category().SetUseGradient(false);
    // A plain fill and its frame share one rect record, the colour being its brush. With the frame
    // hidden there is no pen to carry, and the segment becomes a fill record.
    EXPECT_TRUE(HasLine(Render(), "rect 480 2640 2040 4800 pen 0 10 brush 65535"));
    Chart().LeftBar().Frame().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_TRUE(HasLine(picture, "fill 480 2640 2040 4800 65535"));
    // The label keeps the inset of the invisible frame.
    EXPECT_TRUE(HasTextIn(picture, QStringLiteral("Новая категория"), {498, 2640, 2022, 4800}));
}

TEST_F(RenderSwitches, GradientWithoutFrameHasNoOutline) {
    Chart().LeftBar().Frame().SetVisible(false);
    const TPicture& picture = Render();
    EXPECT_TRUE(HasLine(picture, "gradient 480 2640 2040 4800 65535 43775 horz"));
    // A gradient can't be a brush, so its frame is a separate rect with no brush, and only that
    // record disappears.
    EXPECT_FALSE(HasLine(picture, "rect 480 2640 2040 4800 pen 0 10 brush none"));
}

TEST_F(RenderSwitches, VerticalGradient) {
    Category().SetGradOrientation(TGradOrientation::goVert);
    Category().SetColor(clRed);
    Category().SetColor2(clBlue);
    // Red sits in the low byte of a colour and blue in the high one, so clRed dumps as 255 and
    // clBlue as 16711680.
    EXPECT_TRUE(HasLine(Render(), "gradient 480 2640 2040 4800 255 16711680 vert"));
}

TEST_F(RenderSwitches, HiddenHeaderGetsItsCaptionButDrawsNothing) {
    Chart().LeftBar().Header().SetVisible(false);
    // The caption is an output of rendering: the column's total replaces this text even though the
    // header is hidden.
    Chart().LeftBar().Header().SetCaption(QStringLiteral("stale"));
    const TPicture& picture = Render();
    EXPECT_EQ(Chart().LeftBar().Header().Caption(), "5 000");
    EXPECT_FALSE(HasTextIn(picture, QStringLiteral("5 000"), {480, 2400, 2040, 2640}));
}

TEST_F(RenderSwitches, HeaderHeightOfTheTallerColumnOnly) {
    Chart().RightBar().Header().SetVisible(false);
    Render();
    // The right column has the larger sum and its header is hidden, so nothing is taken off for a
    // header, although the left one is still visible.
    EXPECT_DOUBLE_EQ(Chart().Scale(), (4800 - 240) / 10000.0);
    Chart().RightBar().Header().SetVisible(true);
    Chart().Categories()[0].Sample1().SetValue(10000);
    // 20 mm is 480 points, twice the right header, so the scale shows which header was used: 0.408
    // for the left one, 0.432 for the right one.
    Chart().LeftBar().Header().SetHeight(20);
    Render();
    // Equal sums: the left column's header decides.
    EXPECT_DOUBLE_EQ(Chart().Scale(), (4800 - 240 - 480) / 10000.0);
}

TEST_F(RenderSwitches, EmptyChartHasNoHeadersFootersOrCells) {
    Chart().Categories().Clear();
    const TPicture& picture = Render();
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("1")).empty());
    EXPECT_TRUE(RecordsOf<TGradientRecord>(picture).empty());
    EXPECT_EQ(RecordsOf<TRectRecord>(picture).size(), 1u);
    // Background, title, plot area, both axes and the zero tick with its label.
    EXPECT_TRUE(HasLine(picture, "line 312 4800 360 4800 pen 0 12"));
    EXPECT_EQ(TextsOf(picture, QStringLiteral("0")).size(), 1u);
    EXPECT_EQ(Chart().Scale(), 0);
}

TEST_F(RenderSwitches, ZeroSumsGiveAFlatChartWithTheZeroTick) {
    Category().Sample1().SetValue(0);
    Category().Sample2().SetValue(0);
    const TPicture& picture = Render();
    EXPECT_EQ(Chart().Scale(), 0);
    EXPECT_EQ(Category().Sample2().H(), 0);
    // The zero tick's label, both value boxes and both totals; no tick above zero.
    EXPECT_EQ(TextsOf(picture, QStringLiteral("0")).size(), 5u);
    // Two wall lines, two axis lines, the zero tick and the two leader lines, which are drawn even
    // to segments of no height.
    EXPECT_EQ(RecordsOf<TLineRecord>(picture).size(), 2u + 2u + 1u + 2u);
}

TEST_F(RenderSwitches, OddWidthsTruncateTowardZero) {
    // Dividing by the 24 points per millimetre gives widths of exactly 1561 and 961 points. Half
    // of each is cut to 780 and 480, which is where the odd point shows or is lost.
    Chart().LeftBar().SetWidth(1561.0 / 24);
    Chart().Table().SetCellWidth(961.0 / 24);
    const TPicture& picture = Render();
    // Left centre = 780 + 360 + 120; q = centre - 780; right edge q + 1561.
    EXPECT_TRUE(HasLine(picture, "gradient 480 2640 2041 4800 65535 43775 horz"));
    // The cell spans the table centre ± 480, one point narrower than 961.
    EXPECT_TRUE(HasLine(picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215"));
}

TEST_F(RenderSwitches, RowsClimbAboveThePlotUntilTheyLeaveThePicture) {
    for (int i = 1; i < 25; ++i)
        Chart().Categories().Add().SetTitle(QStringLiteral("Строка %1").arg(i));
    const TPicture& picture = Render();
    // Row i has its bottom at 4800 - 192 i - 600: row 20 stands in the title band, drawn
    // regardless; row 22 lies wholly above the picture and cannot show, so it is not recorded.
    EXPECT_TRUE(HasLine(picture, "rect 3204 192 4164 360 pen 0 10 brush 16777215"));
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("Строка 20")).size() == 1u);
    // Row 21 has its bottom at 4800 - 4032 - 600 = 168 and its top exactly at 0, the last row that
    // fits whole.
    EXPECT_TRUE(HasLine(picture, "rect 3204 0 4164 168 pen 0 10 brush 16777215"));
    // Row 22 would end at -24. Only its box and texts are dropped; its left leader starts at the
    // row's middle, -108, and ends at 2640, the top of the first category's left segment.
    EXPECT_FALSE(HasLine(picture, "rect 3204 -192 4164 -24 pen 0 10 brush 16777215"));
    EXPECT_TRUE(TextsOf(picture, QStringLiteral("Строка 22")).empty());
    // Its leader lines still reach down into the picture.
    EXPECT_TRUE(HasLine(picture, "line 2839 -108 2045 2640 pen 8421504 7"));
}
