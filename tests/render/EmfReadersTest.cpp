#include "render/EmfWriter.h"
#include "render/PictureFiles.h"
#include "render/Render.h"

#include "RenderTestSupport.h"
#include "render/EmfTestCharts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

// What other programs show of our metafiles and PDF files, measured from outside: each chart's
// EMF is rasterised by Inkscape, by emf2svg with rsvg-convert and by LibreOffice (the EMF on a
// Draw page of the chart's size, to PDF, then poppler), its PDF by poppler, and each is compared
// with our own PNG of the picture. Two
// rasterisers never agree to the pixel, so the floor is what our SVG of the same picture gives in
// rsvg-convert; every reader has to stay within a point of it. The readers are started once for
// all charts, as they take seconds to start. With TARVO_KEEP_READER_IMAGES set, the images are
// kept in a folder that the test names.
using render_test::DifferingPercent;

namespace {
// A4 at 96 dots per inch; larger charts are compared at as many pixels.
constexpr double ComparedDotsPerInch = 96;
constexpr double MaxComparedPixels = 1123 * 794;
constexpr double AllowedPercentOverSvg = 1.0;

struct TReaderChart {
    QString Name;
    std::function<void(TTarvoChart&)> Build;
};

void StyleEveryFont(TTarvoChart& chart) {
    const TFontStyles styles[] = {fsBold,
                                  fsItalic,
                                  fsUnderline,
                                  fsStrikeOut,
                                  fsBold | fsItalic,
                                  fsUnderline | fsStrikeOut,
                                  fsBold | fsItalic | fsUnderline | fsStrikeOut};
    int next = 0;
    const auto style = [&](TTarvoFont& font) {
        font.Style = styles[next++ % std::size(styles)];
        font.Size = 12;
    };
    chart.Title().SetCaption(QStringLiteral("Выручка по регионам"));
    style(chart.Title().Font());
    style(chart.VertAxis().Titles().Font());
    for (TTarvoBar* bar :
         {static_cast<TTarvoBar*>(&chart.LeftBar()), static_cast<TTarvoBar*>(&chart.RightBar())}) {
        style(bar->Header().Font());
        style(bar->Footer().Font());
    }
    style(chart.Table().CellLabel().Font());
    style(chart.Table().ValueLabel().Font());
}

// A new chart grown to `count` categories of like values, so that every segment shows, with a
// few ticks on its axis.
void AddLikeCategories(TTarvoChart& chart, int count) {
    emf_test::AddCategories(chart, count);
    chart.Categories()[0].Sample1().SetValue(140);
    chart.Categories()[0].Sample2().SetValue(150);
    chart.VertAxis().SetTickStep(50.0 * count);
}

std::vector<TReaderChart> ReaderCharts() {
    return {
        {"new", [](TTarvoChart&) {}},
        {"many-long-titles",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 18);
             chart.Table().SetCellGap(1);
             for (int i = 0; i < chart.Categories().Count(); ++i)
                 chart.Categories()[i].SetTitle(
                     QStringLiteral("Категория %1 с длинным названием, которое не помещается")
                         .arg(i + 1));
         }},
        {"font-styles",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 4);
             StyleEveryFont(chart);
         }},
        {"plain",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 6);
             for (TTarvoPen* pen : {&chart.LeftBar().Frame(), &chart.RightBar().Frame(),
                                    &chart.Table().CellFrame(), &chart.Table().ValueFrame()})
                 pen->SetVisible(false);
             for (int i = 0; i < chart.Categories().Count(); ++i)
                 chart.Categories()[i].SetUseGradient(false);
         }},
        {"negative",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 3);
             chart.Categories()[1].Sample1().SetValue(-60);
         }},
        {"small-6-per-mm",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 3);
             chart.SetPointsPerMm(6);
             chart.SetWidth(150);
             chart.SetHeight(105);
             chart.LeftBar().SetWidth(30);
             chart.RightBar().SetWidth(30);
             chart.Table().SetCellWidth(30);
             chart.Table().SetValueWidth(12);
         }},
        {"a1-10-per-mm",
         [](TTarvoChart& chart) {
             AddLikeCategories(chart, 8);
             chart.SetPointsPerMm(10);
             chart.SetWidth(841);
             chart.SetHeight(594);
         }},
    };
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Runs a reader to its end and gives what it wrote on standard output; a failure is reported
// with what it wrote on standard error.
std::optional<QByteArray>
Run(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(300000);
    const bool ok =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(ok) << program.toStdString()
                    << " failed: " << process.readAllStandardError().toStdString();
    if (!ok)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// A chart's files in the folder, its size and the size in pixels it is compared at.
struct TChartFiles {
    QDir Folder;
    QString Name;
    double WidthMm = 0;
    double HeightMm = 0;
    QSize Pixels;
    QString Path(const QString& suffix) const { return Folder.filePath(Name + suffix); }
};

// A flat Draw document whose page is the chart's size, the EMF filling it as a picture.
QByteArray DrawDocument(const TChartFiles& chart) {
    const auto mm = [](double value) {
        return QString::number(value, 'f', 3) + QStringLiteral("mm");
    };
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="page"><style:page-layout-properties fo:margin-top="0mm"
   fo:margin-bottom="0mm" fo:margin-left="0mm" fo:margin-right="0mm" fo:page-width="%1"
   fo:page-height="%2"/></style:page-layout>
  <style:style style:name="picture" style:family="graphic"><style:graphic-properties
   draw:stroke="none" draw:fill="none"/></style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Default" style:page-layout-name="page"/>
 </office:master-styles>
 <office:body><office:drawing><draw:page draw:name="chart" draw:master-page-name="Default">
  <draw:frame draw:style-name="picture" svg:x="0mm" svg:y="0mm" svg:width="%1" svg:height="%2">
   <draw:image xlink:href="%3" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/>
  </draw:frame>
 </draw:page></office:drawing></office:body>
</office:document>
)")
        .arg(mm(chart.WidthMm), mm(chart.HeightMm), chart.Name + QStringLiteral(".emf"))
        .toUtf8();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The image as it shows on white paper.
QImage OnWhite(const QString& path, QSize size) {
    const QImage image(path);
    EXPECT_FALSE(image.isNull()) << "no image " << path.toStdString();
    EXPECT_EQ(image.size(), size) << path.toStdString();
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, image);
    return paper;
}

// The charts' PNG, SVG and EMF files, written into the folder.
std::vector<TChartFiles> WriteCharts(const QDir& folder) {
    std::vector<TChartFiles> charts;
    for (const TReaderChart& build : ReaderCharts()) {
        TTarvoChart chart;
        chart.Reset();
        build.Build(chart);
        const TPicture picture = Render(chart, false);
        TChartFiles files{folder, build.Name, chart.Width(), chart.Height(), {}};
        const double dotsPerMm =
            std::min(ComparedDotsPerInch / 25.4,
                     std::sqrt(MaxComparedPixels / (chart.Width() * chart.Height())));
        files.Pixels = QSize(int(std::lround(chart.Width() * dotsPerMm)),
                             int(std::lround(chart.Height() * dotsPerMm)));
        SavePicturePng(picture, files.Path(".png"), files.Pixels);
        SavePictureSvg(picture, files.Path(".svg"), chart.PointsPerMm());
        SavePictureAsEmf(picture, files.Path(".emf"), chart.Width(), chart.Height());
        SavePicturePdf(picture, files.Path(".pdf"), QSizeF(chart.Width(), chart.Height()));
        EXPECT_TRUE(WriteFile(files.Path(".fodg"), DrawDocument(files)));
        charts.push_back(files);
    }
    return charts;
}

QStringList SizeArguments(const TChartFiles& chart) {
    return {"-w", QString::number(chart.Pixels.width()), "-h",
            QString::number(chart.Pixels.height())};
}

void RasteriseOurSvg(const QString& rsvg, const TChartFiles& chart) {
    Run(rsvg, SizeArguments(chart) +
                  QStringList{"-b", "white", "-o", chart.Path(".svg.png"), chart.Path(".svg")});
}

void RasteriseWithEmf2svg(const QString& emf2svg, const QString& rsvg, const TChartFiles& chart) {
    if (!Run(emf2svg, {"-i", chart.Path(".emf"), "-o", chart.Path(".emf2svg.svg")}))
        return;
    Run(rsvg, SizeArguments(chart) + QStringList{"-b", "white", "-o", chart.Path(".emf2svg.png"),
                                                 chart.Path(".emf2svg.svg")});
}

// Inkscape and LibreOffice keep their settings in the folder, apart from the user's.
QProcessEnvironment ReaderEnvironment(const QDir& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder.filePath("home"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(name);
    return environment;
}

void RasteriseWithInkscape(const QString& inkscape, const std::vector<TChartFiles>& charts,
                           const QProcessEnvironment& environment) {
    QStringList actions;
    for (const TChartFiles& chart : charts)
        actions << "file-open:" + chart.Path(".emf")
                << "export-filename:" + chart.Path(".inkscape.png")
                << "export-width:" + QString::number(chart.Pixels.width())
                << "export-height:" + QString::number(chart.Pixels.height())
                << "export-background:white"
                << "export-background-opacity:1"
                << "export-do"
                << "file-close";
    Run(inkscape, {"--actions=" + actions.join(u';')}, environment);
}

// Poppler snaps every stroke to whole pixels, which at this resolution makes each thin frame
// line of a chart a black pixel wide where Qt and cairo draw it grey, for our own PDF as much as
// for LibreOffice's. The page is rasterised at four times the size and averaged down, which
// leaves that out of what is measured.
constexpr int PopplerSupersampling = 4;

// The PDF file rasterised by poppler at four times the chart's pixels and averaged down.
void RasteriseWithPoppler(const QString& pdftoppm, const QString& pdf, const TChartFiles& chart,
                          const QString& image) {
    const QSize large = chart.Pixels * PopplerSupersampling;
    const auto ppm = Run(pdftoppm, {"-singlefile", "-scale-to-x", QString::number(large.width()),
                                    "-scale-to-y", QString::number(large.height()), pdf});
    if (!ppm)
        return;
    EXPECT_TRUE(QImage::fromData(*ppm, "PPM")
                    .scaled(chart.Pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .save(image));
}

void RasteriseWithLibreOffice(const QString& soffice, const QString& pdftoppm,
                              const std::vector<TChartFiles>& charts, const QDir& folder,
                              const QProcessEnvironment& environment) {
    QStringList arguments{"-env:UserInstallation=file://" + folder.filePath("libreoffice"),
                          "--headless",
                          "--convert-to",
                          "pdf",
                          "--outdir",
                          folder.filePath("libreoffice-pdf")};
    for (const TChartFiles& chart : charts)
        arguments << chart.Path(".fodg");
    if (!Run(soffice, arguments, environment))
        return;
    for (const TChartFiles& chart : charts)
        RasteriseWithPoppler(pdftoppm, folder.filePath("libreoffice-pdf/" + chart.Name + ".pdf"),
                             chart, chart.Path(".libreoffice.png"));
}
} // namespace

TEST(EmfReaders, EveryReaderShowsTheChartsAsCloseToOurPngAsOurSvgDoes) {
    const QString inkscape = Tool("inkscape"), emf2svg = Tool("emf2svg-conv"),
                  rsvg = Tool("rsvg-convert"), soffice = Tool("soffice"),
                  pdftoppm = Tool("pdftoppm");
    for (const QString& tool : {inkscape, emf2svg, rsvg, soffice, pdftoppm}) {
        if (tool.isEmpty())
            GTEST_SKIP() << "a reader is missing (inkscape, emf2svg-conv, rsvg-convert, soffice, "
                            "pdftoppm)";
    }

    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const bool keep = qEnvironmentVariableIsSet("TARVO_KEEP_READER_IMAGES");
    temporary.setAutoRemove(!keep);
    const QDir folder(temporary.path());
    const std::vector<TChartFiles> charts = WriteCharts(folder);
    const QProcessEnvironment environment = ReaderEnvironment(folder);

    for (const TChartFiles& chart : charts) {
        RasteriseOurSvg(rsvg, chart);
        RasteriseWithEmf2svg(emf2svg, rsvg, chart);
    }
    RasteriseWithInkscape(inkscape, charts, environment);
    RasteriseWithLibreOffice(soffice, pdftoppm, charts, folder, environment);
    for (const TChartFiles& chart : charts)
        RasteriseWithPoppler(pdftoppm, chart.Path(".pdf"), chart, chart.Path(".poppler.png"));

    const char* readers[] = {"inkscape", "emf2svg", "libreoffice", "poppler"};
    std::printf("%-18s %8s %10s %10s %12s %10s   (%% of pixels that differ from our PNG; poppler "
                "reads our PDF)\n",
                "chart", "our SVG", readers[0], readers[1], readers[2], readers[3]);
    for (const TChartFiles& chart : charts) {
        SCOPED_TRACE(chart.Name.toStdString());
        const QImage ours = OnWhite(chart.Path(".png"), chart.Pixels);
        const double floor = DifferingPercent(ours, OnWhite(chart.Path(".svg.png"), chart.Pixels));
        std::map<std::string, double> shares;
        for (const char* reader : readers)
            shares[reader] = DifferingPercent(
                ours, OnWhite(chart.Path(QStringLiteral(".%1.png").arg(reader)), chart.Pixels));
        std::printf("%-18s %8.2f %10.2f %10.2f %12.2f %10.2f\n", qPrintable(chart.Name), floor,
                    shares["inkscape"], shares["emf2svg"], shares["libreoffice"],
                    shares["poppler"]);
        for (const auto& [reader, share] : shares)
            EXPECT_LE(share, floor + AllowedPercentOverSvg) << reader;
    }
    if (keep)
        std::printf("The images are kept in %s\n", qPrintable(folder.path()));
}
