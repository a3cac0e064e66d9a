// The picture of a new chart at 24 points per mm, record by record.

#include "RenderTestSupport.h"

#include "model/FormatSettings.h"

using namespace render_test;

namespace {
// Renders a new chart for each test and checks the recorded drawing, partly as exact dump lines
// and partly as text records with their clips and origins. The fixture sets the number separators,
// builds the chart, renders it framed and keeps a pointer to the result. Y grows downwards, and
// the expected numbers hang together: the plot rectangle and the scale give the columns, and these
// give the labels and leader lines, so one change in layout can fail several tests.
class NewChartPicture : public ::testing::Test {
protected:
    NewChartPicture() : Separators(SpaceAndComma()) { Picture = &New.Render(true); }
    // Members are initialised in the order declared, so the separators are in force before the
    // chart is built and rendered; "5 000" relies on that.
    TScopedFormatSettings Separators;
    TNewChart New;
    const TPicture* Picture = nullptr;
};
} // namespace

TEST_F(NewChartPicture, LayoutValues) {
    const TTarvoChart& chart = New.Chart;
    EXPECT_EQ(chart.iWidth(), 7128);
    EXPECT_EQ(chart.iHeight(), 5040);
    // The margins are 15 mm on the left, 10 above and below and 5 on the right: 15 * 24 = 360,
    // 7128 - 120 = 7008, 5040 - 240 = 4800.
    EXPECT_EQ(chart.PlotRect(), (TRect{360, 240, 7008, 4800}));
    // Points per unit of value: 5000 * 0.432 = 2160 and 10000 * 0.432 = 4320, the heights below.
    // The taller one leaves 240 of the plot's 4560 points for its header.
    EXPECT_DOUBLE_EQ(chart.Scale(), 0.432);
    const TCategory& category = chart.Categories()[0];
    EXPECT_EQ(category.Sample1().H(), 2160);
    EXPECT_EQ(category.Sample2().H(), 4320);
    EXPECT_EQ(category.Sample1().Y(), 0);
    EXPECT_EQ(category.Sample2().Y(), 0);
}

TEST_F(NewChartPicture, BackgroundTitleAndPlotArea) {
    const QStringList lines = DumpLines(*Picture);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "picture 7128 5040");
    EXPECT_EQ(lines[1], "rect 0 0 7128 5040 pen 0 1 brush 16777215");
    // The title band, in Arial 12 bold selected at 77 points: 103 drawing points high.
    EXPECT_TRUE(lines[2].startsWith("text 0 0 7128 240 at ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith("font \"Arial\" 103 b color 0 \"Заголовок\""));
    EXPECT_EQ(lines[3], "fill 360 240 7008 4800 16777215");
    EXPECT_EQ(lines[4], "line 360 240 7008 240 pen 8421504 12");
    EXPECT_EQ(lines[5], "line 7008 4800 7008 240 pen 8421504 12");
}

TEST_F(NewChartPicture, TitleIsCentredInItsBand) {
    const auto title = TextsOf(*Picture, QStringLiteral("Заголовок"));
    ASSERT_EQ(title.size(), 1u);
    const double left = title[0].Origin.X;
    const double right = 7128 - (left + Width(title[0]));
    EXPECT_NEAR(left, right, 1.0);
    // The baseline sits so that the line (ascent + descent) is centred in 240 points.
    EXPECT_GT(title[0].Origin.Y, 120);
    EXPECT_LT(title[0].Origin.Y, 240);
}

TEST_F(NewChartPicture, AxesOvershootTheCornerByTheirTickLength) {
    EXPECT_TRUE(HasLine(*Picture, "line 312 4800 7008 4800 pen 0 12"));
    EXPECT_TRUE(HasLine(*Picture, "line 360 4848 360 240 pen 0 12"));
}

TEST_F(NewChartPicture, TicksAndTheirLabels) {
    const QStringList lines = DumpLines(*Picture);
    struct TTick {
        int Y;
        QString Label;
    };
    // A tick lies above the bottom axis by value times scale: 4800 - 5000 * 0.432 = 2640 and 4800
    // - 10000 * 0.432 = 480.
    for (const TTick& tick : {TTick{4800, "0"}, TTick{2640, "5 000"}, TTick{480, "10 000"}}) {
        const QString mark = QStringLiteral("line 312 %1 360 %1 pen 0 12").arg(tick.Y);
        // The whole line must match, so the zero tick is not confused with the horizontal axis,
        // which starts at the same point.
        const qsizetype at = lines.indexOf(mark);
        ASSERT_GE(at, 0) << mark.toStdString();
        // The label band is the font size (10) in mm high, centred on the tick, left of the mark.
        const QString band =
            QStringLiteral("text 0 %1 312 %2 at ").arg(tick.Y - 120).arg(tick.Y + 120);
        ASSERT_LT(at + 1, lines.size());
        EXPECT_TRUE(lines[at + 1].startsWith(band)) << lines[at + 1].toStdString();
        EXPECT_TRUE(lines[at + 1].endsWith(QStringLiteral("\"%1\"").arg(tick.Label)))
            << lines[at + 1].toStdString();
    }
    // Two plot edges, two axes, three ticks and two leader lines: a stray line anywhere in the
    // picture shows up here.
    EXPECT_EQ(RecordsOf<TLineRecord>(*Picture).size(), 2u + 2u + 3u + 2u);
}

TEST_F(NewChartPicture, ColumnsAndTheirFrames) {
    // The left column stands on the axis at 4800 and is 2160 high, so its top is 2640; the right
    // one is 4320 high and starts at 480. Each keeps 120 points from the plot's nearer side.
    EXPECT_TRUE(HasLine(*Picture, "gradient 480 2640 2040 4800 65535 43775 horz"));
    EXPECT_TRUE(HasLine(*Picture, "rect 480 2640 2040 4800 pen 0 10 brush none"));
    EXPECT_TRUE(HasLine(*Picture, "gradient 5328 480 6888 4800 65535 43775 horz"));
    EXPECT_TRUE(HasLine(*Picture, "rect 5328 480 6888 4800 pen 0 10 brush none"));
}

TEST_F(NewChartPicture, HeadersSitOnTheStacksAndFootersHangUnderThePlot) {
    const auto leftHeader = TextsOf(*Picture, QStringLiteral("5 000"));
    const auto rightHeader = TextsOf(*Picture, QStringLiteral("10 000"));
    // The same numbers also appear as tick labels and in the table, so a header is found by its
    // clip and not by a count of texts.
    const auto has = [](const std::vector<TTextRecord>& texts, const TRect& clip) {
        for (const auto& t : texts)
            if (t.Clip == clip)
                return true;
        return false;
    };
    EXPECT_TRUE(has(leftHeader, {480, 2400, 2040, 2640}));
    EXPECT_TRUE(has(rightHeader, {5328, 240, 6888, 480}));
    const auto footer1 = TextsOf(*Picture, QStringLiteral("1"));
    const auto footer2 = TextsOf(*Picture, QStringLiteral("2"));
    ASSERT_EQ(footer1.size(), 1u);
    ASSERT_EQ(footer2.size(), 1u);
    // The footers keep the constructor's height of 7 mm.
    EXPECT_EQ(footer1[0].Clip, (TRect{480, 4800, 2040, 4968}));
    EXPECT_EQ(footer2[0].Clip, (TRect{5328, 4800, 6888, 4968}));
    EXPECT_EQ(New.Chart.LeftBar().Header().Caption(), "5 000");
    EXPECT_EQ(New.Chart.RightBar().Header().Caption(), "10 000");
}

TEST_F(NewChartPicture, TableRowBoxesAndLeaderLines) {
    // The row with its value boxes, 2844 to 4524, is centred between the columns: (2844 + 4524) /
    // 2 = 3684, and so is (2040 + 5328) / 2.
    EXPECT_TRUE(HasLine(*Picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215"));
    EXPECT_TRUE(HasLine(*Picture, "rect 2844 4032 3204 4200 pen 0 10 brush 16777215"));
    EXPECT_TRUE(HasLine(*Picture, "rect 4164 4032 4524 4200 pen 0 10 brush 16777215"));
    // Runs from the middle of the row, 4116, to the middle of the segment, (2640 + 4800) / 2 =
    // 3720, keeping 5 points clear of both: 2844 - 5 = 2839 and 2040 + 5 = 2045.
    EXPECT_TRUE(HasLine(*Picture, "line 2839 4116 2045 3720 pen 8421504 7"));
    EXPECT_TRUE(HasLine(*Picture, "line 4529 4116 5323 2640 pen 8421504 7"));

    // Texts are inset by the frame width plus an eighth of the font height: 10 + 8.
    const auto cell = TextsOf(*Picture, QStringLiteral("Новая категория"));
    bool cellFound = false;
    // The segment labels carry the same title, so the clip tells the table cell apart: 3204 + 18 =
    // 3222 and 4164 - 18 = 4146.
    for (const auto& t : cell) {
        if (t.Clip == TRect{3222, 4032, 4146, 4200}) {
            cellFound = true;
            EXPECT_EQ(t.Font.Style, fsItalic);
            EXPECT_EQ(t.Font.Height, 85);
        }
    }
    EXPECT_TRUE(cellFound);
    const auto leftValue = TextsOf(*Picture, QStringLiteral("5 000"));
    const auto rightValue = TextsOf(*Picture, QStringLiteral("10 000"));
    const auto clipOf = [](const std::vector<TTextRecord>& texts, const TRect& clip) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const auto& t) { return t.Clip == clip; });
    };
    EXPECT_TRUE(clipOf(leftValue, {2862, 4032, 3186, 4200}));
    EXPECT_TRUE(clipOf(rightValue, {4182, 4032, 4506, 4200}));
}

TEST_F(NewChartPicture, DrawingOrderPerCategory) {
    const qsizetype cell =
        IndexOfLine(*Picture, "rect 3204 4032 4164 4200 pen 0 10 brush 16777215");
    const qsizetype leftSegment =
        IndexOfLine(*Picture, "gradient 480 2640 2040 4800 65535 43775 horz");
    const qsizetype leftBox =
        IndexOfLine(*Picture, "rect 2844 4032 3204 4200 pen 0 10 brush 16777215");
    const qsizetype leftArrow = IndexOfLine(*Picture, "line 2839 4116 2045 3720 pen 8421504 7");
    const qsizetype rightSegment =
        IndexOfLine(*Picture, "gradient 5328 480 6888 4800 65535 43775 horz");
    const qsizetype rightArrow = IndexOfLine(*Picture, "line 4529 4116 5323 2640 pen 8421504 7");
    // Later records paint over earlier ones, so the order is part of the picture even where the
    // coordinates agree. The left side is finished, leader line included, before the right segment
    // begins.
    EXPECT_LT(cell, leftSegment);
    EXPECT_LT(leftSegment, leftBox);
    EXPECT_LT(leftBox, leftArrow);
    EXPECT_LT(leftArrow, rightSegment);
    EXPECT_LT(rightSegment, rightArrow);
    // The headers and footers come last: the right footer is the last record.
    EXPECT_TRUE(DumpLines(*Picture).last().endsWith("\"2\""));
}

TEST_F(NewChartPicture, LeftLabelIsOneCentredLineWithAShadow) {
    // Segment (480, 2640, 2040, 4800) inset by 10 + 8; the shadow 4 points right and down.
    const TRect label{498, 2640, 2022, 4800};
    const TRect shadow{502, 2644, 2026, 4804};
    std::vector<TTextRecord> inSegment;
    for (const auto& t : TextsOf(*Picture, QStringLiteral("Новая категория")))
        if (t.Clip == label || t.Clip == shadow)
            inSegment.push_back(t);
    ASSERT_EQ(inSegment.size(), 2u);
    EXPECT_EQ(inSegment[0].Clip, shadow);
    EXPECT_EQ(inSegment[0].Color, clWhite);
    EXPECT_EQ(inSegment[1].Clip, label);
    EXPECT_EQ(inSegment[1].Color, clBlack);
    EXPECT_EQ(inSegment[0].Origin.X, inSegment[1].Origin.X + 4);
    EXPECT_EQ(inSegment[0].Origin.Y, inSegment[1].Origin.Y + 4);
    const double left = inSegment[1].Origin.X - label.Left;
    const double right = label.Right - (inSegment[1].Origin.X + Width(inSegment[1]));
    EXPECT_NEAR(left, right, 1.0);
}

TEST_F(NewChartPicture, RightLabelIsTwoLinesCentredAsABlock) {
    std::vector<TTextRecord> black;
    std::vector<TTextRecord> white;
    for (const auto& t : RecordsOf<TTextRecord>(*Picture)) {
        // Keeps the right segment, 5328 to 6888 by 480 to 4800, with slack for the shadow's 4
        // points. The header starts above 480 and the footer reaches down to 4968, so both drop
        // out.
        if (t.Clip.Left < 5328 || t.Clip.Right > 6900 || t.Clip.Top < 480 || t.Clip.Bottom > 4810)
            continue;
        (t.Color == clWhite ? white : black).push_back(t);
    }
    ASSERT_EQ(black.size(), 2u);
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(black[0].Text, "Новая категория");
    // The growth from 5000 to 10000: (10000 - 5000) / 5000 = 100%.
    EXPECT_EQ(black[1].Text, "+100%");
    EXPECT_EQ(white[0].Text, "Новая категория");
    EXPECT_EQ(white[1].Text, "+100%");
    // Both lines share one clip: the block's height, centred on the segment's middle (2640),
    // inset by 18 on each side.
    const TRect clip = black[0].Clip;
    EXPECT_EQ(black[1].Clip, clip);
    EXPECT_EQ(clip.Left, 5346);
    EXPECT_EQ(clip.Right, 6870);
    EXPECT_EQ((clip.Top + clip.Bottom) / 2, 2640);
    // The distance between the baselines serves as the line height, so no font metrics are written
    // here: with lines of L points the clip runs from 2640 - L to 2640 + L.
    const int lineHeight = black[1].Origin.Y - black[0].Origin.Y;
    EXPECT_GT(lineHeight, 85);
    EXPECT_EQ(clip.Bottom - clip.Top, 2 * lineHeight);
    for (const auto& line : black) {
        const double left = line.Origin.X - clip.Left;
        const double right = clip.Right - (line.Origin.X + Width(line));
        EXPECT_NEAR(left, right, 1.0) << line.Text.toStdString();
        EXPECT_EQ(line.Font.Style, fsItalic);
        EXPECT_EQ(line.Font.Height, 85);
    }
    EXPECT_EQ(white[0].Clip, (TRect{clip.Left + 4, clip.Top + 4, clip.Right + 4, clip.Bottom + 4}));
    EXPECT_EQ(white[0].Origin.X, black[0].Origin.X + 4);
    EXPECT_EQ(white[1].Origin.Y, black[1].Origin.Y + 4);
}

TEST_F(NewChartPicture, UnframedDiffersOnlyInTheBackground) {
    // The lines are copied out before the second Render(), as Picture points to what the first
    // call returned by reference and a new rendering may replace its contents.
    QStringList framed = DumpLines(*Picture);
    QStringList unframed = DumpLines(New.Render(false));
    ASSERT_EQ(framed.size(), unframed.size());
    EXPECT_EQ(unframed[1], "fill 0 0 7128 5040 16777215");
    framed.removeAt(1);
    unframed.removeAt(1);
    EXPECT_EQ(framed, unframed);
}
