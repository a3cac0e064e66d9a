// Our PDF files as poppler and qpdf read them: the texts found in them, the fonts they embed,
// their structure, and the glyphs of a font without TrueType outlines.

#include "ProcessRun.h"
#include "RenderTestSupport.h"

#include "persistence/ChartFile.h"
#include "render/PictureFiles.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace render_test;

namespace {

bool Have(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

QString Output(const QString& program, const QStringList& arguments) {
    const TProcessRun run = RunProcess(program, arguments);
    EXPECT_EQ(run.Status, 0) << program.toStdString() << ": " << run.Err.toStdString();
    return QString::fromUtf8(run.Out);
}

// The new chart with a title in the font given, to PDF, and the same picture's PNG.
struct TChartPdf {
    explicit TChartPdf(const QString& title, const QString& font = QStringLiteral("Arial")) {
        chart.Chart.Title().SetCaption(title);
        chart.Chart.Title().Font().Name = font;
        chart.Chart.Categories()[0].SetTitle(QStringLiteral("Первая категория"));
        const TPicture& picture = chart.Render(false);
        SavePicturePdf(picture, Pdf, QSizeF(chart.Chart.Width(), chart.Chart.Height()));
        SavePicturePng(picture, Png, Pixels);
    }
    QTemporaryDir Dir;
    TNewChart chart;
    QString Pdf = Dir.filePath(QStringLiteral("chart.pdf"));
    QString Png = Dir.filePath(QStringLiteral("chart.png"));
    QSize Pixels{1123, 794};
};

// Poppler's font list: the name, whether embedded, a subset, with a character map, of each.
QStringList Fonts(const QString& pdf) {
    QStringList lines = Output(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

} // namespace

TEST(PdfWriter, TextsAreFoundAsTheyWereTyped) {
    if (!Have("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The combining accent makes a text the text engine shapes; its glyphs stand for the text
    // as a whole.
    const struct {
        QString Title;
    } cases[] = {{QStringLiteral("Выручка за 2026 год")},
                 {QStringLiteral("Cafe\u0301 «Ёлка» — итоги")},
                 {QStringLiteral("Gewinn & Verlust: 100 %")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TChartPdf file(c.Title);
        const QString text = Output(QStringLiteral("pdftotext"), {file.Pdf, QStringLiteral("-")})
                                 .normalized(QString::NormalizationForm_C);
        EXPECT_TRUE(text.contains(c.Title.normalized(QString::NormalizationForm_C)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Первая категория"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("10,000"))) << text.toStdString();
    }
}

TEST(PdfWriter, FontsAreEmbeddedCutToTheirGlyphs) {
    if (!Have("pdffonts"))
        GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
    TChartPdf file(QStringLiteral("Выручка"));
    const QStringList fonts = Fonts(file.Pdf);
    // The new chart's bold title, its regular numbers and its italic labels.
    ASSERT_EQ(fonts.size(), 3) << fonts.join(u'\n').toStdString();
    for (const QString& font : fonts) {
        SCOPED_TRACE(font.toStdString());
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[A-Z]{6}\\+Liberation")).match(font).hasMatch());
        EXPECT_TRUE(font.contains(QStringLiteral("CID TrueType")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes")).match(font).hasMatch());
    }
    // Three whole faces would take more than a megabyte.
    EXPECT_LT(QFile(file.Pdf).size(), 60 * 1024);
}

TEST(PdfWriter, QpdfFindsTheFileSound) {
    if (!Have("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    TChartPdf file(QStringLiteral("Cafe\u0301"));
    const TProcessRun run = RunProcess(QStringLiteral("qpdf"), {"--check", file.Pdf});
    EXPECT_EQ(run.Status, 0) << run.Out.toStdString() << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains("No syntax or stream encoding errors")) << run.Out.toStdString();
}

TEST(PdfWriter, AFontWithoutTrueTypeOutlinesIsDrawnAsOutlines) {
    if (!Have("pdffonts") || !Have("pdftoppm"))
        GTEST_SKIP() << "pdffonts and pdftoppm (poppler-utils) are not installed";
    const QString cff = QStringLiteral("Nimbus Sans");
    const QRawFont raw = QRawFont::fromFont(QFont(cff));
    if (raw.familyName() != cff || !raw.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "the font Nimbus Sans of PostScript outlines (fonts-urw-base35) is not "
                        "installed";
    TChartPdf file(QStringLiteral("Заголовок в другом шрифте"), cff);
    for (const QString& font : Fonts(file.Pdf))
        EXPECT_FALSE(font.contains(QStringLiteral("Nimbus"))) << font.toStdString();
    // Poppler snaps strokes and edges to pixels: the page is drawn at four times the size and
    // averaged down.
    const TProcessRun ppm =
        RunProcess(QStringLiteral("pdftoppm"),
                   {"-singlefile", "-scale-to-x", QString::number(4 * file.Pixels.width()),
                    "-scale-to-y", QString::number(4 * file.Pixels.height()), file.Pdf});
    ASSERT_EQ(ppm.Status, 0) << ppm.Err.toStdString();
    const QImage page = QImage::fromData(ppm.Out, "PPM")
                            .scaled(file.Pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    const QImage png = QImage(file.Png).convertToFormat(QImage::Format_RGB32);
    // The band of the title, whose glyphs differ from our PNG's only at their edges: far less
    // than they differ from a blank band.
    const QRect title(0, 0, png.width(), png.height() / 20);
    QImage blank(title.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const double drawn = DifferingPercent(page.copy(title), png.copy(title));
    const double missing = DifferingPercent(blank, png.copy(title));
    EXPECT_LT(drawn, missing / 4) << drawn << " % against " << missing << " %";
}

TEST(PdfWriter, PopplerReadsThePagesOfExtremeChartsWithoutAnError) {
    if (!Have("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Charts of huge lengths or many points a millimetre scale their drawing points by a
    // millionth onto the page, a number PDF writes without an exponent.
    const char* charts[] = {"ok-huge-lengths.dtx", "ok-points-per-mm-max.dtx",
                            "ok-tiny-step-on-a-tall-chart.dtx", "ok-huge-chart-small-parts.dtx"};
    for (const char* name : charts) {
        SCOPED_TRACE(name);
        TTarvoChart chart;
        LoadFromFile(chart, QStringLiteral(TARVO_TEST_DATA_DIR "/hardening/corpus/") +
                                QString::fromLatin1(name));
        TPicture picture;
        Render(chart, picture, false);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        SavePicturePdf(picture, pdf, QSizeF(chart.Width(), chart.Height()));
        const TProcessRun run = RunProcess(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    }
}
