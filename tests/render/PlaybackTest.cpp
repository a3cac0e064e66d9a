// Playing a picture back onto a painter, and the image and vector files made that way.

#include "RenderTestSupport.h"

#include "model/TarvoError.h"
#include "render/Canvas.h"
#include "render/FontResolver.h"
#include "render/PainterPlayback.h"
#include "render/PictureFiles.h"
#include "render/QtFonts.h"
#include "render/QtGradient.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace render_test;

namespace {
// The image starts out transparent, so any pixel with alpha was drawn by the playback. Without a
// target the picture is stretched over the whole image.
QImage Play(const TPicture& picture, QSize size, QRectF target = QRectF()) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PlayPicture(picture, painter, target.isNull() ? QRectF(QPointF(0, 0), QSizeF(size)) : target);
    return image;
}

// How many pixels of an image carry ink inside a rectangle and outside it.
struct TInk {
    int Inside = 0;
    int Outside = 0;
};

// Any alpha above zero counts as ink, so even a faint antialiased pixel outside the rectangle is
// found.
TInk InkAround(const QImage& image, const QRect& rect) {
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++(rect.contains(x, y) ? ink.Inside : ink.Outside);
    return ink;
}

// The sum of the differences in red, green and blue, from 0 to 765. Alpha is left out, so the
// tests check transparency separately. Near's default of 24 allows 8 in each channel.
int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance = 24) {
    if (Distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.name().toStdString() << " instead of " << expected.name().toStdString();
}

// What clYellow and clOrange should look like once played. The number of clOrange is 0x00AAFF with
// red in the low byte, so red is 255, green 170 and blue 0.
const QColor Yellow(255, 255, 0);
const QColor Orange(255, 170, 0);
} // namespace

TEST(Playback, ColoursAreTheBytesOfTColor) {
    // TColor has red in its low byte and blue in its third: 0x336699 is red 0x99, green 0x66 and
    // blue 0x33. Read the other way round, red and blue would change places.
    const QImage image = Play(Picture({TFillRecord{{0, 0, 800, 400}, 0x336699}}), {80, 40});
    EXPECT_EQ(image.pixelColor(40, 20), QColor(0x99, 0x66, 0x33));
}

TEST(Playback, GradientsInBothDirections) {
    // The record's last field is the direction: false runs from left to right, true from top to
    // bottom.
    const TPicture across = Picture({TGradientRecord{{0, 0, 800, 400}, clYellow, clOrange, false}});
    const QImage h = Play(across, {800, 400});
    EXPECT_TRUE(Near(h.pixelColor(0, 10), Yellow));
    EXPECT_TRUE(Near(h.pixelColor(799, 10), Orange));
    // Halfway between the two colours green is (255 + 170) / 2 = 212.5, while red and blue are the
    // same at both ends.
    EXPECT_TRUE(Near(h.pixelColor(400, 10), QColor(255, 212, 0)));
    EXPECT_EQ(h.pixelColor(400, 0), h.pixelColor(400, 399)); // constant down each column

    const TPicture down = Picture({TGradientRecord{{0, 0, 800, 400}, clYellow, clOrange, true}});
    const QImage v = Play(down, {800, 400});
    EXPECT_TRUE(Near(v.pixelColor(10, 0), Yellow));
    EXPECT_TRUE(Near(v.pixelColor(10, 399), Orange));
    EXPECT_EQ(v.pixelColor(0, 200), v.pixelColor(799, 200)); // constant along each row
}

TEST(Playback, GradientOfTheWidgetsMatchesThePicture) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    FillGradient(painter, QRectF(0, 0, 200, 100), clRed, clBlue, TGradOrientation::goVert);
    // The painter is ended before the pixels are read, so that all drawing has reached the image.
    painter.end();
    EXPECT_TRUE(Near(image.pixelColor(100, 0), Qt::red));
    EXPECT_TRUE(Near(image.pixelColor(100, 99), Qt::blue));
}

TEST(Playback, ScalesIntoTheTargetAndDrawsNothingOutsideIt) {
    // Both records overflow on purpose: the fill runs past the picture on every side, and the text
    // starts left of it in very large letters.
    const TPicture picture = Picture({TFillRecord{{-1000, -1000, 2000, 2000}, clRed},
                                      TTextRecord{{0, 0, 800, 400},
                                                  {-500, 300},
                                                  QStringLiteral("Выход за край"),
                                                  {QStringLiteral("Arial"), 400, 0, 1, 0},
                                                  clBlack,
                                                  {}}});
    // The target takes columns 50 to 149 and rows 50 to 99. The checks below read its centre, then
    // points just past its left, bottom and right edges.
    const QImage image = Play(picture, {200, 200}, QRectF(50, 50, 100, 50));
    EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(49, 75).alpha(), 0);
    EXPECT_EQ(image.pixelColor(100, 101).alpha(), 0);
    EXPECT_EQ(image.pixelColor(151, 75).alpha(), 0);
}

TEST(Playback, TextIsClippedToItsRectangle) {
    // The text starts left of its clip and is long enough to run out on the right, so both sides
    // have something to cut.
    const TPicture picture = Picture({TTextRecord{{100, 0, 300, 400},
                                                  {0, 300},
                                                  QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"),
                                                  {QStringLiteral("Arial"), 300, 0, 1, 0},
                                                  clBlack,
                                                  {}}});
    // The image has one pixel for each picture point, so the clip from 100 to 300 is a QRect 200
    // wide.
    const TInk ink = InkAround(Play(picture, {800, 400}), QRect(100, 0, 200, 400));
    // Without this a playback that draws no text at all would pass the check on the outside.
    EXPECT_GT(ink.Inside, 1000);
    EXPECT_EQ(ink.Outside, 0);
}

// Texts of simple characters are drawn from the font's glyphs at the layout's advances, the
// others by the text engine; either way they must look as the text engine draws them.
TEST(Playback, TextLooksAsTheTextEngineDrawsIt) {
    // The cases cover both ways of drawing: plain letters, pairs such as fi and ffi that a font
    // may join, underline and strike-out, a very large size, a combining accent beside the
    // ready-made letter, Arabic that runs right to left, and Chinese that may come from another
    // font.
    const struct {
        const char* Text;
        int Size;
        TFontStyles Style;
    } cases[] = {
        {"Категория 12: +15,3% (итог)", 10, 0},
        {"Wolf fish, office flow", 12, fsBold | fsItalic},
        {"Underlined and struck out", 10, fsUnderline | fsStrikeOut},
        {"Huge", 200, 0},
        {"e\u0301 \u00e9", 14, 0},
        {"\u0645\u0631\u062d\u0628\u0627 Ωμέγα", 14, 0},
        {"中文 text", 14, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(text.toStdString());
        TPicture picture;
        {
            // The canvas lives only in this block, so it is finished with the picture before the
            // records are read.
            TCanvas canvas(picture, 800, 400);
            TTarvoFont font;
            font.Size = c.Size;
            font.Style = c.Style;
            canvas.SetFont(font);
            canvas.TextRect({20, 10, 780, 390}, text, TTxtAlign::alTopLeft,
                            TTextFlow::tfSingleLine);
        }
        const auto texts = RecordsOf<TTextRecord>(picture);
        // Asserted before texts[0] is used; the comparison below also needs the whole text to be
        // in one record.
        ASSERT_EQ(texts.size(), 1u);
        const TTextRecord& r = texts[0];
        const QImage played = Play(picture, {800, 400});

        // The reference image: the same record drawn by QPainter's own drawText, with the font,
        // clip and origin that the record holds.
        QImage drawn(800, 400, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            // Made before the painter, so it is destroyed after it and stays alive while the
            // painter uses its font.
            TPlaybackFont font(r.Font);
            QPainter painter(&drawn);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            // The clip is set before the painter is moved and scaled, because it is in picture
            // points, which are whole pixels here. Set later, it would be shifted and scaled along
            // with the text.
            painter.setClipRect(QRect(r.Clip.Left, r.Clip.Top, r.Clip.Right - r.Clip.Left,
                                      r.Clip.Bottom - r.Clip.Top));
            // Moved first and scaled second, so the origin stays in picture points and only the
            // glyphs are scaled by the factor. The text is then drawn at (0, 0), which is its
            // baseline's start.
            painter.translate(r.Origin.X, r.Origin.Y);
            painter.scale(font.Factor(), font.Factor());
            painter.setFont(font.Font());
            painter.drawText(QPointF(0, 0), r.Text);
        }
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 800; ++x) {
                inked += qAlpha(drawn.pixel(x, y)) > 0;
                // A pixel differs when its alpha is more than 16 of 255 apart. That lets small
                // rounding at the glyphs' edges pass, but no pixel may go beyond it.
                differing += std::abs(qAlpha(played.pixel(x, y)) - qAlpha(drawn.pixel(x, y))) > 16;
            }
        // Two blank images would agree completely, so the reference must show some ink.
        EXPECT_GT(inked, 100);
        EXPECT_EQ(differing, 0);
    }
}

// A laid-out text wider and taller than its rectangle is cut to it; one that fits is whole.
TEST(Playback, LaidOutTextIsCutToItsRectangleOnlyWhereItOverflows) {
    // The same text goes into a rectangle of 200 × 60 points and one of 680 × 290. The flag only
    // names the case in a failure message; the checks are the same for both.
    const struct {
        TRect Rect;
        bool Overflows;
    } cases[] = {{{100, 100, 300, 160}, true}, {{100, 100, 780, 390}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Overflows);
        TPicture picture;
        {
            TCanvas canvas(picture, 800, 400);
            TTarvoFont font;
            font.Size = 40;
            canvas.SetFont(font);
            canvas.TextRect(c.Rect, QStringLiteral("Wgjpqy WWWWWW"), TTxtAlign::alTopLeft,
                            TTextFlow::tfSingleLine);
        }
        // QRect takes both corners as inside it, while a record's right and bottom lie just past
        // the end, hence the - 1: points 100 to 300 are pixels 100 to 299.
        const TInk ink = InkAround(
            Play(picture, {800, 400}),
            QRect(QPoint(c.Rect.Left, c.Rect.Top), QPoint(c.Rect.Right - 1, c.Rect.Bottom - 1)));
        EXPECT_GT(ink.Inside, 1000);
        EXPECT_EQ(ink.Outside, 0);
    }
}

TEST(Playback, PensAndBrushes) {
    const TPicture picture =
        Picture({TRectRecord{{100, 100, 700, 300}, TPicturePen{clBlue, 20}, clYellow},
                 TRectRecord{{300, 150, 500, 250}, TPicturePen{clRed, 0}, std::nullopt},
                 TLineRecord{{0, 50}, {800, 50}, {clBlack, 10}},
                 // Cut to the picture before drawing; what shows is unchanged.
                 TLineRecord{{750, -2000000000}, {750, 200}, {clBlack, 10}}});
    const QImage image = Play(picture, {800, 400});
    EXPECT_EQ(image.pixelColor(200, 200), Yellow);
    EXPECT_EQ(image.pixelColor(400, 200), Yellow); // the inner rectangle is hollow
    EXPECT_TRUE(Near(image.pixelColor(100, 200), Qt::blue));
    // The pen of 20 lies half on each side of the edge at 100, so it covers 90 to 110: column 91
    // is blue, and column 85 is untouched.
    EXPECT_TRUE(Near(image.pixelColor(91, 200), Qt::blue)); // centred on the edge
    EXPECT_EQ(image.pixelColor(85, 200).alpha(), 0);
    // A pen of width 0 still draws a line. Antialiasing may spread it over two columns, so the
    // check only asks that red has clearly lowered yellow's green of 255.
    EXPECT_LT(image.pixelColor(300, 200).green(), 230); // the thinnest red line over yellow
    EXPECT_EQ(image.pixelColor(400, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(750, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(750, 195), QColor(Qt::black));
    // The line ends at 200, and even a cap of half its pen would end at 205. The blue outline
    // reaches no further than column 710, so nothing else paints here.
    EXPECT_EQ(image.pixelColor(750, 215).alpha(), 0);
}

TEST(Playback, LeavesThePainterAsItWas) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The painter gets a transform and a pen that aren't the defaults, so a playback that merely
    // reset them would be noticed.
    painter.translate(3, 4);
    painter.setPen(Qt::green);
    const QTransform before = painter.transform();
    TNewChart chart;
    PlayPicture(chart.Render(), painter, QRectF(0, 0, 100, 70));
    EXPECT_EQ(painter.transform(), before);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_FALSE(painter.hasClipping());
}

TEST(Playback, NewChartLooksLikeTheChart) {
    TNewChart chart;
    const TPicture& picture = chart.Render(true);
    // One pixel for eight picture points: 7128 / 8 = 891 and 5040 / 8 = 630. The pixel positions
    // below hold for this size only.
    EXPECT_EQ(DefaultPngSize(picture), QSize(891, 630));
    const QImage image = Play(picture, {891, 630});
    // Yellow at the left edge of each column's gradient, orange at the right.
    EXPECT_TRUE(Near(image.pixelColor(62, 500), Yellow, 40));
    EXPECT_TRUE(Near(image.pixelColor(252, 500), Orange, 40));
    EXPECT_TRUE(Near(image.pixelColor(668, 100), Yellow, 40));
    EXPECT_TRUE(Near(image.pixelColor(858, 100), Orange, 40));
    // White plot area between the columns, and a gap above the shorter column.
    EXPECT_EQ(image.pixelColor(460, 200), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(150, 250), QColor(Qt::white));
    // Black axis along the plot's bottom edge.
    EXPECT_LT(image.pixelColor(460, 600).lightness(), 128);
}

namespace {
// Each test gets its own fixture, with a chart already rendered and an empty folder that is
// removed with it. Inside these tests Picture() is the method below, which hides the helper of the
// same name that builds a picture from records.
struct PictureFilesFixture : ::testing::Test {
    PictureFilesFixture() { Chart.Render(); }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
    TNewChart Chart;
    const TPicture& Picture() { return Chart.Picture; }
};
} // namespace

TEST_F(PictureFilesFixture, PngIsTheChartAtOnePixelForEightPoints) {
    // The capitals in the name are deliberate: the type is taken from the extension whatever its
    // case.
    SavePictureFile(Picture(), Path("chart.PNG"), 24);
    const QImage image(Path("chart.PNG"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(891, 630));
    EXPECT_EQ(image.pixelColor(460, 200), QColor(Qt::white));
    // The finished file must be the only one in the folder, so any temporary file used on the way
    // has to be gone.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"chart.PNG"});
}

TEST_F(PictureFilesFixture, PdfPageIsTheChartSize) {
    SavePictureFile(Picture(), Path("chart.pdf"), 24);
    QFile file(Path("chart.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // 297 × 210 mm in PDF points, not rounded to whole ones.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841.889764 595.275591]")) << pdf.left(2000).data();
}

TEST_F(PictureFilesFixture, FailuresNameTheFileAndLeaveNothingBehind) {
    const QString missing = Path("no/such/folder/chart.png");
    // Caught by hand because the message is checked too: it must contain the full path that
    // couldn't be written.
    try {
        SavePictureFile(Picture(), missing, 24);
        FAIL() << "no error";
    } catch (const ETarvoError& error) {
        EXPECT_TRUE(error.Message().contains(missing)) << error.Message().toStdString();
    }
    // An unknown extension is an error, not a reason to fall back on some default type.
    EXPECT_THROW(SavePictureFile(Picture(), Path("chart.bmp"), 24), ETarvoError);
    EXPECT_FALSE(IsPictureFileType(Path("chart.bmp")));
    EXPECT_FALSE(IsPictureFileType(Path("chart")));
    EXPECT_TRUE(IsPictureFileType(Path("chart.Pdf")));
    // Checked after both failures, so neither may have left a file, not even an empty one.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureFilesFixture, WritingReplacesAnEarlierFile) {
    QFile old(Path("chart.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    // Closed before the chart is saved, so the old contents are on the disk and there is something
    // to replace.
    old.close();
    SavePictureFile(Picture(), Path("chart.png"), 24);
    EXPECT_EQ(QImage(Path("chart.png")).size(), QSize(891, 630));
}

TEST(PngSize, StaysWithinItsBounds) {
    struct TCase {
        int32_t Width;
        int32_t Height;
        QSize Size;
    };
    // A side is the picture's divided by eight, but at least 1 pixel and at most MaxPngSide. Zero,
    // negative and tiny sides such as 3 / 8 all become 1, and 2147483647 / 8 is cut to the
    // maximum.
    for (const TCase& c :
         {TCase{7128, 5040, {891, 630}}, TCase{0, 0, {1, 1}}, TCase{-50, 5040, {1, 630}},
          TCase{3, 4, {1, 1}}, TCase{2147483647, 8, {MaxPngSide, 1}}}) {
        TPicture picture;
        picture.Clear(c.Width, c.Height);
        EXPECT_EQ(DefaultPngSize(picture), c.Size) << c.Width << " " << c.Height;
    }
    TPicture square;
    square.Clear(2147483647, 2147483647);
    // Here the limit on the whole area counts too. Both sides have to shrink alike, so that a
    // square picture stays square.
    const QSize size = DefaultPngSize(square);
    EXPECT_LE(double(size.width()) * size.height(), 32.0 * 1024 * 1024);
    EXPECT_EQ(size.width(), size.height());
}
