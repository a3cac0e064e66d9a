/*
 * Checks the application's SVG resources in two ways, both starting from the same list of resource
 * paths. The parameterized test takes one path at a time, scans the SVG source for parts the
 * images may not use, then renders it at 16 by 16 pixels while Qt's warnings are collected, and
 * counts the visible pixels. The second test renders the pictures again and compares them pair by
 * pair. The resources must be initialized before a path is opened, so both tests see to that
 * themselves.
 */
#include "ui/main/ImageResources.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The resource names the editor and the dialogs load.
std::vector<std::string> ImagePaths() {
    // Only builds names, because the list is needed when the parameterized tests are registered,
    // before the suite's setup has initialized the resources.
    std::vector<std::string> paths;
    // The number is padded to two digits, so 3 gives ":/images/tools/03.svg"; the align images
    // below use a single digit without padding.
    for (int i = 0; i < 19; ++i)
        paths.push_back(
            QStringLiteral(":/images/tools/%1.svg").arg(i, 2, 10, QLatin1Char('0')).toStdString());
    for (int i = 0; i < 8; ++i)
        paths.push_back(
            QStringLiteral(":/images/states/%1.svg").arg(i, 2, 10, QLatin1Char('0')).toStdString());
    for (int i = 0; i < 9; ++i)
        paths.push_back(QStringLiteral(":/images/align/%1.svg").arg(i).toStdString());
    paths.push_back(":/images/font.svg");
    paths.push_back(":/images/tarvocharts.svg");
    return paths;
}

// The two grid state images that stand for "no picture".
bool IsEmptyImage(const std::string& path) {
    return path == ":/images/states/06.svg" || path == ":/images/states/07.svg";
}

QImage Render16(QSvgRenderer& renderer) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the pixel count and the
    // comparisons would depend on leftover memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Counts pixels with an alpha above zero, so half-transparent edge pixels count as well as solid
// ones.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Collects what Qt reports while an image is parsed, so a file QtSvg only half understands fails.
class TWarningCatcher {
public:
    // The list is shared by all catchers, so it is emptied here to keep messages of an earlier
    // image out of this one's result.
    TWarningCatcher() : FPrevious(qInstallMessageHandler(&TWarningCatcher::Handle)) {
        Messages().clear();
    }
    ~TWarningCatcher() { qInstallMessageHandler(FPrevious); }
    TWarningCatcher(const TWarningCatcher&) = delete;
    TWarningCatcher& operator=(const TWarningCatcher&) = delete;
    // Static because Qt's message handler is a plain function without an object to store into.
    static QStringList& Messages() {
        static QStringList messages;
        return messages;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages() << message;
    }
    QtMessageHandler FPrevious;
};

// QtSvg renders some things (text, filters, styles) differently from other viewers or not at
// all; the images keep to plain shapes so every renderer shows the same picture.
QStringList UnsupportedParts(const QByteArray& source) {
    static const QSet<QString> elements = {"svg",     "g",       "defs",           "rect",
                                           "circle",  "ellipse", "line",           "polyline",
                                           "polygon", "path",    "linearGradient", "stop"};
    // Elements are checked against a list of what is allowed, attributes against a list of what is
    // forbidden.
    static const QSet<QString> attributes = {"filter", "mask", "clip-path", "class", "style"};
    QStringList found;
    QXmlStreamReader reader(source);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!elements.contains(reader.name().toString()))
            found << reader.name().toString();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            if (attributes.contains(attribute.name().toString()))
                found << attribute.name().toString();
    }
    // The loop also ends on malformed XML, so without this check a truncated file would pass with
    // only its readable part examined.
    if (reader.hasError())
        found << reader.errorString();
    return found;
}

class ImageResourcesTest : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { InitImageResources(); }
};

TEST_P(ImageResourcesTest, LoadsCleanlyAndDrawsAt16Pixels) {
    const QString path = QString::fromStdString(GetParam());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    const QStringList unsupported = UnsupportedParts(source);
    EXPECT_TRUE(unsupported.isEmpty()) << unsupported.join(", ").toStdString();

    QImage image;
    QStringList warnings;
    {
        // Must exist before the renderer, since parsing happens in the renderer's constructor. Its
        // destructor puts the old handler back even when the assertion below leaves the test
        // early.
        TWarningCatcher catcher;
        QSvgRenderer renderer(source);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), QSize(16, 16));
        EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 16, 16));
        image = Render16(renderer);
        warnings = TWarningCatcher::Messages();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();

    // The image has 256 pixels, so a real picture needs at least 41 of them, about 16 percent.
    const int opaque = OpaquePixels(image);
    if (IsEmptyImage(GetParam()))
        EXPECT_EQ(opaque, 0);
    else
        // A real picture covers a fair part of its square, not a stray dot.
        EXPECT_GT(opaque, 40);
}

INSTANTIATE_TEST_SUITE_P(AllImages, ImageResourcesTest, testing::ValuesIn(ImagePaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: ":/images/tools/03.svg" becomes "tools/03" and then
                             // "tools_03".
                             std::string name = info.param.substr(std::string(":/images/").size());
                             name.resize(name.size() - std::string(".svg").size());
                             for (char& c : name)
                                 if (c == '/')
                                     c = '_';
                             return name;
                         });

// Commands and states that mean different things must not share one picture.
TEST(ImageResources, EveryPictureIsDistinct) {
    // This test does not use the fixture, so it initializes the resources itself and can run
    // alone.
    InitImageResources();
    std::vector<std::pair<std::string, QImage>> seen;
    for (const std::string& path : ImagePaths()) {
        // The two empty images render alike and would be reported as duplicates of each other.
        if (IsEmptyImage(path))
            continue;
        QSvgRenderer renderer(QString::fromStdString(path));
        const QImage image = Render16(renderer);
        // Compares rendered pixels, not sources, so two differently written files that draw the
        // same picture fail.
        for (const auto& [other, otherImage] : seen)
            EXPECT_FALSE(image == otherImage) << path << " looks like " << other;
        seen.emplace_back(path, image);
    }
}

} // namespace
