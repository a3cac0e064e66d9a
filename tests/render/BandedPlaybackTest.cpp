// A picture played into an image in bands side by side, as PNG files are made.

#include "EmfTestCharts.h"
#include "RenderTestSupport.h"

#include "render/BandedPlayback.h"
#include "render/PainterPlayback.h"
#include "render/Render.h"

#include <QImage>
#include <QPainter>

namespace {
QImage Whole(const TPicture& picture, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PlayPicture(picture, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage Banded(const TPicture& picture, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    PlayPictureInBands(picture, image);
    return image;
}

int Differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::abs(qGray(p) - qGray(q)) > 24 || std::abs(qAlpha(p) - qAlpha(q)) > 24;
        }
    return count;
}
} // namespace

// A new chart and one of many categories, whose table rows climb far above the picture and
// whose leader lines cross every band; an image of one band and one of many.
TEST(BandedPlayback, ShowsWhatAWholePlaybackShows) {
    const struct {
        int Categories;
        QSize Size;
    } cases[] = {{1, {1123, 794}}, {1, {300, 60}}, {400, {1123, 794}}, {400, {3508, 2480}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Categories << " categories, " << c.Size.width());
        TTarvoChart chart;
        chart.Reset();
        emf_test::AddCategories(chart, c.Categories);
        const TPicture picture = Render(chart, false);
        const QImage whole = Whole(picture, c.Size);
        const QImage banded = Banded(picture, c.Size);
        EXPECT_LT(Differing(whole, banded), c.Size.width() * c.Size.height() / 2000);
        EXPECT_EQ(banded.pixelColor(c.Size.width() / 2, c.Size.height() / 4).alpha(), 255);
    }
}
