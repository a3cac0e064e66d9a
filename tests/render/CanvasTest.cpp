// The recording canvas and the fonts it measures with.

#include "RenderTestSupport.h"

#include "render/Canvas.h"
#include "render/FontResolver.h"
#include "render/QtFonts.h"

#include "render/GradFill.h"
#include <QFontMetricsF>

#include <QFontInfo>
#include <limits>

using namespace render_test;

// Four thirds of the size goes to the nearest whole number: 64 gives 85.33, so 85, and 77 gives
// 102.67, so 103. Negative sizes mirror positive ones, as -2 gives -2.67, so -3. At both ends of
// the int32_t range the result has to stay at the limit, since four thirds of it would not fit.
TEST(CharacterHeight, IsFourThirdsOfTheSizeHalvesUp) {
    struct TCase {
        int32_t Size;
        int32_t Height;
    };
    for (const TCase& c :
         {TCase{64, 85}, TCase{77, 103}, TCase{0, 0}, TCase{1, 1}, TCase{2, 3}, TCase{3, 4},
          TCase{-3, -4}, TCase{-2, -3},
          TCase{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
          TCase{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}})
        EXPECT_EQ(CharacterHeight(c.Size), c.Height) << c.Size;
}

// QFontInfo describes the font that Qt really matched, while the QFont holds only what was asked
// for, so family and slant are read through it.
TEST(FontResolver, ArialIsItsMetricTwinWithoutHinting) {
    const QFont font = ToQFont({QStringLiteral("Arial"), 85, fsItalic, 1, 0}, 85);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(font).italic());
    EXPECT_EQ(font.pixelSize(), 85);
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    // With kerning on, a pair such as AV would be drawn closer than its two separate advances.
    EXPECT_FALSE(font.kerning());
}

TEST(FontResolver, LineAdvancesAddUpToWhatQtDrawsWith) {
    // Playback draws a whole line with the same font; it must land where the layout put it.
    for (TFontStyles style : {TFontStyles(0), fsBold, fsItalic, TFontStyles(fsBold | fsItalic)}) {
        const TPictureFont key{QStringLiteral("Arial"), 85, style, 1, 0};
        TResolvedFont resolved(key);
        // Cyrillic, pairs that kern, letters that form ligatures and a no-break space are where a
        // sum of single advances could part from the width of the whole line.
        const QString text = QStringLiteral("Новая категория AVAWAY fi ffl 10 000,5 \u00A0+100%");
        double sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            sum += resolved.Advance(text, i);
        EXPECT_NEAR(sum, QFontMetricsF(ToQFont(key, 85)).horizontalAdvance(text), 0.01) << style;
    }
}

// In UTF-16 the text is a, two surrogates and b, so the indices run from 0 to 3. The pair's
// advance sits at 1 and index 2 gives zero, which lets a caller sum over all units without
// counting the character twice.
TEST(FontResolver, SurrogatePairCarriesItsAdvanceOnTheFirstUnit) {
    TResolvedFont font({QStringLiteral("Arial"), 85, 0, 1, 0});
    const QString text = QString::fromUcs4(U"a\U0001D400b");
    ASSERT_EQ(text.size(), 4);
    EXPECT_GT(font.Advance(text, 1), 0);
    EXPECT_EQ(font.Advance(text, 2), 0);
    EXPECT_GT(font.Advance(text, 3), 0);
}

TEST(FontResolver, HugeFontsScaleFromTheLargestExactSize) {
    TResolvedFont exact({QStringLiteral("Arial"), TResolvedFont::MaxPixelSize, 0, 1, 0});
    TResolvedFont huge({QStringLiteral("Arial"), 40 * TResolvedFont::MaxPixelSize, 0, 1, 0});
    EXPECT_DOUBLE_EQ(huge.Factor(), 40.0);
    const QString a = QStringLiteral("A");
    EXPECT_NEAR(huge.Advance(a, 0), 40 * exact.Advance(a, 0), 1.0);
    // The tolerance is 40 because a difference of one pixel at the exact size grows by the factor
    // of 40.
    EXPECT_NEAR(huge.Ascent(), 40 * exact.Ascent(), 40);
    // Two ascents of zero would pass the comparison above, so this rules them out.
    EXPECT_GT(huge.Ascent(), 0);
}

namespace {
// Picture has to be declared before Canvas: members are built in that order and destroyed in
// reverse, and the canvas is constructed on the picture. Each test gets a fresh pair.
struct CanvasFixture : ::testing::Test {
    TPicture Picture;
    TCanvas Canvas{Picture, 1000, 800};
};
} // namespace

TEST_F(CanvasFixture, OpeningClearsThePictureToItsSize) {
    TPicture picture;
    // This leftover record gives the canvas something to clear when it opens.
    picture.Add(TFillRecord{{0, 0, 1, 1}, clRed});
    {
        TCanvas canvas(picture, 300, 200);
        EXPECT_EQ(picture.Width(), 300);
        EXPECT_EQ(picture.Height(), 200);
        EXPECT_TRUE(picture.Records().empty());
        EXPECT_EQ(canvas.Pen(), (TPicturePen{clBlack, 1}));
        EXPECT_EQ(canvas.Brush(), clWhite);
    }
}

// Pen and brush are copied into a record when the drawing call is made, so later changes leave
// earlier records as they were. The dumped colours are decimal with red in the lowest byte: red is
// 255, yellow 65535 and blue 16711680.
TEST_F(CanvasFixture, RecordsCarryTheStateThatWasCurrent) {
    Canvas.SetPen(clRed, 5);
    Canvas.SetBrush(clBlue);
    Canvas.Rectangle({10, 20, 30, 40});
    Canvas.SetBrushClear();
    Canvas.Rectangle({10, 20, 30, 40});
    // The brush is clear here, so this call adds no record; the only fill expected below is the
    // yellow one.
    Canvas.FillRect({10, 20, 30, 40});
    Canvas.SetBrush(clYellow);
    Canvas.FillRect({10, 20, 30, 40});
    Canvas.Line({1, 2}, {3, 4});
    FillGradient(Canvas, {10, 20, 30, 40}, clRed, clBlue, TGradOrientation::goVert);
    // An orientation of 7 is not goVert and is recorded as horizontal.
    FillGradient(Canvas, {10, 20, 30, 40}, clRed, clBlue, TGradOrientation(7));
    EXPECT_EQ(DumpLines(Picture), (QStringList{
                                      "picture 1000 800",
                                      "rect 10 20 30 40 pen 255 5 brush 16711680",
                                      "rect 10 20 30 40 pen 255 5 brush none",
                                      "fill 10 20 30 40 65535",
                                      "line 1 2 3 4 pen 255 5",
                                      "gradient 10 20 30 40 255 16711680 vert",
                                      "gradient 10 20 30 40 255 16711680 horz",
                                  }));
}

// The first rectangle is inverted both ways, the second only from left to right, the third only
// from top to bottom. All of them must come out as 10 20 30 40.
TEST_F(CanvasFixture, InvertedRectanglesAreDrawnNormalised) {
    Canvas.Rectangle({30, 40, 10, 20});
    Canvas.FillRect({30, 20, 10, 40});
    Canvas.GradientRect({10, 40, 30, 20}, clRed, clBlue, true);
    EXPECT_EQ(DumpLines(Picture), (QStringList{
                                      "picture 1000 800",
                                      "rect 10 20 30 40 pen 0 1 brush 16777215",
                                      "fill 10 20 30 40 16777215",
                                      "gradient 10 20 30 40 255 16711680 vert",
                                  }));
}

TEST_F(CanvasFixture, EmptyFillsAndWhatLiesOutsideThePictureAreLeftOut) {
    // The first two calls have no width or no height; the others lie wholly to the left and above,
    // to the right, below, and above the picture.
    Canvas.FillRect({10, 10, 10, 50});
    Canvas.GradientRect({10, 10, 50, 10}, clRed, clBlue, false);
    Canvas.Rectangle({-500, -500, -100, -100});
    Canvas.Line({2000, 0}, {3000, 800});
    Canvas.FillRect({0, 900, 1000, 1000});
    Canvas.TextRect({0, -300, 1000, -100}, QStringLiteral("x"), TTxtAlign::alTopLeft,
                    TTextFlow::tfSingleLine);
    EXPECT_TRUE(Picture.Records().empty()) << DumpPicture(Picture).toStdString();
    // An outline of zero width still shows as a line, and a wide pen reaches in from outside.
    Canvas.Rectangle({10, 10, 10, 50});
    // A pen 100 wide centred on x = -40 covers -90 to 10, so its inner edge shows in the picture
    // although the line itself lies outside.
    Canvas.SetPen(clBlack, 100);
    Canvas.Line({-40, 0}, {-40, 800});
    EXPECT_EQ(Picture.Records().size(), 2u);
}

TEST_F(CanvasFixture, NegativePenWidthIsTheThinnestLine) {
    Canvas.SetPen(clRed, -7);
    EXPECT_EQ(Canvas.Pen(), (TPicturePen{clRed, 0}));
}

TEST_F(CanvasFixture, FontsOfNoHeightDrawNothing) {
    TTarvoFont font;
    for (int size : {0, -10}) {
        font.Size = size;
        Canvas.SetFont(font);
        Canvas.TextRect({0, 0, 1000, 800}, QStringLiteral("x"), TTxtAlign::alTopLeft,
                        TTextFlow::tfWordBreak);
        // The height must be zero as well, so that a layout leaves no room for text that is not
        // drawn.
        EXPECT_EQ(Canvas.TextHeight(QStringLiteral("x"), 1000), 0);
    }
    EXPECT_TRUE(Picture.Records().empty());
}

TEST_F(CanvasFixture, FontScopeGivesTheEarlierFontBack) {
    TTarvoFont first;
    first.Size = 20;
    Canvas.SetFont(first);
    {
        TTarvoFont second;
        second.Name = QStringLiteral("Liberation Serif");
        // The scope needs a name: an unnamed temporary would end with this statement and give the
        // earlier font back before the check below.
        const TCanvasFontScope scope(Canvas, second);
        EXPECT_EQ(Canvas.Font().Name, "Liberation Serif");
    }
    EXPECT_EQ(Canvas.Font(), first);
}
