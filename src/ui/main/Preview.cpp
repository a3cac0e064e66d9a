/*
 * Shows a picture in a box by way of square tiles kept in a cache. paintEvent finds the tiles in
 * view; for a picture with few records it draws the missing ones before going on, otherwise it
 * queues them on a thread pool and fills the gaps with stretched tiles of the earlier state.
 * Finished tiles come back to the box's own thread through TileDrawn, which asks for a repaint. A
 * new picture, size or pixel ratio starts a new generation, and tiles of an older one are turned
 * away.
 */
#include "ui/main/Preview.h"

#include "render/PainterPlayback.h"
#include "render/Picture.h"
#include "render/ReachPlayback.h"
#include "render/SideBySide.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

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

TPreviewPaintBox::TPreviewPaintBox(QWidget* parent)
    : QWidget(parent), FTiles(std::make_unique<TTiles>(TileCacheKb)) {
    // A static initialiser runs once however many boxes are made, so the factory is installed a
    // single time.
    static const bool accessible = (QAccessible::installFactory(PaintBoxAccessible), true);
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    FPool.setMaxThreadCount(QThread::idealThreadCount());
}

TPreviewPaintBox::~TPreviewPaintBox() {
    // A tile being drawn reads the picture and posts itself to the box: those not yet begun are
    // dropped, the others awaited.
    FPool.clear();
    FPool.waitForDone();
}

void TPreviewPaintBox::SetPicture(std::shared_ptr<const TPicture> picture) {
    FPicture = std::move(picture);
    // Tiles of the former picture become the earlier ones and may stand in for the new until
    // ForgetEarlier is called.
    StartAfresh();
    FTilesDrawn = 0;
    update();
}

QSize TPreviewPaintBox::BoxSize(int32_t width, int32_t height, int divisor) {
    const auto side = [divisor](int32_t points) {
        // A divisor below 1 counts as 1, which avoids dividing by zero. 5000 points with divisor 4
        // give 1250 if MaxSide allows it; a negative side gives 0.
        return int(std::clamp<int64_t>(int64_t(points) / std::max(divisor, 1), 0, MaxSide));
    };
    return QSize(side(width), side(height));
}

QSize TPreviewPaintBox::BoxSize(const TPicture& picture, int divisor) {
    return BoxSize(picture.Width(), picture.Height(), divisor);
}

void TPreviewPaintBox::ForgetEarlier() { FEarlier = {}; }

void TPreviewPaintBox::StartAfresh() {
    FPool.clear();
    // If nothing was drawn since the last start, the older set is kept, so quick resizes still
    // have something to show. FTilesBox goes with the tiles before it is overwritten below,
    // because PaintEarlier scales by it.
    if (FTiles->totalCost() > 0) {
        FEarlier = {std::move(FTiles), FTilesBox};
        FTiles = std::make_unique<TTiles>(TileCacheKb);
    }
    FPending.clear();
    FTilesBox = size();
    ++FGeneration;
}

quint64 TPreviewPaintBox::TileKey(int column, int row) {
    // Column 1, row 2 gives 4294967298. The cast to 32 bits stops a negative row from spreading
    // into the column's half.
    return (quint64(uint32_t(column)) << 32) | uint32_t(row);
}

QRect TPreviewPaintBox::TileRect(int column, int row) {
    return QRect(column * TileSide, row * TileSide, TileSide, TileSide);
}

// Works from its arguments alone, which lets several threads draw tiles at once.
QImage TPreviewPaintBox::DrawTile(const TPicture& picture, QSize box, qreal ratio, int column,
                                  int row) {
    const QRect area = TileRect(column, row);
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // The image has ratio times as many pixels each way, yet the painter goes on counting in the
    // box's units.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (box.width() <= 0 || box.height() <= 0)
        return image;
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    const QSizeF target(box);
    TPlayback playback(picture, painter, QRectF(QPointF(0, 0), target));
    PlayRecordsInPixels(playback, picture, area, target);
    return image;
}

void TPreviewPaintBox::Keep(int column, int row, QImage image) {
    ++FTilesDrawn;
    const int costKb = std::max<qsizetype>(image.sizeInBytes() / 1024, 1);
    // The cache owns the image and may delete others to make room, so a pointer taken from it must
    // not be held across an insert.
    FTiles->insert(TileKey(column, row), new QImage(std::move(image)), costKb);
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
            if (!FTiles->contains(TileKey(column, row)))
                jobs.push_back({column, row, {}});
    // The tiles only read the picture and the box's size, so they are drawn side by side on
    // the pool's threads while the window waits.
    const QSize box = size();
    // The list is complete before the drawing starts and each job writes only its own element, so
    // no lock is needed. The cache is filled afterwards on the calling thread, as QCache has no
    // locking.
    RunSideBySide(int(jobs.size()), [this, &jobs, box](int i) {
        TJob& job = jobs[size_t(i)];
        job.Image = DrawTile(*FPicture, box, FTileRatio, job.Column, job.Row);
    });
    for (TJob& job : jobs)
        Keep(job.Column, job.Row, std::move(job.Image));
}

void TPreviewPaintBox::DrawAhead(int column, int row) {
    const quint64 key = TileKey(column, row);
    if (FPending.contains(key))
        return;
    // Further paints before the tile arrives find the key here and start no second job.
    FPending.insert(key);
    // What the job needs is copied now, on the box's thread; its share in the picture keeps that
    // alive if SetPicture replaces it meanwhile. The result is posted back, so the cache is not
    // touched from the pool.
    FPool.start([this, picture = FPicture, box = size(), ratio = FTileRatio,
                 generation = FGeneration, column, row] {
        QImage image = DrawTile(*picture, box, ratio, column, row);
        QMetaObject::invokeMethod(
            this,
            [this, generation, column, row, image = std::move(image)]() mutable {
                TileDrawn(generation, column, row, std::move(image));
            },
            Qt::QueuedConnection);
    });
}

void TPreviewPaintBox::TileDrawn(uint64_t generation, int column, int row, QImage image) {
    // Tested before the key is removed: a late tile must not clear the mark of a newer job for the
    // same place.
    if (generation != FGeneration)
        return;
    FPending.remove(TileKey(column, row));
    Keep(column, row, std::move(image));
    update(TileRect(column, row));
}

void TPreviewPaintBox::PaintEarlier(QPainter& painter, const QRegion& region) {
    if (!FEarlier.Tiles || FEarlier.Box.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // From a box 400 wide to one 800 wide sx is 2, so what is now at 600 is looked up at 300 among
    // the old tiles.
    const double sx = double(width()) / FEarlier.Box.width();
    const double sy = double(height()) / FEarlier.Box.height();
    const QRect bounds = region.boundingRect();
    const auto tile = [](double at) {
        return int(std::clamp(std::floor(at / TileSide), 0.0, double(MaxSide / TileSide)));
    };
    painter.save();
    painter.setClipRegion(region, Qt::IntersectClip);
    painter.scale(sx, sy);
    for (int row = tile(bounds.top() / sy); row <= tile((bounds.bottom() + 1) / sy); ++row)
        for (int column = tile(bounds.left() / sx); column <= tile((bounds.right() + 1) / sx);
             ++column)
            if (const QImage* earlier = FEarlier.Tiles->object(TileKey(column, row)))
                painter.drawImage(TileRect(column, row).topLeft(), *earlier);
    painter.restore();
}

void TPreviewPaintBox::paintEvent(QPaintEvent* event) {
    if (!FPicture)
        return;
    // A box resized while hidden has its resize told only when shown: the size is looked at
    // here.
    if (size() != FTilesBox || devicePixelRatioF() != FTileRatio) {
        StartAfresh();
        FTileRatio = devicePixelRatioF();
    }
    QPainter painter(this);
    const QRect exposed = event->rect() & rect();
    if (exposed.isEmpty())
        return;
    painter.setClipRect(exposed);
    // Both ends are included: an area within one tile gives equal ends and a single pass of the
    // loops.
    const QRect tiles(QPoint(exposed.left() / TileSide, exposed.top() / TileSide),
                      QPoint(exposed.right() / TileSide, exposed.bottom() / TileSide));
    const bool waitForTiles = FPicture->Records().size() <= DrawnWhileWaiting;
    if (waitForTiles)
        DrawMissingTiles(tiles);
    QRegion waiting;
    for (int row = tiles.top(); row <= tiles.bottom(); ++row)
        for (int column = tiles.left(); column <= tiles.right(); ++column) {
            if (!FTiles->contains(TileKey(column, row))) {
                // A picture drawn while waiting may have more tiles in view than are kept.
                if (waitForTiles) {
                    Keep(column, row, DrawTile(*FPicture, size(), FTileRatio, column, row));
                } else {
                    waiting += TileRect(column, row);
                    DrawAhead(column, row);
                    continue;
                }
            }
            // Drawn straight away, as a later insert may push this tile out of the cache.
            painter.drawImage(TileRect(column, row).topLeft(),
                              *FTiles->object(TileKey(column, row)));
        }
    // Limited to the tiles still missing, so finished ones are not painted over.
    if (!waiting.isEmpty())
        PaintEarlier(painter, waiting & exposed);
}
