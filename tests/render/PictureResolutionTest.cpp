// PNG images at a chosen resolution and the picture's files as bytes for the clipboard.
#include "RenderTestSupport.h"
#include "render/PictureFiles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using render_test::TNewChart;

// A file that can't be opened reads as empty. The tests also check what the bytes contain, so two
// empty results can't pass as equal.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(PictureResolution, APngHasTheChartsSizeAtTheResolution) {
    TNewChart chart;
    const TPicture& picture = chart.Render(false);
    // The size is the millimetres at the resolution, rounded to whole pixels: 297 / 25.4 × 72 =
    // 841.9, so 842, and 210 / 25.4 × 72 = 595.3, so 595.
    const struct {
        int Dpi;
        QSize Size;
    } cases[] = {{300, {3508, 2480}}, {96, {1123, 794}}, {72, {842, 595}}};
    for (const auto& c : cases) {
        const TPngFormat format = PngFormatAt(picture, 24, c.Dpi);
        EXPECT_EQ(format.Size, c.Size) << c.Dpi;
        EXPECT_NEAR(format.DotsPerInch, c.Dpi, 0.2) << c.Dpi;
    }
    // 4 metres square at 1200 dpi would be 35 gigapixels: the image is held to the limits and
    // its resolution falls with it, so it keeps its size on paper.
    chart.Chart.SetWidth(4000);
    chart.Chart.SetHeight(4000);
    chart.Chart.SetPointsPerMm(1);
    const TPicture& large = chart.Render(false);
    const TPngFormat held = PngFormatAt(large, 1, 1200);
    EXPECT_LE(held.Size.width(), MaxPngSide);
    // Multiplied as doubles, so the product can't overflow an int. For a square the limit means at
    // most 5792 pixels a side, which over 4000 mm is about 36.8 dots per inch.
    EXPECT_LE(double(held.Size.width()) * held.Size.height(), 32.0 * 1024 * 1024);
    // Pixels divided by dots per inch and turned into millimetres must give back the chart's 4000.
    EXPECT_NEAR(held.Size.width() / held.DotsPerInch * 25.4, 4000, 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("chart.png");
    SavePictureFile(chart.Render(false), path, 1, 150);
    const QImage image(path);
    // At 150 dots per inch 4 metres would still take 23622 pixels a side, so this image is held to
    // the limits as well, and its resolution comes out below the one asked for.
    const TPngFormat expected = PngFormatAt(large, 1, 150);
    EXPECT_EQ(image.size(), expected.Size);
    EXPECT_LT(expected.DotsPerInch, 150);
    // PNG stores whole dots per metre, hence the conversion to inches and the tolerance.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, expected.DotsPerInch, 0.5);
}

TEST(PictureResolution, TheClipboardGetsTheFilesBytes) {
    TNewChart chart;
    const TPicture& picture = chart.Render(false);
    QTemporaryDir dir;
    const QString svg = dir.filePath("chart.svg");
    SavePictureSvg(picture, svg, 24);
    const QByteArray svgBytes = PictureSvgBytes(picture, 24);
    // The picture is written twice, so the output must not depend on the moment or the path it is
    // written to.
    EXPECT_EQ(svgBytes, ReadAll(svg));
    EXPECT_TRUE(svgBytes.contains("width=\"297mm\" height=\"210mm\""));

    const TPngFormat format = PngFormatAt(picture, 24, 100);
    const QString png = dir.filePath("chart.png");
    SavePicturePng(picture, png, format);
    const QByteArray pngBytes = PicturePngBytes(picture, format);
    EXPECT_EQ(pngBytes, ReadAll(png));
    EXPECT_EQ(QImage::fromData(pngBytes, "PNG").size(), format.Size);
}
