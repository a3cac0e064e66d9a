#include "ui/main/Preview.h"

#include "render/PainterPlayback.h"
#include "render/Picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Tiles kept, in kilobytes: enough for several screens at any zoom.
constexpr int TileCacheKb = 128 * 1024;

int32_t Pad(int32_t width) { return std::max<int32_t>(width, 1); }

TRect Padded(TRect r, int32_t pad) {
    const auto grow = [](int32_t v, int64_t d) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
    };
    const int32_t left = std::min(r.Left, r.Right);
    const int32_t right = std::max(r.Left, r.Right);
    const int32_t top = std::min(r.Top, r.Bottom);
    const int32_t bottom = std::max(r.Top, r.Bottom);
    return {grow(left, -pad), grow(top, -pad), grow(right, pad), grow(bottom, pad)};
}

struct TReach {
    TRect operator()(const TLineRecord& r) const {
        return Padded({r.From.X, r.From.Y, r.To.X, r.To.Y}, Pad(r.Pen.Width));
    }
    TRect operator()(const TRectRecord& r) const {
        return Padded(r.Rect, r.Pen ? Pad(r.Pen->Width) : 1);
    }
    TRect operator()(const TFillRecord& r) const { return Padded(r.Rect, 1); }
    TRect operator()(const TGradientRecord& r) const { return Padded(r.Rect, 1); }
    // A text reaches no further than its clip, nor beyond its glyphs: a line of the width of
    // its advances, a character height above its baseline and half of one below, with room
    // for slanted and overhanging glyphs.
    TRect operator()(const TTextRecord& r) const {
        double width = 0;
        for (float advance : r.Advances)
            width += advance;
        const int64_t height = std::max<int32_t>(r.Font.Height, 1);
        const auto at = [](int64_t v) {
            return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        const TRect ink{at(r.Origin.X - height / 2), at(r.Origin.Y - height - height / 4),
                        at(r.Origin.X + int64_t(std::min(width, 4e9)) + height / 2),
                        at(r.Origin.Y + height / 2 + height / 4)};
        const TRect clip = Padded(r.Clip, 1);
        return {std::max(ink.Left, clip.Left), std::max(ink.Top, clip.Top),
                std::min(ink.Right, clip.Right), std::min(ink.Bottom, clip.Bottom)};
    }
};

bool Overlaps(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The part of a line inside the window, ends rounded to whole points; none when it misses.
// A long line costs its whole length to stroke however little of it shows, so a tile strokes
// only the piece that reaches it; the window is far wider than the tile, so the cut ends and
// their caps stay out of sight and the rounding moves the line by half a point at most.
std::optional<TLineRecord> Clipped(const TLineRecord& line, const TRect& window) {
    const double x0 = line.From.X, y0 = line.From.Y;
    const double dx = double(line.To.X) - x0, dy = double(line.To.Y) - y0;
    double t0 = 0, t1 = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-dx, x0 - window.Left) || !edge(dx, window.Right - x0) ||
        !edge(-dy, y0 - window.Top) || !edge(dy, window.Bottom - y0))
        return std::nullopt;
    TLineRecord piece = line;
    if (t0 > 0)
        piece.From = {int32_t(std::lround(x0 + t0 * dx)), int32_t(std::lround(y0 + t0 * dy))};
    if (t1 < 1)
        piece.To = {int32_t(std::lround(x0 + t1 * dx)), int32_t(std::lround(y0 + t1 * dy))};
    return piece;
}

// Plays the records of the picture that reach into the window, lines cut down to their pieces
// near it; bounds holds each record's reach.
void PlayRecordsReaching(TPlayback& playback, const TPicture& picture,
                         const std::vector<TRect>& bounds, const TRect& reach) {
    const auto around = [&reach](int64_t by) {
        const auto at = [](int64_t v) {
            return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        return TRect{at(reach.Left - by), at(reach.Top - by), at(int64_t(reach.Right) + by),
                     at(int64_t(reach.Bottom) + by)};
    };
    const int64_t margin =
        std::max<int64_t>(int64_t(reach.Right) - reach.Left, int64_t(reach.Bottom) - reach.Top);
    const auto& records = picture.Records();
    for (size_t i = 0; i < records.size(); ++i) {
        if (!Overlaps(bounds[i], reach))
            continue;
        const auto* line = std::get_if<TLineRecord>(&records[i]);
        if (!line) {
            playback.Play(records[i]);
            continue;
        }
        const int32_t pen = Pad(line->Pen.Width);
        if (!Clipped(*line, around(pen)))
            continue;
        if (const auto piece = Clipped(*line, around(margin + pen)))
            playback.Play(*piece);
    }
}

} // namespace

TPreviewPaintBox::TPreviewPaintBox(QWidget* parent) : QWidget(parent), FTiles(TileCacheKb) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPreviewPaintBox::SetPicture(const TPicture* picture) {
    FPicture = picture;
    PictureChanged();
}

void TPreviewPaintBox::PictureChanged() {
    FTiles.clear();
    FBounds.clear();
    FIndexed = false;
    FTilesDrawn = 0;
    update();
}

QSize TPreviewPaintBox::BoxSize(const TPicture& picture, int divisor) {
    const auto side = [divisor](int32_t points) {
        return int(std::clamp<int64_t>(int64_t(points) / std::max(divisor, 1), 0, MaxSide));
    };
    return QSize(side(picture.Width()), side(picture.Height()));
}

void TPreviewPaintBox::resizeEvent(QResizeEvent*) { FTiles.clear(); }

void TPreviewPaintBox::IndexRecords() {
    if (!FPicture || FIndexed)
        return;
    FBounds.clear();
    FBounds.reserve(FPicture->Records().size());
    for (const TPictureRecord& record : FPicture->Records())
        FBounds.push_back(std::visit(TReach{}, record));
    FIndexed = true;
}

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
    // The tile in drawing points, widened by two screen pixels for antialiased edges.
    const double sx = double(FPicture->Width()) / width();
    const double sy = double(FPicture->Height()) / height();
    const auto points = [](double v) {
        return int32_t(std::clamp<double>(v, INT32_MIN, INT32_MAX));
    };
    const TRect reach{points((area.left() - 2) * sx), points((area.top() - 2) * sy),
                      points((area.right() + 3) * sx), points((area.bottom() + 3) * sy)};
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    TPlayback playback(*FPicture, painter, QRectF(0, 0, width(), height()));
    PlayRecordsReaching(playback, *FPicture, FBounds, reach);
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
    IndexRecords();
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
    IndexRecords();
    // The tiles only read the picture, its index and the box's size, so they are drawn side by
    // side on the pool's threads while the window waits.
    QtConcurrent::blockingMap(jobs,
                              [this](TJob& job) { job.Image = DrawTile(job.Column, job.Row); });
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
