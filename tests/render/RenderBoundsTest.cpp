// Documents a file can hold but no dialog would let through: rendering ends, quickly and
// soundly, and the picture plays back.

#include "RenderTestSupport.h"

#include "render/PainterPlayback.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace render_test;

namespace {
constexpr double Huge = 1e308;
constexpr int IntMax = std::numeric_limits<int>::max();

class RenderBounds : public ::testing::Test {
protected:
    RenderBounds() : Separators(SpaceAndComma()) {}
    TTarvoChart& Chart() { return New.Chart; }
    TCategory& Category() { return New.Chart.Categories()[0]; }

    // Renders both ways and plays the framed picture back into a small image.
    const TPicture& RenderAndPlay() {
        Render(Chart(), false);
        const TPicture& picture = New.Render(true);
        QImage image(178, 126, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PlayPicture(picture, painter, QRectF(0, 0, 178, 126));
        return picture;
    }

    std::vector<int32_t> TickYs(const TPicture& picture) {
        const TTarvoVertAxis& axis = Chart().VertAxis();
        const int32_t left = axis.iLeftGap() - axis.iTickLength();
        std::vector<int32_t> ys;
        for (const auto& line : RecordsOf<TLineRecord>(picture))
            if (line.From.X == left && line.To.X == axis.iLeftGap() && line.From.Y == line.To.Y)
                ys.push_back(line.From.Y);
        return ys;
    }

    TScopedFormatSettings Separators;
    TNewChart New;
};
} // namespace

TEST_F(RenderBounds, TickStepsThatCannotStepLeaveTheZeroTick) {
    // Sums up to 10000 over a plot of 4560 points.
    for (double step :
         {0.0, -5000.0, 1e-300, 1.0, 2.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        Chart().VertAxis().SetTickStep(step);
        const TPicture& picture = RenderAndPlay();
        EXPECT_EQ(TickYs(picture), std::vector<int32_t>{4800}) << step;
        EXPECT_EQ(TextsOf(picture, QStringLiteral("0")).size(), 1u) << step;
    }
}

TEST_F(RenderBounds, TickStepsThatFitAreAllDrawn) {
    Chart().VertAxis().SetTickStep(2.5); // 4001 ticks on 4560 points
    EXPECT_EQ(TickYs(RenderAndPlay()).size(), 4001u);
    Chart().VertAxis().SetTickStep(0.1); // a running sum that does not add up exactly
    Category().Sample2().SetValue(300);
    Category().Sample1().SetValue(0);
    const auto ys = TickYs(RenderAndPlay());
    EXPECT_GE(ys.size(), 3000u);
    EXPECT_LE(ys.size(), 3002u);
    Chart().VertAxis().SetTickStep(std::numeric_limits<double>::infinity());
    EXPECT_EQ(TickYs(RenderAndPlay()), std::vector<int32_t>{4800});
}

TEST_F(RenderBounds, NegativeSumsHaveNoTicks) {
    Category().Sample1().SetValue(-5000);
    Category().Sample2().SetValue(-100);
    const TPicture& picture = RenderAndPlay();
    EXPECT_TRUE(TickYs(picture).empty());
    // A negative value gives a segment hanging below the plot's bottom edge, drawn normalised.
    EXPECT_GT(Category().Sample1().H(), 0); // a negative max makes the scale negative too
}

TEST_F(RenderBounds, ExtremeValues) {
    struct TCase {
        double Value1;
        double Value2;
    };
    for (const TCase& c : {TCase{Huge, Huge}, TCase{-Huge, Huge}, TCase{Huge, -Huge},
                           TCase{5e-324, Huge}, TCase{Huge, 5e-324}, TCase{std::nan(""), 1},
                           TCase{1, std::numeric_limits<double>::infinity()},
                           TCase{-std::numeric_limits<double>::infinity(), 0}}) {
        Category().Sample1().SetValue(c.Value1);
        Category().Sample2().SetValue(c.Value2);
        const TPicture& picture = RenderAndPlay();
        EXPECT_EQ(picture.Width(), 7128);
        EXPECT_FALSE(picture.Records().empty());
    }
    // Two values of 1e308 in a column overflow the sum: a flat chart with the zero tick.
    Category().Sample1().SetValue(Huge);
    Category().Sample2().SetValue(Huge);
    TCategory& second = Chart().Categories().Add();
    second.Sample1().SetValue(Huge);
    second.Sample2().SetValue(Huge);
    const TPicture& picture = RenderAndPlay();
    EXPECT_EQ(Chart().Scale(), 0);
    EXPECT_EQ(TickYs(picture), std::vector<int32_t>{4800});
}

TEST_F(RenderBounds, OneHugeValueFillsThePlot) {
    Category().Sample1().SetValue(0);
    Category().Sample2().SetValue(Huge);
    RenderAndPlay();
    EXPECT_EQ(Category().Sample2().H(), 4320);
}

TEST_F(RenderBounds, ZeroNegativeAndEnormousLengths) {
    for (double mm : {0.0, -50.0, -Huge, Huge, std::nan("")}) {
        TNewChart fresh;
        TTarvoChart& chart = fresh.Chart;
        chart.SetWidth(mm == 0 ? 0 : 297);
        chart.SetRightGap(mm);
        chart.SetBarTopGap(mm);
        chart.Title().SetHeight(mm);
        chart.LeftBar().SetWidth(mm);
        chart.RightBar().Header().SetHeight(mm);
        chart.LeftBar().Footer().SetHeight(mm);
        chart.LeftBar().Frame().SetWidth(mm);
        chart.Table().SetBottom(mm);
        chart.Table().SetCellGap(mm);
        chart.Table().SetCellHeight(mm);
        chart.Table().SetCellWidth(mm);
        chart.Table().SetValueWidth(mm);
        chart.Table().ValueFrame().SetWidth(mm);
        chart.Table().Arrows().SetWidth(mm);
        chart.VertAxis().SetTickLength(mm);
        chart.VertAxis().SetLeftGap(mm);
        chart.HorzAxis().SetBottomGap(mm);
        chart.Walls().SetWidth(mm);
        chart.Categories().Add().Sample2().SetValue(3);
        Render(chart, false);
        const TPicture& picture = fresh.Render(true);
        QImage image(178, 126, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        PlayPicture(picture, painter, QRectF(0, 0, 178, 126));
        EXPECT_GE(picture.Width(), 0) << mm;
    }
}

TEST_F(RenderBounds, EnormousChartSaturatesItsSize) {
    Chart().SetWidth(Huge);
    Chart().SetHeight(Huge);
    const TPicture& picture = RenderAndPlay();
    EXPECT_EQ(picture.Width(), IntMax);
    EXPECT_EQ(picture.Height(), IntMax);
    EXPECT_EQ(Chart().PlotRect().Right, IntMax - 120);
}

TEST_F(RenderBounds, FontSizes) {
    for (int size : {0, -10, 1, 2000, IntMax, std::numeric_limits<int>::min()}) {
        TTarvoFont font;
        font.Size = size;
        Chart().Title().SetFont(font);
        Chart().Table().CellLabel().SetFont(font);
        Chart().Table().ValueLabel().SetFont(font);
        Chart().VertAxis().Titles().SetFont(font);
        Chart().LeftBar().Header().SetFont(font);
        Chart().RightBar().Footer().SetFont(font);
        const TPicture& picture = RenderAndPlay();
        for (const auto& text : RecordsOf<TTextRecord>(picture))
            EXPECT_GT(text.Font.Height, 0) << size;
        const size_t titles = TextsOf(picture, QStringLiteral("Заголовок")).size();
        EXPECT_EQ(titles, size > 0 ? 1u : 0u) << size;
    }
}

TEST_F(RenderBounds, NoPointsPerMillimetre) {
    Chart().SetPointsPerMm(0);
    const TPicture& picture = RenderAndPlay();
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(Chart().Scale(), 0);
    // Only the tick and label of the zero tick could be placed; every font has no height.
    EXPECT_TRUE(RecordsOf<TTextRecord>(picture).empty());
}

TEST_F(RenderBounds, InvertedPlotArea) {
    Chart().HorzAxis().SetBottomGap(400); // far below the chart's top
    Chart().VertAxis().SetLeftGap(400);   // right of the chart's right edge
    const TPicture& picture = RenderAndPlay();
    EXPECT_GT(Chart().PlotRect().Top, Chart().PlotRect().Bottom);
    EXPECT_GT(Chart().PlotRect().Left, Chart().PlotRect().Right);
    // The zero tick would stand at the plot's bottom edge, above the picture: nothing of it shows.
    EXPECT_TRUE(TickYs(picture).empty());
    EXPECT_LT(picture.Records().size(), 40u);
}

TEST_F(RenderBounds, AHundredThousandCategories) {
    TCategoriesCollection& categories = Chart().Categories();
    {
        const TCategoriesUpdate batch(categories);
        for (int i = 1; i < 100000; ++i) {
            TCategory& c = categories.Add();
            c.SetTitle(QStringLiteral("Категория %1").arg(i));
            c.Sample1().SetValue(i % 7 + 1);
            c.Sample2().SetValue(i % 5 + 1);
            c.SetTitleMode(TTitleMode::tmTitleBoth);
            c.SetGrowthVisible(true);
        }
    }
    const TPicture& picture = New.Render(true);
    QImage image(178, 126, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PlayPicture(picture, painter, QRectF(0, 0, 178, 126));
    painter.end();

    const TCategory& last = categories[99999];
    // Each segment is rounded on its own, so the stack of small ones falls short of the plot.
    EXPECT_GT(int64_t(last.Sample2().Y()) + last.Sample2().H(), 0);
    EXPECT_LE(int64_t(last.Sample2().Y()) + last.Sample2().H(), 4320);
    // The rows climb far above the picture; those out of sight are not recorded, so each
    // category leaves about its two segment outlines, two leader lines and its right label.
    EXPECT_LT(picture.Records().size(), 1000000u);
    const QString total = Chart().RightBar().Header().Caption();
    const auto& records = picture.Records();
    EXPECT_TRUE(std::any_of(records.rbegin(), records.rbegin() + 4, [&](const auto& r) {
        const auto* text = std::get_if<TTextRecord>(&r);
        return text && text->Text == total;
    }));
}
