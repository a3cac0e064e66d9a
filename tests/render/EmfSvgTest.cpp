/*
 * Renders charts of two sizes, saves each as a metafile, has the external converter emf2svg-conv
 * turn it into SVG and looks for the picture's records in the result. The SVG is boiled down to
 * rectangles and texts found by position, and the picture's text, fill and gradient records are
 * then looked up one by one. The comparison goes one way: whatever else the SVG holds is ignored.
 * Without the converter on the search path the test is skipped.
 */
#include "render/EmfWriter.h"

#include "render/EmfTestCharts.h"
#include "render/Render.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>

// emf2svg is a reader written by others: what it makes of our files is what a user of it sees.
namespace {
struct TSvgRect {
    double X, Y, Width, Height;
    QString Fill;
};

struct TSvg {
    std::vector<TSvgRect> Rects;
    QMultiHash<QString, QString> Texts; // "x,y" → text
};

// Red is the lowest byte of a colour, so the bytes are written from low to high: 0x3060C0 becomes
// #C06030. The top byte is dropped, and upper case matches the fills, which are stored in upper
// case too.
QString Hex(TColor color) {
    const auto v = static_cast<uint32_t>(color);
    return QStringLiteral("#%1%2%3")
        .arg(v & 0xFF, 2, 16, QChar('0'))
        .arg((v >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((v >> 16) & 0xFF, 2, 16, QChar('0'))
        .toUpper();
}

// Both the SVG's attributes and the picture's integers become keys here, so that "110.00" read
// from the file and 110 from a record give the same key.
QString At(double x, double y) { return QStringLiteral("%1,%2").arg(x).arg(y); }

// The SVG emf2svg-conv makes of the picture's metafile; nothing when the tool is missing.
std::optional<TSvg> ConvertedBy_emf2svg(const TPicture& picture, double widthMm, double heightMm) {
    const QString tool = QStandardPaths::findExecutable("emf2svg-conv");
    if (tool.isEmpty())
        return std::nullopt;
    // Declared before the file below, so the file is closed before the directory and its contents
    // are removed.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString emf = dir.filePath("chart.emf"), svg = dir.filePath("chart.svg");
    SavePictureAsEmf(picture, emf, widthMm, heightMm);
    QProcess process;
    process.start(tool, {"-i", emf, "-o", svg});
    // Failed expectations don't end the function: it returns a value, and the ASSERT macros need a
    // void one.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile file(svg);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));

    TSvg result;
    QXmlStreamReader xml(&file);
    // The loop ends at the end of the document or at a parse error; hasError() below tells the two
    // apart.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        // A missing attribute reads as 0.
        const auto number = [&](const char* name) { return a.value(name).toDouble(); };
        if (xml.name() == u"rect") {
            result.Rects.push_back({number("x"), number("y"), number("width"), number("height"),
                                    a.value("fill").toString().toUpper()});
        } else if (xml.name() == u"text") {
            const QString at = At(number("x"), number("y"));
            // This moves the reader on to the closing tag. A child element inside the text would
            // be a parse error.
            result.Texts.insert(at, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return result;
}

// Empty and inverted rectangles have nothing to show, so the checks below pass over records that
// have them.
bool HasArea(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

// Channel 0 is red: for #C06030, channel 1 is the digits 60, that is 96.
int Channel(const QString& hex, int i) { return hex.mid(1 + 2 * i, 2).toInt(nullptr, 16); }

// Whether the colour lies between the two, nearer the first, channel by channel.
bool NearerFirst(const QString& hex, TColor first, TColor second) {
    // Anything but # and six digits fails, an absent fill included, since that is an empty string.
    if (hex.size() != 7)
        return false;
    for (int i = 0; i < 3; ++i) {
        // From 255 to 170, a value of 254 passes: 1 * 2 <= 85 and 84 <= 85. The second test turns
        // down values beyond the first colour: from 100 to 120, 95 is near enough to 100 but 25
        // away from 120. Where both colours agree, the channel must match exactly.
        const int c = Channel(hex, i), a = Channel(Hex(first), i), b = Channel(Hex(second), i);
        if (std::abs(c - a) * 2 > std::abs(b - a) || std::abs(c - b) > std::abs(b - a))
            return false;
    }
    return true;
}

void ExpectSvgShows(const TPicture& picture, const TSvg& svg) {
    // Rectangles by corner, to find each one quickly.
    QMultiHash<QString, const TSvgRect*> rects;
    // The table points into svg.Rects, which must stay unchanged while it is used.
    for (const TSvgRect& rect : svg.Rects)
        rects.insert(At(rect.X, rect.Y), &rect);
    const auto rectAt = [&](double x, double y, auto accept) {
        // Several rectangles may share a corner. Equal keys lie next to each other in the hash, so
        // the walk stops at the first other key.
        for (auto it = rects.constFind(At(x, y)); it != rects.cend() && it.key() == At(x, y); ++it)
            if (accept(**it))
                return true;
        return false;
    };

    int texts = 0, fills = 0, gradients = 0;
    for (const TPictureRecord& record : picture.Records()) {
        if (const auto* t = std::get_if<TTextRecord>(&record)) {
            if (t->Text.isEmpty() || !HasArea(t->Clip))
                continue;
            ++texts;
            // Different texts may start at one point, so all those found there are searched.
            EXPECT_TRUE(svg.Texts.values(At(t->Origin.X, t->Origin.Y)).contains(t->Text))
                << t->Text.toStdString() << " at " << t->Origin.X << "," << t->Origin.Y;
        } else if (const auto* f = std::get_if<TFillRecord>(&record)) {
            if (!HasArea(f->Rect))
                continue;
            ++fills;
            EXPECT_TRUE(rectAt(f->Rect.Left, f->Rect.Top,
                               [&](const TSvgRect& r) {
                                   return r.Width == f->Rect.Width() &&
                                          r.Height == f->Rect.Height() && r.Fill == Hex(f->Color);
                               }))
                << "fill at " << f->Rect.Left << "," << f->Rect.Top;
        } else if (const auto* g = std::get_if<TGradientRecord>(&record)) {
            if (!HasArea(g->Rect))
                continue;
            ++gradients;
            // Drawn as bands: the first starts at the top left corner, near the first colour.
            EXPECT_TRUE(rectAt(g->Rect.Left, g->Rect.Top,
                               [&](const TSvgRect& r) {
                                   // A band is only part of the gradient along the blend, so just
                                   // the side across it is compared.
                                   return NearerFirst(r.Fill, g->Color1, g->Color2) &&
                                          (g->Vertical ? r.Width == g->Rect.Width()
                                                       : r.Height == g->Rect.Height());
                               }))
                << "gradient at " << g->Rect.Left << "," << g->Rect.Top;
        }
    }
    // Without these a picture with no such records would pass unchecked.
    EXPECT_GT(texts, 0);
    EXPECT_GT(fills, 0);
    EXPECT_GT(gradients, 0);
}
} // namespace

TEST(EmfSvg, Emf2svgShowsTheTextsRectanglesAndGradientsOfCharts) {
    for (const int categories : {1, 1000}) {
        SCOPED_TRACE(categories);
        TTarvoChart chart;
        chart.Reset();
        emf_test::AddCategories(chart, categories);
        const TPicture picture = Render(chart, false);
        const auto svg = ConvertedBy_emf2svg(picture, chart.Width(), chart.Height());
        // The skip leaves the whole test, so the larger chart isn't tried either.
        if (!svg)
            GTEST_SKIP() << "emf2svg-conv is not installed";
        ExpectSvgShows(picture, *svg);
    }
}
