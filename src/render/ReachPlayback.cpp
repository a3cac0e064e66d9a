#include "render/ReachPlayback.h"

#include "render/PainterPlayback.h"
#include "render/RecordReach.h"
#include "render/ShapeClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The part of a line inside the window, ends rounded to whole points; none when it misses.
// A long line costs its whole length to stroke however little of it shows, so a tile strokes
// only the piece that reaches it; the window is far wider than the tile, so the cut ends and
// their caps stay out of sight and the rounding moves the line by half a point at most.
std::optional<TLineRecord> Clipped(const TLineRecord& line, const TRect& window) {
    const auto part = ClipLine(QPointF(line.From.X, line.From.Y), QPointF(line.To.X, line.To.Y),
                               QRectF(window.Left, window.Top, double(window.Right) - window.Left,
                                      double(window.Bottom) - window.Top));
    if (!part)
        return std::nullopt;
    const auto point = [](QPointF at) {
        return TPoint{int32_t(std::lround(at.x())), int32_t(std::lround(at.y()))};
    };
    TLineRecord piece = line;
    piece.From = point(part->first);
    piece.To = point(part->second);
    return piece;
}

} // namespace

void PlayRecordsReaching(TPlayback& playback, const TPicture& picture, const TRect& reach) {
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
        if (!picture.Shows(i, reach))
            continue;
        const auto* line = std::get_if<TLineRecord>(&records[i]);
        if (!line) {
            playback.Play(records[i]);
            continue;
        }
        // The bounding box may reach the window while a slanting line passes it by.
        if (!Clipped(*line, around(PenReach(line->Pen.Width))))
            continue;
        // The piece runs a window's size and a pen's width past the window on either side.
        if (const auto piece = Clipped(*line, around(margin + std::max(line->Pen.Width, 1))))
            playback.Play(*piece);
    }
}

void PlayRecordsInPixels(TPlayback& playback, const TPicture& picture, const QRect& pixels,
                         const QSizeF& target) {
    const double sx = picture.Width() / target.width();
    const double sy = picture.Height() / target.height();
    const auto points = [](double v) {
        return int32_t(std::clamp<double>(v, INT32_MIN, INT32_MAX));
    };
    const TRect window{points((pixels.left() - 2) * sx), points((pixels.top() - 2) * sy),
                       points((double(pixels.left()) + pixels.width() + 2) * sx),
                       points((double(pixels.top()) + pixels.height() + 2) * sy)};
    PlayRecordsReaching(playback, picture, window);
}
