// The automatic tick step in the picture: a few ticks at round values whatever the values.

#include "RenderTestSupport.h"

using namespace render_test;

namespace {

class TickStep : public ::testing::Test {
protected:
    TickStep() : Separators(SpaceAndComma()) {}

    // The tick labels of the picture, bottom up.
    QStringList TickLabels() {
        // Renders afresh on each call, so a test can change the chart and ask again.
        const TPicture& picture = New.Render(true);
        const TTarvoVertAxis& axis = New.Chart.VertAxis();
        const int32_t right = axis.iLeftGap() - axis.iTickLength();
        QStringList labels;
        // Tick labels are told from other texts by their clip, which runs from the picture's left
        // edge to the outer end of the tick marks.
        for (const TTextRecord& text : RecordsOf<TTextRecord>(picture))
            if (text.Clip.Left == 0 && text.Clip.Right == right)
                labels << text.Text;
        return labels;
    }

    // Declared before New, so the separators the expected labels use are set before the chart is
    // built.
    TScopedFormatSettings Separators;
    TNewChart New;
};

} // namespace

TEST_F(TickStep, TheNewChartHasThreeTicksAtItsFixedStep) {
    EXPECT_EQ(TickLabels(), (QStringList{"0", "5 000", "10 000"}));
}

TEST_F(TickStep, TheAutomaticStepFitsTheScale) {
    New.Chart.VertAxis().SetAutoStep(true);
    EXPECT_EQ(TickLabels(), (QStringList{"0", "2 000", "4 000", "6 000", "8 000", "10 000"}));
    TCategory& category = New.Chart.Categories()[0];
    category.Sample2().SetValue(4'200'000);
    // The step is 500 000, and the next tick, 4 500 000, would lie above the largest value.
    EXPECT_EQ(TickLabels(), (QStringList{"0", "500 000", "1 000 000", "1 500 000", "2 000 000",
                                         "2 500 000", "3 000 000", "3 500 000", "4 000 000"}));
    // Both samples are lowered, as the larger one sets the scale.
    category.Sample1().SetValue(0.1);
    category.Sample2().SetValue(0.2);
    EXPECT_EQ(TickLabels(), (QStringList{"0", "0,05", "0,1", "0,15", "0,2"}));
}

TEST_F(TickStep, ValuesInTheMillionsAtTheFixedStepDrawHundredsOfLabels) {
    New.Chart.Categories()[0].Sample2().SetValue(4'200'000);
    // 4 200 000 / 5 000 = 840 steps, plus the label at zero.
    EXPECT_EQ(TickLabels().size(), 841);
    New.Chart.VertAxis().SetAutoStep(true);
    EXPECT_LE(TickLabels().size(), 10);
}
