#include "render/BandedPlayback.h"

#include "render/PainterPlayback.h"
#include "render/RecordReach.h"
#include "render/SideBySide.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {
// Rows a band has at least; fewer would play the whole picture's records for too little.
constexpr int MinBandRows = 64;

int32_t Points(double v) { return int32_t(std::clamp<double>(v, INT32_MIN, INT32_MAX)); }
} // namespace

void PlayPictureInBands(const TPicture& picture, QImage& image) {
    const QRectF target(QPointF(0, 0), QSizeF(image.size()));
    // Each band is its own painter's device over the image's rows, so no two painters touch
    // one pixel; a few bands a thread even out the bands that hold most of the chart.
    const int threads = std::max(QThread::idealThreadCount(), 1);
    const int bands = std::clamp(image.height() / MinBandRows, 1, 4 * threads);
    if (bands == 1) {
        QPainter painter(&image);
        PlayPicture(picture, painter, target);
        return;
    }
    const std::vector<TRect> reaches = RecordReaches(picture);
    const double pointsPerRow = double(picture.Height()) / image.height();
    const double pointsPerColumn = double(picture.Width()) / image.width();
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    RunSideBySide(bands, [&](int band) {
        const int top = int(int64_t(image.height()) * band / bands);
        const int bottom = int(int64_t(image.height()) * (band + 1) / bands);
        QImage rows(bits + top * bytesPerLine, image.width(), bottom - top, bytesPerLine,
                    image.format());
        QPainter painter(&rows);
        painter.translate(0, -top);
        TPlayback playback(picture, painter, target);
        // The band in drawing points, widened by two pixels for antialiased edges.
        const TRect window{Points(-2 * pointsPerColumn), Points((top - 2) * pointsPerRow),
                           Points((image.width() + 2) * pointsPerColumn),
                           Points((bottom + 2) * pointsPerRow)};
        PlayRecordsReaching(playback, picture, reaches, window);
    });
}
