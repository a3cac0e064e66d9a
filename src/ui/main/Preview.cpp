#include "ui/main/Preview.h"

#include "render/PainterPlayback.h"
#include "render/Picture.h"
#include "render/ReachPlayback.h"
#include "render/SideBySide.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Tiles kept, in kilobytes: enough for several screens at any zoom.
constexpr int TileCacheKb = 128 * 1024;

// A screen reader meets the paint box as an image.
QAccessibleInterface* PaintBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TPreviewPaintBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

TPreviewPaintBox::TPreviewPaintBox(QWidget* parent) : QWidget(parent), FTiles(TileCacheKb) {
    static const bool accessible = (QAccessible::installFactory(PaintBoxAccessible), true);
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPreviewPaintBox::SetPicture(const TPicture* picture) {
    FPicture = picture;
    PictureChanged();
}

void TPreviewPaintBox::PictureChanged() {
    FTiles.clear();
    FTilesDrawn = 0;
    update();
}

QSize TPreviewPaintBox::BoxSize(int32_t width, int32_t height, int divisor) {
    const auto side = [divisor](int32_t points) {
        return int(std::clamp<int64_t>(int64_t(points) / std::max(divisor, 1), 0, MaxSide));
    };
    return QSize(side(width), side(height));
}

QSize TPreviewPaintBox::BoxSize(const TPicture& picture, int divisor) {
    return BoxSize(picture.Width(), picture.Height(), divisor);
}

void TPreviewPaintBox::resizeEvent(QResizeEvent*) { FTiles.clear(); }

quint64 TPreviewPaintBox::TileKey(int column, int row) {
    return (quint64(uint32_t(column)) << 32) | uint32_t(row);
}

QImage TPreviewPaintBox::DrawTile(int column, int row) const {
    const QRect area(column * TileSide, row * TileSide, TileSide, TileSide);
    QImage image(area.size() * FTileRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(FTileRatio);
    image.fill(Qt::transparent);
    if (!FPicture || width() <= 0 || height() <= 0)
        return image;
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    const QSizeF box(width(), height());
    TPlayback playback(*FPicture, painter, QRectF(QPointF(0, 0), box));
    PlayRecordsInPixels(playback, *FPicture, area, box);
    return image;
}

void TPreviewPaintBox::Keep(int column, int row, QImage image) {
    ++FTilesDrawn;
    const int costKb = std::max<qsizetype>(image.sizeInBytes() / 1024, 1);
    FTiles.insert(TileKey(column, row), new QImage(std::move(image)), costKb);
}

const QImage& TPreviewPaintBox::Tile(int column, int row) {
    if (const QImage* cached = FTiles.object(TileKey(column, row)))
        return *cached;
    Keep(column, row, DrawTile(column, row));
    return *FTiles.object(TileKey(column, row));
}

void TPreviewPaintBox::DrawMissingTiles(const QRect& tiles) {
    struct TJob {
        int Column;
        int Row;
        QImage Image;
    };
    std::vector<TJob> jobs;
    for (int row = tiles.top(); row <= tiles.bottom(); ++row)
        for (int column = tiles.left(); column <= tiles.right(); ++column)
            if (!FTiles.contains(TileKey(column, row)))
                jobs.push_back({column, row, {}});
    if (jobs.size() < 2)
        return;
    // The tiles only read the picture and the box's size, so they are drawn side by
    // side on the pool's threads while the window waits.
    RunSideBySide(int(jobs.size()), [this, &jobs](int i) {
        jobs[size_t(i)].Image = DrawTile(jobs[size_t(i)].Column, jobs[size_t(i)].Row);
    });
    for (TJob& job : jobs)
        Keep(job.Column, job.Row, std::move(job.Image));
}

void TPreviewPaintBox::paintEvent(QPaintEvent* event) {
    if (!FPicture)
        return;
    if (devicePixelRatioF() != FTileRatio) {
        FTiles.clear();
        FTileRatio = devicePixelRatioF();
    }
    QPainter painter(this);
    const QRect exposed = event->rect() & rect();
    if (exposed.isEmpty())
        return;
    painter.setClipRect(exposed);
    const QRect tiles(QPoint(exposed.left() / TileSide, exposed.top() / TileSide),
                      QPoint(exposed.right() / TileSide, exposed.bottom() / TileSide));
    DrawMissingTiles(tiles);
    for (int row = tiles.top(); row <= tiles.bottom(); ++row)
        for (int column = tiles.left(); column <= tiles.right(); ++column)
            painter.drawImage(QPoint(column * TileSide, row * TileSide), Tile(column, row));
}
