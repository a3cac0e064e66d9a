// The SVG file of a picture: what its elements say, and what a real SVG renderer shows of it.

#include "RenderTestSupport.h"

#include "render/PictureFiles.h"
#include "render/SvgWriter.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

using namespace render_test;

namespace {
// A drawing element of the file with its attributes, its text and the clip rectangle that cuts
// it (from its own clip-path or an enclosing group's), x y width height.
struct TElement {
    QString Name;
    QHash<QString, QString> Attributes;
    QString Text;
    // The id is noted while the file is read; Clip is looked up from it by Parse at the end. Both
    // are empty for an element that nothing cuts.
    QString ClipId;
    QString Clip;
    // A missing attribute reads as an empty string, so a test that has to know an attribute is
    // absent asks Attributes.contains instead.
    QString operator[](const char* name) const { return Attributes.value(QLatin1String(name)); }
};

// What Parse collects from an SVG file for the tests to look at. Definitions are kept apart from
// the drawn elements, so a rectangle inside a clipPath does not count as a drawn one.
struct TSvgFile {
    QHash<QString, QString> Root;
    QString Title;
    std::vector<TElement> Elements;               // line, rect, text, in file order
    QHash<QString, QString> Clips;                // clipPath id → "x y width height"
    QHash<QString, std::vector<TElement>> Blends; // linearGradient id → itself, its stops
    // The pointers lead into Elements, so they are good only as long as this object lives and
    // Elements does not change.
    std::vector<const TElement*> Named(const char* name) const {
        std::vector<const TElement*> result;
        for (const TElement& e : Elements)
            if (e.Name == QLatin1String(name))
                result.push_back(&e);
        return result;
    }
};

QHash<QString, QString> AttributesOf(const QXmlStreamReader& xml) {
    QHash<QString, QString> result;
    // The qualified name keeps its prefix, which is how "xml:space" can be looked up later.
    for (const QXmlStreamAttribute& a : xml.attributes())
        result.insert(a.qualifiedName().toString(), a.value().toString());
    return result;
}

QString IdIn(const QString& url) {
    // Only a value that is wholly a reference matches: "url(#c1)" gives "c1", while a plain colour
    // such as "#00ff00" gives an empty string.
    static const QRegularExpression pattern(QStringLiteral(R"(^url\(#(.+)\)$)"));
    return pattern.match(url).captured(1);
}

// Reads the file in one pass, keeping a stack of the clip in force and the definition that is
// open. References are resolved only after the pass. Malformed XML and a reference to an unknown
// clip fail the calling test from in here, so parsing is a check in itself.
TSvgFile Parse(const QByteArray& bytes) {
    TSvgFile file;
    QXmlStreamReader xml(bytes);
    // The first, empty entry stands for the level outside the root, so back() is valid from the
    // first element on. Each start tag pushes one entry and its end tag pops it; a branch that
    // breaks this pairing gives later elements the wrong clip.
    std::vector<QString> clips{QString()}; // the clip-path id in force at each level
    QString clipPath;
    QString blend;
    TElement* text = nullptr;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            auto attributes = AttributesOf(xml);
            // An element takes over the clip of the one around it unless it names its own. The
            // inner one replaces the outer one here; the two are not intersected.
            QString clip = clips.back();
            if (attributes.contains(QStringLiteral("clip-path")))
                clip = IdIn(attributes.value(QStringLiteral("clip-path")));
            clips.push_back(clip);
            if (name == u"svg") {
                file.Root = attributes;
            } else if (name == u"title") {
                // readElementText also consumes the end tag, so the loop never sees an EndElement
                // for the title and its stack entry has to be popped here.
                file.Title = xml.readElementText();
                clips.pop_back();
            } else if (name == u"clipPath") {
                clipPath = attributes.value(QStringLiteral("id"));
            } else if (name == u"linearGradient") {
                blend = attributes.value(QStringLiteral("id"));
                // The gradient itself becomes entry 0 of its list and its stops follow from entry
                // 1, which is how the gradient test indexes them.
                file.Blends[blend].push_back({name, attributes, {}, {}, {}});
            } else if (name == u"stop") {
                file.Blends[blend].push_back({name, attributes, {}, {}, {}});
            } else if (name == u"rect" && !clipPath.isEmpty()) {
                // The clipPath id is set only between the start and end tags of such an element,
                // so this rectangle is a clip and not a drawing. The branch has to come before the
                // one that collects drawn rectangles.
                file.Clips.insert(clipPath, QStringList{attributes["x"], attributes["y"],
                                                        attributes["width"], attributes["height"]}
                                                .join(u' '));
            } else if (name == u"line" || name == u"rect" || name == u"text") {
                // The clip's rectangle is left empty for now. The pointer taken to a text just
                // below stays valid because its end tag clears it before another element is added
                // and the vector can grow.
                file.Elements.push_back({name, attributes, {}, clip, {}});
                if (name == u"text")
                    text = &file.Elements.back();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // The reader may hand over one text in several pieces, so they are appended. Line
            // breaks between elements arrive here too and are dropped, as no text is open then.
            if (text)
                text->Text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            clips.pop_back();
            if (xml.name() == u"clipPath")
                clipPath.clear();
            text = nullptr;
            break;
        default:
            break;
        }
    }
    // The loop also ends at the first error, so without this check a broken file would look like a
    // short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (TElement& e : file.Elements)
        if (!e.ClipId.isEmpty()) {
            // This waits for the end of the file so that a clip may be defined before or after the
            // elements that use it.
            EXPECT_TRUE(file.Clips.contains(e.ClipId)) << e.ClipId.toStdString();
            e.Clip = file.Clips.value(e.ClipId);
        }
    return file;
}

// At 8 points to the millimetre the default picture of 800 by 400 is a page of 100 by 50 mm.
QByteArray Svg(const TPicture& picture) { return PictureSvgBytes(picture, 8); }

// The x positions a text of simple characters has from our layout, as the file writes them.
QString Positions(const TTextRecord& r) {
    QStringList xs;
    double x = r.Origin.X;
    for (float advance : r.Advances) {
        // Only the written number is rounded; the running sum keeps its full precision, so
        // rounding errors do not add up along the text. Two decimals are always printed first, so
        // that stripping zeros cannot touch the integer part: 160.00 becomes 160 and 162.50
        // becomes 162.5.
        xs << QString::number(std::round(x * 100) / 100, 'f', 2)
                  .remove(QRegularExpression(QStringLiteral(R"(\.?0+$)")));
        x += advance;
    }
    return xs.join(u' ');
}

TTextRecord Text(QString text, TRect clip, TPoint origin, float advance = 10.25f) {
    TTextRecord r;
    r.Clip = clip;
    r.Origin = origin;
    r.Text = std::move(text);
    r.Font = {QStringLiteral("Arial"), 40, 0, 1, 0};
    // One advance for each UTF-16 unit, all alike, so the positions are easy to work out: from 100
    // they run 100, 110.25, 120.5. Tests that need others replace them.
    r.Advances.assign(size_t(r.Text.size()), advance);
    return r;
}

// What rsvg-convert draws of the SVG at the size, on white; nothing when the tool is missing.
std::optional<QImage> RenderedByRsvg(const QByteArray& svg, QSize size) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // A missing tool gives no image, so the caller can skip. A tool that is there but fails is a
    // test failure, reported by the checks further down.
    if (tool.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.svg"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    QFile file(in);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
    file.close();
    QProcess process;
    // The white background matters: a PNG is otherwise transparent where nothing is drawn, and the
    // comparisons with white would fail.
    process.start(tool, {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                         QString::number(size.height()), QStringLiteral("-b"),
                         QStringLiteral("white"), QStringLiteral("-o"), out, in});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QImage image(out);
    EXPECT_EQ(image.size(), size);
    return image;
}

// This is a macro because GTEST_SKIP returns from the function it stands in, which has to be the
// test itself. It also declares the image in the caller's scope, so it cannot be the single
// statement of an if.
#define RENDER_OR_SKIP(image, svg, size)                                                           \
    const std::optional<QImage> image = RenderedByRsvg(svg, size);                                 \
    if (!image)                                                                                    \
    GTEST_SKIP() << "rsvg-convert is not installed (scripts/setup installs librsvg2-bin)"

// The sum of the differences in red, green and blue, from 0 for equal colours to 765 between black
// and white. Alpha is not compared.
int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

const QColor Yellow(255, 255, 0);
} // namespace

TEST(SvgWriter, ThePageIsTheChartInMillimetres) {
    // The size is in millimetres: 7140 / 24 = 297.5, while 5041 / 24 = 210.04 is written as 210.
    // The pixel box has 96 pixels to the inch and starts from the exact size, so 5041 gives 793.86
    // and not 793.7. Each scale is the written box divided by the picture's side, as in 1122.52 /
    // 7128 = 0.157480359. In the last case 300000 mm is held to 5080, which is 19200 pixels, and a
    // width of 0 counts as 1.
    const struct {
        int32_t Width, Height;
        int PointsPerMm;
        const char* Size;
        const char* ViewBox;
        // In pixels: the view box, and the scale of the picture into it.
        const char* PixelViewBox;
        const char* Scale;
    } cases[] = {
        {7128, 5040, 24, R"(width="297mm" height="210mm")", "0 0 7128 5040", "0 0 1122.52 793.7",
         "scale(0.157480359 0.157480159)"},
        {7140, 5041, 24, R"(width="297.5mm" height="210mm")", "0 0 7140 5041", "0 0 1124.41 793.86",
         "scale(0.157480392 0.157480659)"},
        // Held between a millimetre and the largest page readers take.
        {0, 300000, 1, R"(width="1mm" height="5080mm")", "0 0 1 300000", "0 0 3.78 19200",
         "scale(3.78 0.064)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ViewBox);
        const TPicture picture = Picture({}, c.Width, c.Height);
        const QByteArray bytes = PictureSvgBytes(picture, c.PointsPerMm);
        EXPECT_TRUE(bytes.contains(c.Size)) << bytes.left(300).data();
        const TSvgFile svg = Parse(bytes);
        EXPECT_EQ(svg.Root.value("viewBox"), QLatin1String(c.ViewBox));
        EXPECT_EQ(svg.Title, QStringLiteral("TarvoCharts"));
        // In drawing points the view box alone does the scaling, so no group around the picture is
        // needed.
        EXPECT_FALSE(bytes.contains("<g transform"));

        const QByteArray pixels = PictureSvgBytes(picture, c.PointsPerMm, TSvgUnit::CssPixel);
        EXPECT_TRUE(pixels.contains(c.Size)) << pixels.left(300).data();
        EXPECT_EQ(Parse(pixels).Root.value("viewBox"), QLatin1String(c.PixelViewBox));
        EXPECT_TRUE(pixels.contains(QByteArray("<g transform=\"") + c.Scale + "\">\n"))
            << pixels.left(400).data();
    }
}

TEST(SvgWriter, InPixelsThePictureIsDrawnAsInDrawingPoints) {
    TNewChart chart;
    const TPicture& picture = chart.Render(false);
    // Both files show the same picture at the same size, so any difference comes from the unit the
    // SVG is written in.
    RENDER_OR_SKIP(points, PictureSvgBytes(picture, 24), QSize(891, 630));
    RENDER_OR_SKIP(pixels, PictureSvgBytes(picture, 24, TSvgUnit::CssPixel), QSize(891, 630));
    int differing = 0;
    for (int y = 0; y < points->height(); ++y)
        for (int x = 0; x < points->width(); ++x)
            differing += Distance(points->pixelColor(x, y), pixels->pixelColor(x, y)) > 24;
    // The scale and the view box are rounded, so edges may blend a little differently. Of 891 *
    // 630 = 561330 pixels fewer than 561 may differ by more than 24.
    EXPECT_LT(differing, points->width() * points->height() / 1000);
    // This pixel lies inside a filled area, away from the edges, so here no difference is allowed.
    EXPECT_EQ(Distance(pixels->pixelColor(62, 500), points->pixelColor(62, 500)), 0);
}

TEST(SvgWriter, ShapesKeepTheirColoursAndPens) {
    const TSvgFile svg = Parse(Svg(Picture({
        TLineRecord{{10, 20}, {300, 20}, {0x336699, 7}},
        TLineRecord{{10, 40}, {300, 40}, {clBlack, 0}},
        TRectRecord{{10, 50, 110, 90}, std::nullopt, 0x00FF00},
        TRectRecord{{20, 60, 120, 100}, TPicturePen{0x0000FF, 3}, std::nullopt},
        // A system colour is drawn as its low three bytes, as the preview draws it.
        TFillRecord{{0, 100, 800, 150}, TColor(0x80123456)},
        // A rectangle without height is the line its outline has become.
        TRectRecord{{480, 200, 640, 200}, TPicturePen{clBlack, 10}, 0xFFFFFF},
        // Wholly outside the page: not written.
        TRectRecord{{0, -900000, 800, -899000}, TPicturePen{clBlack, 10}, 0xFFFFFF},
    })));
    EXPECT_EQ(svg.Root.value("stroke-linecap"), u"round");
    EXPECT_EQ(svg.Root.value("stroke-linejoin"), u"round");
    const auto lines = svg.Named("line");
    const auto rects = svg.Named("rect");
    // Seven records give three lines and three rectangles: the rectangle without height has become
    // a line, and the one outside the page is gone.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(rects.size(), 3u);
    // A colour has red in its lowest byte, while SVG writes red first, so 0x336699 becomes
    // #996633. In the same way the low three bytes of 0x80123456 become #563412.
    EXPECT_EQ((*lines[0])["stroke"], u"#996633");
    EXPECT_EQ((*lines[0])["stroke-width"], u"7");
    EXPECT_EQ((*lines[0])["x2"], u"300");
    // The thinnest line at any zoom.
    EXPECT_EQ((*lines[1])["stroke-width"], u"1");
    EXPECT_EQ((*lines[1])["vector-effect"], u"non-scaling-stroke");
    EXPECT_EQ((*rects[0])["fill"], u"#00ff00");
    EXPECT_FALSE(rects[0]->Attributes.contains("stroke"));
    // The record holds left, top, right and bottom, SVG a corner and a size: 110 - 10 = 100 wide
    // and 90 - 50 = 40 high.
    EXPECT_EQ((*rects[0])["width"], u"100");
    EXPECT_EQ((*rects[0])["height"], u"40");
    // This has to be written out, because SVG fills a shape with black when no fill is given.
    EXPECT_EQ((*rects[1])["fill"], u"none");
    EXPECT_EQ((*rects[1])["stroke"], u"#ff0000");
    EXPECT_EQ((*rects[1])["stroke-width"], u"3");
    EXPECT_EQ((*rects[2])["fill"], u"#563412");
    EXPECT_EQ((*lines[2])["x1"], u"480");
    EXPECT_EQ((*lines[2])["x2"], u"640");
    EXPECT_EQ((*lines[2])["stroke-width"], u"10");
}

TEST(SvgWriter, GradientsSpanTheirRectangleAndAreShared) {
    const TSvgFile svg = Parse(Svg(Picture({
        TGradientRecord{{480, 100, 640, 200}, clYellow, clOrange, false},
        TGradientRecord{{480, 250, 640, 300}, clYellow, clOrange, false},
        TGradientRecord{{100, 50, 200, 350}, 0x0000FF, 0xFF0000, true},
    })));
    // Three records need only two gradients. The first two have the same colours and the same span
    // from 480 to 640; they differ only in height, which a gradient running across does not depend
    // on.
    ASSERT_EQ(svg.Blends.size(), 2);
    const auto rects = svg.Named("rect");
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ((*rects[0])["fill"], (*rects[1])["fill"]);
    const auto& across = svg.Blends.value(IdIn((*rects[0])["fill"]));
    const auto& down = svg.Blends.value(IdIn((*rects[2])["fill"]));
    // The gradient and its two stops; the entries are indexed below, so their number is checked
    // first.
    ASSERT_EQ(across.size(), 3u);
    ASSERT_EQ(down.size(), 3u);
    // The ends are positions on the page and not shares of the filled shape. That is why a
    // gradient can be shared only by rectangles that span the same positions.
    EXPECT_EQ(across[0]["gradientUnits"], u"userSpaceOnUse");
    EXPECT_EQ(across[0]["x1"], u"480");
    EXPECT_EQ(across[0]["x2"], u"640");
    // With equal heights at both ends the colour changes only from left to right; the one running
    // down has equal x values instead.
    EXPECT_EQ(across[0]["y1"], across[0]["y2"]);
    EXPECT_EQ(across[1]["offset"], u"0");
    EXPECT_EQ(across[1]["stop-color"], u"#ffff00");
    EXPECT_EQ(across[2]["offset"], u"1");
    EXPECT_EQ(across[2]["stop-color"], u"#ffaa00");
    EXPECT_EQ(down[0]["y1"], u"50");
    EXPECT_EQ(down[0]["y2"], u"350");
    EXPECT_EQ(down[0]["x1"], down[0]["x2"]);
    EXPECT_EQ(down[1]["stop-color"], u"#ff0000");
    EXPECT_EQ(down[2]["stop-color"], u"#0000ff");
}

TEST(SvgWriter, TextsAreCutToTheirClipOnlyWhereTheyCanOverflowIt) {
    // The font size is 40. The first text has room all around it. The three in the band from 200
    // to 230 have only 30 points of height. The wide one has nine characters of 10.25, so it runs
    // from 600 to 692.25, past its clip's edge at 650.
    TTextRecord fits = Text(QStringLiteral("Fits"), {0, 0, 800, 200}, {100, 100});
    TTextRecord tall = Text(QStringLiteral("Tall"), {0, 200, 400, 230}, {10, 225});
    TTextRecord second = Text(QStringLiteral("Too"), {0, 200, 400, 230}, {200, 225});
    TTextRecord wide = Text(QStringLiteral("Wide text"), {600, 300, 650, 400}, {600, 360});
    TTextRecord again = Text(QStringLiteral("Tall again"), {0, 200, 400, 230}, {10, 228});
    fits.Font.Style = fsBold | fsItalic;
    tall.Font.Style = fsUnderline | fsStrikeOut;
    tall.Color = 0x336699;
    const TSvgFile svg = Parse(Svg(Picture({fits, tall, second, wide, again})));
    const auto texts = svg.Named("text");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_TRUE(texts[0]->Clip.isEmpty());
    // The clip's corners 0, 200 and 400, 230 are written as a corner and a size, so the last
    // number is 230 - 200 = 30.
    EXPECT_EQ(texts[1]->Clip, u"0 200 400 30");
    EXPECT_EQ(texts[2]->Clip, u"0 200 400 30");
    EXPECT_EQ(texts[3]->Clip, u"600 300 50 100");
    // Texts with the same clip share one clip path, next to each other or not.
    EXPECT_EQ(texts[1]->ClipId, texts[2]->ClipId);
    EXPECT_EQ(texts[4]->ClipId, texts[1]->ClipId);
    // Four texts are cut, but only two different rectangles cut them.
    EXPECT_EQ(svg.Clips.size(), 2);

    EXPECT_EQ((*texts[0])["font-weight"], u"bold");
    EXPECT_EQ((*texts[0])["font-style"], u"italic");
    // A style the font does not have leaves no attribute behind, rather than one with a neutral
    // value.
    EXPECT_FALSE(texts[0]->Attributes.contains("text-decoration"));
    EXPECT_EQ((*texts[0])["fill"], u"#000000");
    EXPECT_EQ((*texts[1])["text-decoration"], u"underline line-through");
    EXPECT_FALSE(texts[1]->Attributes.contains("font-weight"));
    EXPECT_EQ((*texts[1])["fill"], u"#996633");
    for (const TElement* t : texts) {
        EXPECT_EQ((*t)["font-family"], u"Arial");
        EXPECT_EQ((*t)["font-size"], u"40");
        EXPECT_EQ((*t)["xml:space"], u"preserve");
    }
}

TEST(SvgWriter, CharactersStandWhereOurLayoutPutThem) {
    TTextRecord latin = Text(QStringLiteral("Wide  text"), {0, 0, 800, 400}, {100, 100}, 0);
    // Ten advances for the ten characters, both spaces included. They have more decimals than the
    // file keeps, and one is so small that two characters end up at the same written position,
    // 204.62. The last advance moves nothing, as only the starts of characters are written.
    const float advances[] = {37.78f, 22.22f, 11.11f, 0.5f, 23.006f, 10, 1e-3f, 19.99f, 17, 4};
    latin.Advances.assign(std::begin(advances), std::end(advances));
    TTextRecord cyrillic = Text(QStringLiteral("Ёлка"), {0, 0, 800, 400}, {100, 200}, 31.25f);
    // Combining marks and scripts that need shaping are left to the viewer, from the origin.
    TTextRecord marked = Text(QStringLiteral("e\u0301te"), {0, 0, 800, 400}, {100, 300});
    TTextRecord arabic = Text(QStringLiteral("مرحبا"), {0, 0, 800, 400}, {300, 300});
    TTextRecord unmeasured = Text(QStringLiteral("abc"), {0, 0, 800, 400}, {500, 300});
    // Two advances are left for three characters, so the layout does not match the text, and the
    // file must give the origin alone.
    unmeasured.Advances.pop_back();
    const TSvgFile svg = Parse(Svg(Picture({latin, cyrillic, marked, arabic, unmeasured})));
    const auto texts = svg.Named("text");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ((*texts[0])["x"], Positions(latin));
    // The same positions written out by hand, so that an error shared by the writer and the
    // Positions helper would still show.
    EXPECT_EQ((*texts[0])["x"], u"100 137.78 160 171.11 171.61 194.62 204.62 204.62 224.61 241.61");
    EXPECT_EQ(texts[0]->Text, latin.Text);
    EXPECT_EQ((*texts[1])["x"], u"100 131.25 162.5 193.75");
    EXPECT_EQ(texts[1]->Text, cyrillic.Text);
    // A single x leaves the placing of the following characters to the viewer, which can then join
    // the accent to its letter.
    EXPECT_EQ((*texts[2])["x"], u"100");
    EXPECT_EQ(texts[2]->Text, marked.Text);
    EXPECT_EQ((*texts[3])["x"], u"300");
    EXPECT_EQ(texts[3]->Text, arabic.Text);
    EXPECT_EQ((*texts[4])["x"], u"500");
    EXPECT_EQ((*texts[1])["y"], u"200");
}

TEST(SvgWriter, AnyTextAndFontNameMakeAWellFormedFile) {
    // Markup, quotes, control characters, a lone surrogate and non-characters, as a chart
    // file may hold them; a character beyond the BMP survives.
    const QString hostile = QStringLiteral("a<b>&\"c'") + QChar(0x01) + QChar(0x1B) +
                            QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + QChar(u'd') +
                            QChar(0xDC00) + QString::fromUcs4(U"\U0001F600") +
                            QStringLiteral("\tе");
    // The first nine characters are eight printable ones and a control character. Another control
    // character and a "z" follow, so the text has eleven characters, of which nine can be written.
    TTextRecord simple =
        Text(hostile.left(9) + QChar(0x01) + QChar(u'z'), {0, 0, 800, 400}, {10, 100});
    TTextRecord other = Text(hostile, {0, 0, 800, 400}, {10, 200});
    other.Font.Name = QStringLiteral("Evil\" <Font>, 'x' & \\y") + QChar(0x02);
    const QByteArray bytes = Svg(Picture({simple, other}));
    // Parse fails the test if the bytes are not well-formed XML, which is the main point here; the
    // checks below then look at what survived.
    const TSvgFile svg = Parse(bytes);
    const auto texts = svg.Named("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("a<b>&\"c'z"));
    // The dropped character takes its place in the layout with it.
    EXPECT_EQ((*texts[0])["x"].split(u' ').size(), 9);
    // The "z" keeps its place as the eleventh character: 10 + 10 * 10.25 = 112.5. Were the dropped
    // ones taken out before the layout, it would stand at 92.
    EXPECT_EQ((*texts[0])["x"].split(u' ').last(), u"112.5");
    // The two lone surrogates are dropped with the control and non-characters, while the proper
    // surrogate pair and the tab stay.
    EXPECT_EQ(texts[1]->Text, QStringLiteral("a<b>&\"c'd") + QString::fromUcs4(U"\U0001F600") +
                                  QStringLiteral("\tе"));
    // The name is quoted as a CSS string, with a backslash before each apostrophe and backslash.
    // The double quote, "<" and "&" need only XML escaping, which the reader has already undone.
    EXPECT_EQ((*texts[1])["font-family"], QStringLiteral("'Evil\" <Font>, \\'x\\' & \\\\y'"));
}

TEST(SvgWriter, NumbersAreIntegersOrHaveAtMostTwoDecimals) {
    TNewChart chart;
    chart.Chart.Title().SetCaption(QStringLiteral("Заголовок, long enough to have fractions"));
    const QByteArray bytes = PictureSvgBytes(chart.Render(false), 24);
    // An optional minus, digits and at most two decimals. This also rules out exponents such as
    // 1e-05, "nan" and a trailing point.
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d\d?)?$)"));
    int fractions = 0;
    // The loop refers to a member of the temporary that Parse returns, which keeps the whole
    // temporary alive until the loop ends.
    for (const TElement& e : Parse(bytes).Elements)
        for (const char* name : {"x", "y", "x1", "y1", "x2", "y2", "width", "height"})
            for (const QString& value : e[name].split(u' ', Qt::SkipEmptyParts)) {
                EXPECT_TRUE(number.match(value).hasMatch())
                    << name << "=\"" << value.toStdString() << "\"";
                // A text's x is a list with one position for each character, hence the splitting.
                // An attribute the element lacks gives an empty list and is passed over.
                fractions += value.contains(u'.');
            }
    // Without enough fractions the pattern would have been tried on little but integers, and the
    // test would prove nothing about rounding.
    EXPECT_GT(fractions, 10);
}

TEST(SvgWriter, TheNewChartIsDrawnByAnSvgRenderer) {
    TNewChart chart;
    QTemporaryDir dir;
    // This test goes through the saved file, where the extension picks the format, and not through
    // the bytes as the others do.
    SavePictureFile(chart.Render(false), dir.filePath(QStringLiteral("chart.svg")), 24);
    QFile file(dir.filePath(QStringLiteral("chart.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains(R"(width="297mm" height="210mm")")) << svg.left(400).data();
    EXPECT_TRUE(svg.contains(R"(viewBox="0 0 7128 5040")"));
    RENDER_OR_SKIP(image, svg, QSize(891, 630));
    // A pixel covers 7128 / 891 = 8 drawing points, so this one is near point 496, 4000, inside a
    // yellow area. The tolerance allows for small differences in how a renderer draws it.
    EXPECT_LE(Distance(image->pixelColor(62, 500), Yellow), 40)
        << image->pixelColor(62, 500).name().toStdString();
    EXPECT_EQ(image->pixelColor(460, 200), QColor(Qt::white));
    // Black axis along the plot's bottom edge.
    EXPECT_LT(image->pixelColor(460, 600).lightness(), 128);
}

TEST(SvgWriter, AnSvgRendererCutsOverflowingTextToItsRectangle) {
    // A title font taller than its band: the descenders would reach into the plot area.
    TNewChart chart;
    // All of these letters but the space have descenders, the parts that would cross the lower
    // edge of the band.
    chart.Chart.Title().SetCaption(QStringLiteral("gjpqy ").repeated(8));
    TTarvoFont font = chart.Chart.Title().Font();
    font.Size = 40;
    chart.Chart.Title().SetFont(font);
    const TPicture& picture = chart.Render(true);
    // The title alone, as the plot area painted after it would hide what crosses the band.
    std::vector<TPictureRecord> title;
    for (const TTextRecord& r : RecordsOf<TTextRecord>(picture))
        if (r.Text.contains(QStringLiteral("gjpqy")))
            title.push_back(r);
    // With no title records the page would be blank, and a failure to find the title would show
    // only as a puzzling pixel count.
    ASSERT_FALSE(title.empty());
    // The new picture keeps the size of the whole page, so the title stands at the same pixels as
    // in the full chart.
    RENDER_OR_SKIP(
        image, PictureSvgBytes(Picture(std::move(title), picture.Width(), picture.Height()), 24),
        QSize(891, 630));
    // The band ends at pixel 30; the letters show above it and nothing of them below.
    int above = 0;
    int below = 0;
    for (int x = 200; x < 700; ++x) {
        // Dark pixels along one row inside the band. The check that there are more than 20 shows
        // the title was drawn at all; without it an empty image would pass as perfectly cut.
        above += image->pixelColor(x, 25).lightness() < 128;
        // The rows start two pixels below the edge, so the blending at the edge itself does not
        // count.
        for (int y = 32; y < 40; ++y)
            below += image->pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_GT(above, 20);
    EXPECT_EQ(below, 0);
}

TEST(SvgWriter, TheThinnestLineStaysAPixelWideWhenShrunk) {
    // Drawn at a tenth of its size, a line of width 0 is still a full pixel; one of width 1
    // fades to a tenth of one. (rsvg-convert 2.54 draws every stroke scaled, so Qt's renderer
    // is the viewer here.)
    const TPicture picture = Picture({TLineRecord{{0, 105}, {800, 105}, {clBlack, 0}},
                                      TLineRecord{{0, 305}, {800, 305}, {clBlack, 1}}});
    // Svg gives the page a view box of 800 by 400, which the renderer fits to the painter's whole
    // image of 80 by 40, a tenth in each direction.
    QSvgRenderer renderer(Svg(picture));
    ASSERT_TRUE(renderer.isValid());
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting has to be finished before the image's pixels are read.
    painter.end();
    // The lines stand at 105 and 305 so that they fall on 10.5 and 30.5, the middle of pixel rows
    // 10 and 30, and are not spread over two rows. The first covers its row fully and is nearly
    // black; the second covers a tenth of it and stays close to white.
    EXPECT_LT(image.pixelColor(40, 10).lightness(), 100);
    EXPECT_GT(image.pixelColor(40, 30).lightness(), 200);
}
