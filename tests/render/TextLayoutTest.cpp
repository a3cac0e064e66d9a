// Text in a rectangle: both parts of the alignment in single-line text, the horizontal part
// in word-wrapped text, breaking, measuring and clipping.

#include "RenderTestSupport.h"

#include "render/Canvas.h"

#include <cmath>

using namespace render_test;

namespace {
// Arial (Liberation Sans) selected at 64 points: 85 drawing points high, ascent 77, descent 18.
constexpr int32_t Ascent = 77;
constexpr int32_t Descent = 18;
constexpr int32_t LineHeight = Ascent + Descent;
const TRect Box{1000, 1000, 3000, 1400};

class TextLayout : public ::testing::Test {
protected:
    TextLayout() {
        TTarvoFont font;
        font.Size = 64;
        Canvas.SetFont(font);
    }
    std::vector<TTextRecord> Draw(const QString& text, TTxtAlign align, TTextFlow flow,
                                  const TRect& rect = Box) {
        const size_t before = Picture.Records().size();
        Canvas.TextRect(rect, text, align, flow);
        std::vector<TTextRecord> result;
        for (size_t i = before; i < Picture.Records().size(); ++i)
            result.push_back(std::get<TTextRecord>(Picture.Records()[i]));
        return result;
    }
    TPicture Picture;
    TCanvas Canvas{Picture, 7128, 5040};
};

enum THorz { Left, Centre, Right };

void ExpectHorizontal(const TTextRecord& line, THorz horz, const TRect& rect) {
    const double before = line.Origin.X - rect.Left;
    const double after = rect.Right - (line.Origin.X + Width(line));
    switch (horz) {
    case Left:
        EXPECT_EQ(line.Origin.X, rect.Left) << line.Text.toStdString();
        break;
    case Centre:
        EXPECT_NEAR(before, after, 1.0) << line.Text.toStdString();
        break;
    case Right:
        EXPECT_NEAR(after, 0, 0.5) << line.Text.toStdString();
        break;
    }
}
} // namespace

TEST_F(TextLayout, SingleLinePlacedByBothParts) {
    struct TCase {
        TTxtAlign Align;
        THorz Horz;
        int32_t Baseline;
    };
    const int32_t middle = Box.Top + (Box.Height() - LineHeight) / 2 + Ascent;
    const TCase cases[] = {
        {TTxtAlign::alTopLeft, Left, Box.Top + Ascent},
        {TTxtAlign::alTopCenter, Centre, Box.Top + Ascent},
        {TTxtAlign::alTopRight, Right, Box.Top + Ascent},
        {TTxtAlign::alMiddleLeft, Left, middle},
        {TTxtAlign::alMiddleCenter, Centre, middle},
        {TTxtAlign::alMiddleRight, Right, middle},
        {TTxtAlign::alBotLeft, Left, Box.Bottom - Descent},
        {TTxtAlign::alBotCenter, Centre, Box.Bottom - Descent},
        {TTxtAlign::alBotRight, Right, Box.Bottom - Descent},
    };
    for (const TCase& c : cases) {
        const auto lines = Draw(QStringLiteral("Значение 10"), c.Align, TTextFlow::tfSingleLine);
        ASSERT_EQ(lines.size(), 1u) << int(c.Align);
        EXPECT_EQ(lines[0].Clip, Box);
        EXPECT_EQ(lines[0].Origin.Y, c.Baseline) << int(c.Align);
        ExpectHorizontal(lines[0], c.Horz, Box);
    }
}

TEST_F(TextLayout, AlignmentOffTheListIsCentred) {
    const auto lines = Draw(QStringLiteral("x"), TTxtAlign(200), TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    ExpectHorizontal(lines[0], Centre, Box);
    EXPECT_EQ(lines[0].Origin.Y, Box.Top + (Box.Height() - LineHeight) / 2 + Ascent);
}

TEST_F(TextLayout, WordWrappedLinesStartAtTheTopWhateverTheVerticalPart) {
    for (TTxtAlign align : {TTxtAlign::alTopRight, TTxtAlign::alMiddleRight, TTxtAlign::alBotRight,
                            TTxtAlign::alBotLeft, TTxtAlign::alMiddleCenter}) {
        const auto lines =
            Draw(QStringLiteral("Первая строка\r\n+12,5%"), align, TTextFlow::tfWordBreak);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Text, "Первая строка");
        EXPECT_EQ(lines[1].Text, "+12,5%");
        EXPECT_EQ(lines[0].Origin.Y, Box.Top + Ascent);
        EXPECT_EQ(lines[1].Origin.Y, Box.Top + Ascent + LineHeight);
        const auto index = static_cast<int>(align);
        for (const auto& line : lines) {
            EXPECT_EQ(line.Clip, Box);
            ExpectHorizontal(line, THorz(index % 3), Box);
        }
    }
}

TEST_F(TextLayout, SingleLineDoesNotHonourLineBreaks) {
    const auto lines =
        Draw(QStringLiteral("A\r\nB"), TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "A\r\nB");
    EXPECT_EQ(lines[0].Advances.size(), 4u);
}

TEST_F(TextLayout, WideCaptionIsClippedNotWrapped) {
    const QString text = QStringLiteral("Очень длинная подпись, которая не помещается в поле");
    const auto lines = Draw(text, TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, text);
    EXPECT_EQ(lines[0].Clip, Box);
    EXPECT_GT(Width(lines[0]), Box.Width());
    ExpectHorizontal(lines[0], Centre, Box); // overflows both edges alike
}

TEST_F(TextLayout, WrapsBetweenWordsAndDropsTheSpacesAtABreak) {
    const auto word = Draw(QStringLiteral("слово"), TTxtAlign::alTopLeft, TTextFlow::tfSingleLine);
    const auto space = Draw(QStringLiteral(" "), TTxtAlign::alTopLeft, TTextFlow::tfSingleLine);
    ASSERT_EQ(word.size(), 1u);
    ASSERT_EQ(space.size(), 1u);
    // Three words and their spaces fit exactly, a fourth does not.
    const int32_t width = int32_t(std::ceil(3 * Width(word[0]) + 2 * Width(space[0])));
    const TRect narrow{0, 0, width, 2000};
    const QString text = QStringLiteral("слово слово слово слово  слово");
    const auto lines = Draw(text, TTxtAlign::alTopLeft, TTextFlow::tfWordBreak, narrow);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "слово слово слово");
    EXPECT_EQ(lines[1].Text, "слово  слово");
    EXPECT_EQ(lines[1].Origin.X, 0);
    EXPECT_EQ(Canvas.TextHeight(text, width), 2 * LineHeight);
    EXPECT_EQ(Canvas.TextHeight(text, width - 2), 3 * LineHeight);
}

TEST_F(TextLayout, AWordWiderThanTheLineKeepsALineOfItsOwn) {
    const TRect narrow{0, 0, 100, 2000};
    const auto lines = Draw(QStringLiteral("a Длинноеслово b"), TTxtAlign::alTopLeft,
                            TTextFlow::tfWordBreak, narrow);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Text, "Длинноеслово");
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("a Длинноеслово b"), 100), 3 * LineHeight);
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("a Длинноеслово b"), 0), 3 * LineHeight);
}

TEST_F(TextLayout, EveryKindOfLineBreakAndEmptyLines) {
    const auto lines = Draw(QStringLiteral("A\r\n\nB\rC\n"), TTxtAlign::alTopLeft,
                            TTextFlow::tfWordBreak, {0, 0, 2000, 2000});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "A");
    EXPECT_EQ(lines[1].Text, "B");
    EXPECT_EQ(lines[1].Origin.Y, Ascent + 2 * LineHeight);
    EXPECT_EQ(lines[2].Text, "C");
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("A\r\n\nB\rC\n"), 2000), 4 * LineHeight);
    EXPECT_EQ(Canvas.TextHeight(QString(), 2000), 0);
}

TEST_F(TextLayout, LinesBelowTheRectangleAreLeftOut) {
    const TRect twoLines{0, 0, 2000, 2 * LineHeight - 10};
    const auto lines =
        Draw(QStringLiteral("1\n2\n3\n4"), TTxtAlign::alTopLeft, TTextFlow::tfWordBreak, twoLines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Text, "2");
}

TEST_F(TextLayout, NothingInAnEmptyOrInvertedRectangle) {
    EXPECT_TRUE(Draw(QStringLiteral("x"), TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine,
                     {100, 100, 100, 500})
                    .empty());
    EXPECT_TRUE(Draw(QStringLiteral("x"), TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine,
                     {500, 100, 100, 500})
                    .empty());
    EXPECT_TRUE(Draw(QString(), TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine).empty());
}

TEST_F(TextLayout, LineTallerThanItsRectangleOverhangsBothEdges) {
    const TRect low{0, 1000, 1000, 1040};
    const auto lines =
        Draw(QStringLiteral("x"), TTxtAlign::alMiddleLeft, TTextFlow::tfSingleLine, low);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Origin.Y, 1000 + (40 - LineHeight) / 2 + Ascent);
}

TEST_F(TextLayout, TextTakesTheFontAndItsColour) {
    TTarvoFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = 12;
    font.Style = fsBold | fsUnderline;
    font.Color = 0x336699;
    Canvas.SetFont(font);
    const auto lines = Draw(QStringLiteral("x"), TTxtAlign::alTopLeft, TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Font,
              (TPictureFont{QStringLiteral("Arial"), 16, fsBold | fsUnderline, 1, 0}));
    EXPECT_EQ(lines[0].Color, 0x336699);
    Canvas.SetFontColor(clWhite);
    EXPECT_EQ(Draw(QStringLiteral("x"), TTxtAlign::alTopLeft, TTextFlow::tfSingleLine)[0].Color,
              clWhite);
}
