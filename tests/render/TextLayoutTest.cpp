// Text in a rectangle: both parts of the alignment in single-line text, the horizontal part
// in word-wrapped text, breaking, measuring and clipping.

#include "RenderTestSupport.h"

#include "render/Canvas.h"
#include "render/FontResolver.h"
#include "render/TextLayout.h"

#include <cmath>

using namespace render_test;

namespace {
// Arial (Liberation Sans) selected at 64 points: 85 drawing points high, ascent 77, descent 18.
constexpr int32_t Ascent = 77;
constexpr int32_t Descent = 18;
// Lines advance by ascent plus descent, 95, and not by the 85 of the font height.
constexpr int32_t LineHeight = Ascent + Descent;
// 2000 wide and 400 high, well inside the 7128 by 5040 picture, so nothing drawn in it is left out
// for lying beyond the picture's edges.
const TRect Box{1000, 1000, 3000, 1400};

// Draws through one canvas into one picture and looks at the text records that result. Picture
// must stay declared before Canvas, because members are built in that order and Canvas is built
// from Picture.
class TextLayout : public ::testing::Test {
protected:
    TextLayout() {
        TTarvoFont font;
        font.Size = 64;
        Canvas.SetFont(font);
    }
    std::vector<TTextRecord> Draw(const QString& text, TTxtAlign align, TTextFlow flow,
                                  const TRect& rect = Box) {
        // The picture keeps the records of earlier calls, so the count taken here lets each call
        // return just its own lines. std::get throws if the canvas added a record of another kind.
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

// The order matters: the word wrap test casts the remainder of an alignment divided by three to
// this type.
enum THorz { Left, Centre, Right };

// Compares the gaps between the line and the two sides of the rectangle. A line wider than the
// rectangle has negative gaps, so the centred case holds for an overflowing line too.
void ExpectHorizontal(const TTextRecord& line, THorz horz, const TRect& rect) {
    const double before = line.Origin.X - rect.Left;
    const double after = rect.Right - (line.Origin.X + Width(line));
    switch (horz) {
    case Left:
        EXPECT_EQ(line.Origin.X, rect.Left) << line.Text.toStdString();
        break;
    case Centre:
        // Moving the line by d changes one gap by d and the other by -d, so a difference of 1.0
        // allows the origin to be half a unit off, the same tolerance as on the right.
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
    // The spare height is 400 - 95 = 305, half of it is 152 in whole numbers, and the baseline
    // lands at 1000 + 152 + 77 = 1229. The top and bottom cases give 1077 and 1382.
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
    // 200 % 3 is 2, which would mean Right if the horizontal part were taken by remainder alone.
    // The test asks for the centre in both directions instead.
    const auto lines = Draw(QStringLiteral("x"), TTxtAlign(200), TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    ExpectHorizontal(lines[0], Centre, Box);
    EXPECT_EQ(lines[0].Origin.Y, Box.Top + (Box.Height() - LineHeight) / 2 + Ascent);
}

TEST_F(TextLayout, WordWrappedLinesStartAtTheTopWhateverTheVerticalPart) {
    for (TTxtAlign align : {TTxtAlign::alTopRight, TTxtAlign::alMiddleRight, TTxtAlign::alBotRight,
                            TTxtAlign::alBotLeft, TTxtAlign::alMiddleCenter}) {
        // The text has a forced break and both parts fit the width, so exactly two lines are
        // expected whatever the alignment.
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
            // Relies on the alignments being numbered row by row, left to right: alTopRight is 2
            // and gives Right, alBotLeft is 6 and gives Left.
            ExpectHorizontal(line, THorz(index % 3), Box);
        }
    }
}

TEST_F(TextLayout, SingleLineDoesNotHonourLineBreaks) {
    const auto lines =
        Draw(QStringLiteral("A\r\nB"), TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "A\r\nB");
    // There is an advance for each UTF-16 unit, the carriage return and line feed included: A, CR,
    // LF, B.
    EXPECT_EQ(lines[0].Advances.size(), 4u);
}

TEST_F(TextLayout, WideCaptionIsClippedNotWrapped) {
    const QString text = QStringLiteral("Очень длинная подпись, которая не помещается в поле");
    const auto lines = Draw(text, TTxtAlign::alMiddleCenter, TTextFlow::tfSingleLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, text);
    EXPECT_EQ(lines[0].Clip, Box);
    // Makes sure the caption really is wider than the box; otherwise the checks around it would
    // prove nothing about overflow.
    EXPECT_GT(Width(lines[0]), Box.Width());
    ExpectHorizontal(lines[0], Centre, Box); // overflows both edges alike
}

TEST_F(TextLayout, WrapsBetweenWordsAndDropsTheSpacesAtABreak) {
    // The word and the space are measured by drawing them, so the width below follows the font
    // metrics and not fixed numbers.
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
    // Only the space at the break is dropped; the double space inside the second line stays.
    EXPECT_EQ(lines[1].Text, "слово  слово");
    EXPECT_EQ(lines[1].Origin.X, 0);
    EXPECT_EQ(Canvas.TextHeight(text, width), 2 * LineHeight);
    // Rounding up added less than one unit, so two units less is certainly too narrow for three
    // words. The five words then go two, two and one to a line.
    EXPECT_EQ(Canvas.TextHeight(text, width - 2), 3 * LineHeight);
}

TEST_F(TextLayout, AWordWiderThanTheLineKeepsALineOfItsOwn) {
    const TRect narrow{0, 0, 100, 2000};
    const auto lines = Draw(QStringLiteral("a Длинноеслово b"), TTxtAlign::alTopLeft,
                            TTextFlow::tfWordBreak, narrow);
    ASSERT_EQ(lines.size(), 3u);
    // The long word is neither split nor joined to its neighbours, though it is wider than the 100
    // units available.
    EXPECT_EQ(lines[1].Text, "Длинноеслово");
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("a Длинноеслово b"), 100), 3 * LineHeight);
    // With no width at all each word still gets a line, so the measuring ends and gives the same
    // height.
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("a Длинноеслово b"), 0), 3 * LineHeight);
}

TEST_F(TextLayout, EveryKindOfLineBreakAndEmptyLines) {
    // CR LF counts as one break, and a lone LF or CR as one each. That makes the lines A, an empty
    // one, B and C; the final LF adds no fifth line.
    const auto lines = Draw(QStringLiteral("A\r\n\nB\rC\n"), TTxtAlign::alTopLeft,
                            TTextFlow::tfWordBreak, {0, 0, 2000, 2000});
    // The empty line leaves no record but takes its height: B, the second record, stands on the
    // third line, at 2 * 95 + 77 = 267.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "A");
    EXPECT_EQ(lines[1].Text, "B");
    EXPECT_EQ(lines[1].Origin.Y, Ascent + 2 * LineHeight);
    EXPECT_EQ(lines[2].Text, "C");
    // Measuring counts the empty line too, so the height is four lines for three records.
    EXPECT_EQ(Canvas.TextHeight(QStringLiteral("A\r\n\nB\rC\n"), 2000), 4 * LineHeight);
    EXPECT_EQ(Canvas.TextHeight(QString(), 2000), 0);
}

TEST_F(TextLayout, LinesBelowTheRectangleAreLeftOut) {
    // 180 high. The second line runs from 95 to 190 and is kept though it overhangs by 10; the
    // third would start at 190, below the bottom edge, and is left out.
    const TRect twoLines{0, 0, 2000, 2 * LineHeight - 10};
    const auto lines =
        Draw(QStringLiteral("1\n2\n3\n4"), TTxtAlign::alTopLeft, TTextFlow::tfWordBreak, twoLines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Text, "2");
}

TEST_F(TextLayout, NothingInAnEmptyOrInvertedRectangle) {
    // First no width, then left and right swapped, then an empty text in a good rectangle. None of
    // them may add a record.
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
    // (40 - 95) / 2 is -27, as integer division drops the fraction towards zero, so the baseline
    // is 1000 - 27 + 77 = 1050. Rounding down would give 1049.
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
    // The size is converted from points by 4/3, so 12 becomes 16, just as 64 becomes 85. The
    // colour is not part of the picture font and is checked on the record.
    EXPECT_EQ(lines[0].Font,
              (TPictureFont{QStringLiteral("Arial"), 16, fsBold | fsUnderline, 1, 0}));
    EXPECT_EQ(lines[0].Color, 0x336699);
    // The new colour applies to the next text without selecting the font again.
    Canvas.SetFontColor(clWhite);
    EXPECT_EQ(Draw(QStringLiteral("x"), TTxtAlign::alTopLeft, TTextFlow::tfSingleLine)[0].Color,
              clWhite);
}

namespace {
// Numbered words, so that any piece of the text tells where it stood.
QString NumberedWords(int count) {
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("w%1").arg(i);
    return words.join(u' ');
}

// Where each character of the text starts on a line whose first character starts at 0.
std::vector<double> Starts(const QString& text, const TTarvoFont& selected) {
    TResolvedFont font(ToPictureFont(selected));
    std::vector<double> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i)
        starts.push_back(starts.back() + font.Advance(text, i));
    return starts;
}
} // namespace

TEST_F(TextLayout, LinesThatCannotReachThePictureAreLeftOut) {
    QStringList numbers;
    for (int i = 0; i < 300; ++i)
        numbers << QString::number(i);
    const int32_t above = 100 * LineHeight;
    const TRect tall{0, -above, 2000, 5040 + above};
    const auto lines =
        Draw(numbers.join(u'\n'), TTxtAlign::alTopLeft, TTextFlow::tfWordBreak, tall);
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = lines[i].Text.toInt();
        const int64_t top = int64_t(tall.Top) + int64_t(line) * LineHeight;
        EXPECT_EQ(lines[i].Origin.Y, top + Ascent);
        EXPECT_GT(top + 2 * LineHeight, 0) << "line " << line << " lies wholly above";
        EXPECT_LT(top - LineHeight, 5040) << "line " << line << " lies wholly below";
        if (i > 0) {
            // The lines kept must be one unbroken run of numbers.
            EXPECT_EQ(line, lines[i - 1].Text.toInt() + 1);
        }
    }
    // Every line inside the picture is there.
    EXPECT_LE(lines.front().Text.toInt(), 100);
    // 100 + 53 - 1 = 152, the last line wholly inside the picture: it runs from 4940 to 5035.
    EXPECT_GE(lines.back().Text.toInt(), 100 + 5040 / LineHeight - 1);
}

// A caption far wider than the picture, in a rectangle inside it and in one that overflows the
// picture's edges: only the characters that can show are laid out, each where the whole line
// would have put it.
TEST_F(TextLayout, ALongLineKeepsTheCharactersThatCanShowWhereTheyStood) {
    const QString text = NumberedWords(2000);
    const std::vector<double> starts = Starts(text, Canvas.Font());
    const double width = starts.back();
    struct TCase {
        TTxtAlign Align;
        TRect Rect;
        double LineStart; // where the whole line starts
    };
    const TRect cell{3000, 2000, 4000, 2200};
    const TRect band{-50000, 0, 60000, 240};
    // LineStart is worked out from the whole width, most of which is never laid out. Centred in
    // the cell, the line starts half its width to the left of 3500; in the band, to the left of
    // 5000.
    const TCase cases[] = {
        {TTxtAlign::alMiddleLeft, cell, double(cell.Left)},
        {TTxtAlign::alMiddleCenter, cell, 3500 - width / 2},
        {TTxtAlign::alMiddleRight, cell, cell.Right - width},
        {TTxtAlign::alTopLeft, band, double(band.Left)},
        {TTxtAlign::alTopCenter, band, 5000 - width / 2},
        {TTxtAlign::alTopRight, band, band.Right - width},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Align));
        const auto lines = Draw(text, c.Align, TTextFlow::tfSingleLine, c.Rect);
        ASSERT_EQ(lines.size(), 1u);
        const TTextRecord& line = lines[0];
        // Finds how many characters were cut from the front. The piece holds a run of consecutive
        // numbers, so it matches at one place only.
        const qsizetype from = text.indexOf(line.Text);
        ASSERT_GE(from, 0) << line.Text.toStdString();
        // The whole text has more than 10,000 characters, so this fails if the line is not
        // trimmed.
        EXPECT_LT(line.Text.size(), 200);
        EXPECT_EQ(line.Clip, c.Rect);
        // The trimmed line must start where its first character stood in the whole line, or the
        // visible text would shift.
        EXPECT_NEAR(line.Origin.X, c.LineStart + starts[size_t(from)], 0.5);
        // The characters reach from before the window's left edge to past its right one.
        const TRect window{std::max(c.Rect.Left, 0), c.Rect.Top, std::min(c.Rect.Right, 7128),
                           c.Rect.Bottom};
        EXPECT_LE(line.Origin.X, window.Left + 0.5);
        EXPECT_GE(line.Origin.X + Width(line), window.Right - 0.5);
    }
}

TEST_F(TextLayout, ATextLaysOutABoundedNumberOfCharacters) {
    const TRect page{0, 0, 7128, 5040};
    const auto wrapped =
        Draw(NumberedWords(5000), TTxtAlign::alTopLeft, TTextFlow::tfWordBreak, page);
    // The limit is on the text as a whole, so the units of all its lines are added up.
    qsizetype units = 0;
    for (const TTextRecord& line : wrapped)
        units += line.Text.size();
    EXPECT_LE(units, MaxLaidOutUnits);
    EXPECT_GT(units, MaxLaidOutUnits - 16) << "the lines go on up to the limit";
    EXPECT_EQ(wrapped.front().Origin.Y, Ascent) << "from the first line down";

    // A text the text engine shapes is kept from its start, and no character is cut in half.
    const QString shaped = QStringLiteral("a") + QString::fromUtf8("😀").repeated(3000);
    const auto lines = Draw(shaped, TTxtAlign::alMiddleLeft, TTextFlow::tfSingleLine, page);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].Text.size(), MaxLaidOutUnits);
    EXPECT_GE(lines[0].Text.size(), MaxLaidOutUnits - 1);
    EXPECT_TRUE(shaped.startsWith(lines[0].Text));
    EXPECT_FALSE(lines[0].Text.back().isHighSurrogate());
}

// Once a picture has laid out its allowance of characters or of lines, later texts are left
// out, whatever their size.
TEST(TextAllowance, APictureLaysOutNoMoreThanItsAllowance) {
    struct TCase {
        const char* Name;
        TTextAllowance Allowance;
        QString Text;
        TTextFlow Flow;
        size_t Lines; // laid out before the allowance runs out
    };
    // In the first case 600 characters hold three texts of 200, and the line limit is not reached.
    // In the second, texts of three lines use up 7 lines as 3 + 3 + 1, so an allowance can run out
    // within a text.
    const TCase cases[] = {
        {"characters", {600, 1000}, QString(200, u'x'), TTextFlow::tfSingleLine, 3},
        {"lines", {100000, 7}, QStringLiteral("1\n2\n3"), TTextFlow::tfWordBreak, 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPicture picture;
        TCanvas canvas(picture, 7128, 5040, c.Allowance);
        for (int i = 0; i < 10; ++i)
            canvas.TextRect({0, 0, 7128, 5040}, c.Text, TTxtAlign::alTopLeft, c.Flow);
        const auto lines = RecordsOf<TTextRecord>(picture);
        EXPECT_EQ(lines.size(), c.Lines);
        // The seventh line is the first line of the third text, so the last record reads 1.
        EXPECT_EQ(lines.back().Text, c.Flow == TTextFlow::tfWordBreak ? "1" : c.Text);
    }
}
