#include "render/BandedPlayback.h"

#include "render/PainterPlayback.h"
#include "render/ReachPlayback.h"
#include "render/SideBySide.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>

namespace {
// Rows a band has at least; fewer would play the whole picture's records for too little.
constexpr int MinBandRows = 64;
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
        PlayRecordsInPixels(playback, picture, QRect(0, top, image.width(), bottom - top),
                            target.size());
    });
}
