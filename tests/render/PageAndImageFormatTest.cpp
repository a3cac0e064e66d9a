// The PDF page and the PNG image as other programs read them: the page's size and what fills it
// as poppler shows it, the PNG's colour type and resolution from its own chunks.

#include "ProcessRun.h"
#include "RenderTestSupport.h"

#include "render/PictureFiles.h"
#include "render/PngEncoder.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

using namespace render_test;

namespace {
// A program that fails gives empty bytes, not a failed check. The callers notice it by what is
// then absent: PdfPageMm finds no page size, and the image pdftoppm should have written loads as
// null.
QByteArray RunProgram(const QString& program, const QStringList& args) {
    const TProcessRun run = RunProcess(program, args);
    return run.Status == 0 ? run.Out : QByteArray();
}

// Both programs are looked for before the test starts, so a machine without poppler skips the test
// where it would otherwise fail.
bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// A chart of the given size with the contents of a new one.
struct TSizedChart : TNewChart {
    TSizedChart(double widthMm, double heightMm, uint8_t pointsPerMm) {
        Chart.SetWidth(widthMm);
        Chart.SetHeight(heightMm);
        Chart.SetPointsPerMm(pointsPerMm);
    }
};

// The page size pdfinfo reads, in millimetres.
QSizeF PdfPageMm(const QString& path) {
    // pdfinfo prints the size in PDF points, as a pair of decimal numbers before "pts".
    const QString info = QString::fromUtf8(RunProgram(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    // A default QSizeF is -1 by -1, so output without a page size fails both of the test's
    // comparisons.
    if (!size.hasMatch())
        return {};
    // A PDF point is 1/72 inch: 841.89 points × 25.4 / 72 is 297 mm.
    return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * (25.4 / 72);
}

// The chunks of a PNG file by their types, each with its data.
std::vector<std::pair<QByteArray, QByteArray>> PngChunks(const QByteArray& png) {
    std::vector<std::pair<QByteArray, QByteArray>> chunks;
    // The chunks start after the 8 bytes of the PNG signature. Each takes 12 bytes besides its
    // data: 4 of length, 4 of type and 4 of checksum. The loop ends when fewer than 12 remain.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        // PNG numbers are big-endian, whatever the order of the machine the test runs on.
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.emplace_back(png.mid(at + 4, 4), png.mid(at + 8, length));
        // IHDR has 13 bytes of data, so the chunk after it starts at 8 + 12 + 13 = 33. The length
        // is widened before the addition, so a large one doesn't wrap round in 32 bits.
        at += 12 + qsizetype(length);
    }
    return chunks;
}

// Gives the data of the first chunk of the type, and empty bytes when there is none. The tests
// therefore assert the size before they read single bytes.
QByteArray Chunk(const QByteArray& png, const char* type) {
    for (const auto& [name, data] : PngChunks(png))
        if (name == type)
            return data;
    return {};
}
} // namespace

TEST(PdfPage, IsTheChartsSizeAndThePictureFillsIt) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    // Sizes that don't come to whole picture points show that the page follows the millimetres
    // passed in. 67.89 mm at 24 points a millimetre rounds to 1629 points, which is 67.875 mm, and
    // that is further off than the 0.01 mm allowed.
    const struct {
        double Width, Height;
        int PointsPerMm;
    } cases[] = {{297, 210, 24}, {123.45, 67.89, 24}, {40.01, 25.37, 6}, {594, 841, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " × " << c.Height << " mm");
        // An outline 2 mm inside the picture's edges and a line down its middle.
        const auto width = int32_t(std::lround(c.Width * c.PointsPerMm));
        const auto height = int32_t(std::lround(c.Height * c.PointsPerMm));
        const int32_t inset = 2 * c.PointsPerMm;
        const TPicture picture = Picture(
            {TRectRecord{
                 {inset, inset, width - inset, height - inset}, TPicturePen{clBlack, 0}, clWhite},
             TLineRecord{{width / 2, 0}, {width / 2, height}, {clBlack, 0}}},
            width, height);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        SavePicturePdf(picture, pdf, QSizeF(c.Width, c.Height));
        const QSizeF page = PdfPageMm(pdf);
        EXPECT_NEAR(page.width(), c.Width, 0.01);
        EXPECT_NEAR(page.height(), c.Height, 0.01);
        const QString prefix = dir.filePath(QStringLiteral("page"));
        // With -singlefile the page goes to the prefix plus an extension, without a page number,
        // and -gray makes that extension .pgm.
        RunProgram(QStringLiteral("pdftoppm"), {"-r", "100", "-gray", "-singlefile", pdf, prefix});
        const QImage image(prefix + QStringLiteral(".pgm"));
        // Also catches a pdftoppm that failed, since its exit status is not looked at above.
        ASSERT_FALSE(image.isNull());
        // At 100 dots per inch the outline lies about 7.9 pixels inside each edge of the page.
        const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // Antialiasing and rounding may put a thin line on the next pixel, so one neighbour on
        // either side counts too, across the direction the line runs in.
        const auto darkNear = [&dark](int x, int y, bool alongX) {
            return dark(x, y) ||
                   (alongX ? dark(x - 1, y) || dark(x + 1, y) : dark(x, y - 1) || dark(x, y + 1));
        };
        const int w = image.width();
        const int h = image.height();
        // A quarter of the way across, so that the line down the middle can't stand in for the
        // outline's top and bottom edges.
        const QPoint centre(w / 4, h / 2);
        // The middle line's column on the page: for 297 mm it is 148.5 / 25.4 × 100 = 584.6, so
        // 585.
        const int middle = int(std::lround(c.Width / 2 / 25.4 * 100));
        // 2 mm is 7.87 pixels, so the line is looked for at pixel 8 and its neighbours. From the
        // far side the same place is h - 9, because the last row is h - 1.
        EXPECT_TRUE(darkNear(centre.x(), 8, false));
        EXPECT_TRUE(darkNear(centre.x(), h - 9, false));
        EXPECT_TRUE(darkNear(8, centre.y(), true));
        EXPECT_TRUE(darkNear(w - 9, centre.y(), true));
        EXPECT_TRUE(darkNear(middle, centre.y(), true));
        // Three pixels from each line the page must be light again. This rules out a page that is
        // dark all over, and a picture shifted or scaled by more than a few pixels.
        for (const auto& [x, y] : {std::pair{centre.x(), 5},
                                   {centre.x(), h - 6},
                                   {5, centre.y()},
                                   {w - 6, centre.y()},
                                   {middle - 3, centre.y()},
                                   {middle + 3, centre.y()}})
            EXPECT_FALSE(dark(x, y)) << x << ", " << y;
    }
}

TEST(PngFormat, AChartWithABackgroundHasNoAlphaAndItsResolutionIsWritten) {
    // The sizes follow from 297 × 210 mm. The default takes 3 pixels a millimetre, so 891 × 630
    // and 3000 dots a metre. At 300 dots per inch the width is 297 / 25.4 × 300 = 3507.9, so 3508,
    // and 300 / 0.0254 gives 11811 dots a metre.
    const struct {
        int DotsPerInch; // 0: the default size
        QSize Size;
        quint32 DotsPerMeter;
    } cases[] = {{0, {891, 630}, 3000}, {300, {3508, 2480}, 11811}, {96, {1123, 794}, 3780}};
    TNewChart chart;
    const TPicture& picture = chart.Render(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DotsPerInch);
        const QByteArray png =
            PicturePngBytes(picture, c.DotsPerInch > 0 ? PngFormatAt(picture, 24, c.DotsPerInch)
                                                       : DefaultPngFormat(picture, 24));
        // IHDR holds the width and height in 4 bytes each, then the bit depth at byte 8 and the
        // colour type at byte 9.
        const QByteArray header = Chunk(png, "IHDR");
        ASSERT_EQ(header.size(), 13);
        EXPECT_EQ(qFromBigEndian<quint32>(header.constData()), quint32(c.Size.width()));
        EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 4), quint32(c.Size.height()));
        EXPECT_EQ(header[8], 8); // bits a channel
        EXPECT_EQ(header[9], 2); // RGB, no alpha
        const QByteArray resolution = Chunk(png, "pHYs");
        ASSERT_EQ(resolution.size(), 9);
        EXPECT_EQ(qFromBigEndian<quint32>(resolution.constData()), c.DotsPerMeter);
        EXPECT_EQ(qFromBigEndian<quint32>(resolution.constData() + 4), c.DotsPerMeter);
        EXPECT_EQ(resolution[8], 1); // per metre
        // The last column, which the stretched picture may fall short of, is the background's.
        const QImage image = QImage::fromData(png);
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 3), QColor(Qt::white));
    }
}

TEST(PngFormat, APictureWithoutBackgroundKeepsItsTransparency) {
    // The rectangle leaves a margin that nothing paints, so the file needs an alpha channel. Pixel
    // (2, 2) lies in that margin and (40, 20) in the yellow fill.
    const TPicture picture =
        Picture({TRectRecord{{100, 100, 700, 300}, TPicturePen{clBlue, 20}, clYellow}});
    const QByteArray png = PicturePngBytes(picture, {{80, 40}, 72});
    const QByteArray header = Chunk(png, "IHDR");
    ASSERT_EQ(header.size(), 13);
    EXPECT_EQ(header[9], 6); // RGB with alpha
    const QImage image = QImage::fromData(png);
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(image.pixelColor(40, 20), QColor(Qt::yellow));
}

TEST(PngFormat, OpaqueImagesDecodeToTheirPixelsInEveryBandAndSize) {
    // Sizes of one band and of many, an odd width, rows that repeat the one above and rows
    // that do not.
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(333, 64 * 9 + 5), QSize(2000, 1300)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " × " << size.height());
        QImage image(size, QImage::Format_RGB32);
        // Every fifth row has a pattern and the four after it are one flat colour. Rows 2, 3 and 4
        // of each five thus equal the row above, while rows 0 and 1 differ from it. qRgb keeps the
        // low byte of each channel, so x = 40 gives a red of 280 - 256 = 24.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y,
                               y % 5 == 0 ? qRgb(x * 7, y * 3, (x ^ y) & 0xFF) : qRgb(255, 204, 0));
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        const QByteArray png = OpaquePngBytes(image);
        QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull());
        // The decoder may choose another pixel format, and images of different formats don't
        // compare equal, so the format is made the same first.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(decoded.dotsPerMeterX(), 11811);
    }
}
