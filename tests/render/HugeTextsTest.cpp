// A chart file of a few megabytes cannot make a picture many times its size: a chart of 2,000
// categories whose titles run to 2,000 words each (24 MB as a chart file) stays a picture of
// bounded size, and its vector files under 64 MB.

#include "RenderTestSupport.h"

#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "render/TextLayout.h"

#include <QRandomGenerator>

using namespace render_test;

namespace {

QString LongTitle(QRandomGenerator& random) {
    static const QStringList words = {"alpha", "beta", "sales", "delta", "year",
                                      "total", "итог", "plan",  "cost",  "growth"};
    QStringList title;
    for (int i = 0; i < 2000; ++i)
        title << words[random.bounded(int(words.size()))];
    return title.join(u' ');
}

TEST(HugeTexts, TwoThousandTitlesOfTwoThousandWordsMakeABoundedPicture) {
    TNewChart chart;
    QRandomGenerator random(16);
    {
        TCategoriesUpdate update(chart.Chart.Categories());
        chart.Chart.Categories().Clear();
        for (int i = 0; i < 2000; ++i) {
            TCategory& category = chart.Chart.Categories().Add();
            category.SetTitle(LongTitle(random));
            category.Sample1().SetValue(1000 + i);
            category.Sample2().SetValue(2000 + i);
            category.SetTitleMode(TTitleMode::tmTitleBoth);
            category.SetGrowthVisible(true);
            category.SetUseGradient(true);
        }
    }
    const TPicture& picture = chart.Render(false);

    // Each category's title shows in a table cell and in two labels with their shadows.
    qsizetype units = 0;
    for (const TTextRecord& text : RecordsOf<TTextRecord>(picture))
        units += text.Text.size();
    EXPECT_LE(units, 2000 * 5 * MaxLaidOutUnits);
    EXPECT_GT(units, 2000 * MaxLaidOutUnits) << "the labels show as much as they may";

    constexpr qsizetype Limit = 64 * 1024 * 1024;
    EXPECT_LT(EmfBytes(picture, chart.Chart.Width(), chart.Chart.Height()).size(), Limit);
    EXPECT_LT(PictureSvgBytes(picture, chart.Chart.PointsPerMm()).size(), Limit);
}

} // namespace
