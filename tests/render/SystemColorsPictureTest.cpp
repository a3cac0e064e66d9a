// A chart coloured with system colours, as a file from the Windows program holds them: every
// output draws them as the classic table has them.

#include "RenderTestSupport.h"

#include "render/EmfTestReader.h"
#include "render/EmfWriter.h"
#include "render/PainterPlayback.h"

#include <QImage>
#include <QPainter>

using namespace render_test;

namespace {

// The high bit marks a system colour and the low byte is its index in the table, so 0x8000000F is
// entry 15. Read as a signed number such a value is negative, which is how the dump test tells an
// unresolved colour from a plain one.
constexpr auto ButtonFace = TColor(0x8000000F);    // 240, 240, 240
constexpr auto Highlight = TColor(0x8000000D);     // 51, 153, 255
constexpr auto GreyText = TColor(0x80000011);      // 109, 109, 109
constexpr auto ButtonShadow = TColor(0x80000010);  // 160, 160, 160
constexpr auto TooltipColour = TColor(0x80000018); // 255, 255, 225

// Puts system colours on the background, walls, title, axis and first category before a test
// renders. Each test gets a fixture of its own, so a render in one cannot affect another.
class SystemColorsPicture : public ::testing::Test {
protected:
    SystemColorsPicture() {
        TTarvoChart& chart = New.Chart;
        chart.SetColor(ButtonFace);
        chart.Walls().SetWallsColor(Highlight);
        chart.Title().Font().Color = GreyText;
        chart.VertAxis().SetColor(ButtonShadow);
        TCategory& category = chart.Categories()[0];
        category.SetColor(TooltipColour);
        category.SetColor2(ButtonFace);
        category.SetTableColor(Highlight);
    }
    TNewChart New;
};

// Every colour the picture's records are drawn with.
std::vector<TColor> Colours(const TPicture& picture) {
    // Colours come out in record order with duplicates kept; a record without a pen or brush adds
    // nothing for it.
    std::vector<TColor> colours;
    const auto pen = [&](const std::optional<TPicturePen>& p) {
        if (p)
            colours.push_back(p->Color);
    };
    for (const TPictureRecord& record : picture.Records())
        std::visit(
            [&](const auto& r) {
                using T = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<T, TLineRecord>) {
                    pen(r.Pen);
                } else if constexpr (std::is_same_v<T, TRectRecord>) {
                    pen(r.Pen);
                    if (r.Brush)
                        colours.push_back(*r.Brush);
                } else if constexpr (std::is_same_v<T, TGradientRecord>) {
                    colours.push_back(r.Color1);
                    colours.push_back(r.Color2);
                } else {
                    // The other record types must have a Color member. A new one without it stops
                    // the build here, so its colours cannot slip past the check unseen.
                    colours.push_back(r.Color);
                }
            },
            record);
    return colours;
}

} // namespace

TEST_F(SystemColorsPicture, TheDumpShowsTheTablesColours) {
    const TPicture& picture = New.Render(false);
    const QStringList lines = DumpLines(picture);
    // The dump writes colours in decimal with red in the low byte: 240 * 65536 + 240 * 256 + 240 =
    // 15790320.
    EXPECT_EQ(lines.value(1), "fill 0 0 7128 5040 15790320");
    EXPECT_TRUE(lines.value(2).endsWith("color 7171437 \"Заголовок\"")) << lines[2].toStdString();
    // Unlike the greys, this colour shows the byte order: 51, 153, 255 becomes 0xFF9933, which is
    // 16750899. With red and blue swapped the number would differ.
    EXPECT_EQ(lines.value(3), "fill 360 240 7008 4800 16750899");
    EXPECT_TRUE(HasLine(picture, "line 360 4848 360 240 pen 10526880 12"));
    const auto gradients = RecordsOf<TGradientRecord>(picture);
    ASSERT_FALSE(gradients.empty());
    EXPECT_EQ(gradients[0].Color1, 0xE1FFFF);
    EXPECT_EQ(gradients[0].Color2, 0xF0F0F0);
    // The lines above name particular records; this sweep covers the rest of the picture.
    for (const TColor colour : Colours(picture))
        EXPECT_GE(colour, 0) << "a colour left as a system colour";
}

TEST_F(SystemColorsPicture, TheMetafileDrawsTheTablesColours) {
    const TPicture& picture = New.Render(false);
    const TEmfPlayback emf = PlayEmf(EmfBytes(picture, 297, 210));
    bool background = false;
    bool walls = false;
    for (const TEmfDraw& draw : emf.Draws) {
        // A null brush paints nothing, so its colour does not count as a match.
        background = background || (!draw.Brush.Null && draw.Brush.Color == 0xF0F0F0);
        walls = walls || (!draw.Brush.Null && draw.Brush.Color == 0xFF9933);
        // 0x0F is what remains of ButtonFace when the system colour bit is dropped without a
        // lookup in the table: a very dark red.
        EXPECT_NE(draw.Brush.Color, 0x00000F) << "the button face drawn as its index";
    }
    EXPECT_TRUE(background);
    EXPECT_TRUE(walls);
    const auto titles = emf.DrawsOf(U_EMR_EXTTEXTOUTW);
    const auto title = std::find_if(titles.begin(), titles.end(), [](const TEmfDraw& d) {
        return d.Text() == QStringLiteral("Заголовок");
    });
    // Stops the test before the end iterator is dereferenced below.
    ASSERT_NE(title, titles.end());
    EXPECT_EQ(title->TextColor, 0x6D6D6Du);
}

TEST_F(SystemColorsPicture, ThePreviewDrawsTheTablesColours) {
    const TPicture& picture = New.Render(true);
    // The picture is 7128 by 5040, so this is about a tenth of its size. Pixel (10, 400) is near
    // (100, 4000), left of the plot area that starts at 360; pixel (100, 100) is near (1000,
    // 1000), inside it.
    QImage image(713, 504, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Black matches neither expected colour, so an area left
    // undrawn fails the test.
    image.fill(Qt::black);
    QPainter painter(&image);
    PlayPicture(picture, painter, QRectF(0, 0, 713, 504));
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 400), QColor(240, 240, 240)); // the chart area
    EXPECT_EQ(image.pixelColor(100, 100), QColor(51, 153, 255)); // the plot area
}
