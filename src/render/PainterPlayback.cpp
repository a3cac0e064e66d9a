#include "render/PainterPlayback.h"

#include "render/FontResolver.h"
#include "render/GradFill.h"
#include "render/QtColor.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <optional>

namespace {
QRectF ToQRectF(const TRect& r) {
    return QRectF(r.Left, r.Top, double(r.Right) - r.Left, double(r.Bottom) - r.Top);
}

QPen ToQPen(const TPicturePen& pen) {
    // Width 0 is Qt's cosmetic pen: the thinnest line the device has.
    QPen result(ToQColor(pen.Color), pen.Width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// The part of the line from a to b inside r (Liang and Barsky), or nothing.
std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, const QRectF& r) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy),
                     QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

// The part of rect inside bounds, keeping a rectangle of no width or height; or nothing.
std::optional<QRectF> ClipRect(const TRect& rect, const QRectF& bounds) {
    const double left = std::max<double>(rect.Left, bounds.left());
    const double top = std::max<double>(rect.Top, bounds.top());
    const double right = std::min<double>(rect.Right, bounds.right());
    const double bottom = std::min<double>(rect.Bottom, bounds.bottom());
    if (left > right || top > bottom)
        return std::nullopt;
    return QRectF(left, top, right - left, bottom - top);
}

// Plays records, first cutting shapes to the picture's area: the raster engine's cost grows
// with a shape's length even outside the device, and table rows can climb millions of points
// above the chart.
class TPlayer {
public:
    TPlayer(QPainter& painter, const TPicture& picture)
        : FPainter(painter), FArea(0, 0, picture.Width(), picture.Height()),
          FClipsText(!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::SVG) {
    }

    void operator()(const TLineRecord& r) {
        const auto part =
            ClipLine(QPointF(r.From.X, r.From.Y), QPointF(r.To.X, r.To.Y), Reach(r.Pen.Width));
        if (!part)
            return;
        FPainter.setPen(ToQPen(r.Pen));
        FPainter.drawLine(part->first, part->second);
    }
    void operator()(const TRectRecord& r) {
        const auto part = ClipRect(r.Rect, Reach(r.Pen ? r.Pen->Width : 0));
        if (!part)
            return;
        FPainter.setPen(r.Pen ? ToQPen(*r.Pen) : QPen(Qt::NoPen));
        FPainter.setBrush(r.Brush ? QBrush(ToQColor(*r.Brush)) : QBrush(Qt::NoBrush));
        FPainter.drawRect(*part);
    }
    void operator()(const TFillRecord& r) {
        if (const auto part = ClipRect(r.Rect, Reach(0)))
            FPainter.fillRect(*part, ToQColor(r.Color));
    }
    void operator()(const TGradientRecord& r) {
        if (const auto part = ClipRect(r.Rect, Reach(0)))
            FPainter.fillRect(*part, GradientBrush(ToQRectF(r.Rect), r.Color1, r.Color2,
                                                   r.Vertical ? TGradOrientation::goVert
                                                              : TGradOrientation::goHorz));
    }
    void operator()(const TTextRecord& r) {
        TResolvedFont& font = FFonts.Resolve(r.Font);
        const QRectF clip = ToQRectF(r.Clip);
        FPainter.save();
        FPainter.translate(r.Origin.X, r.Origin.Y);
        FPainter.scale(font.Factor(), font.Factor());
        FPainter.setFont(font.Font());
        FPainter.setPen(ToQColor(r.Color));
        if (FClipsText) {
            FPainter.setClipRect(Local(clip, r.Origin, font.Factor()), Qt::IntersectClip);
            FPainter.drawText(QPointF(0, 0), r.Text);
        } else {
            DrawClippedByPath(r, font, Local(clip, r.Origin, font.Factor()));
        }
        FPainter.restore();
    }

private:
    // The picture's area widened so that a pen of the width, centred on a cut edge, stays
    // wholly outside it.
    QRectF Reach(int32_t penWidth) const {
        const double margin = double(penWidth) / 2 + 2;
        return FArea.adjusted(-margin, -margin, margin, margin);
    }

    // The clip in the coordinates of a line drawn at its origin with the font's factor.
    static QRectF Local(const QRectF& clip, TPoint origin, double factor) {
        return QRectF((clip.left() - origin.X) / factor, (clip.top() - origin.Y) / factor,
                      clip.width() / factor, clip.height() / factor);
    }

    // For devices without clipping (SVG): a line that overflows its clip is drawn as the outline
    // of its glyphs cut to the clip; one that fits stays text.
    void DrawClippedByPath(const TTextRecord& r, const TResolvedFont& font, const QRectF& clip) {
        const QRectF ink = QFontMetricsF(font.Font()).boundingRect(r.Text);
        if (clip.contains(ink)) {
            FPainter.drawText(QPointF(0, 0), r.Text);
            return;
        }
        QPainterPath glyphs;
        glyphs.addText(QPointF(0, 0), font.Font(), r.Text);
        QPainterPath window;
        window.addRect(clip);
        FPainter.fillPath(glyphs.intersected(window), ToQColor(r.Color));
    }

    QPainter& FPainter;
    const QRectF FArea;
    const bool FClipsText;
    TFontResolver FFonts;
};
} // namespace

void PlayPicture(const TPicture& picture, QPainter& painter, const QRectF& target) {
    if (picture.Width() <= 0 || picture.Height() <= 0 || !target.isValid())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.translate(target.topLeft());
    painter.scale(target.width() / picture.Width(), target.height() / picture.Height());
    TPlayer player(painter, picture);
    for (const TPictureRecord& record : picture.Records())
        std::visit(player, record);
    painter.restore();
}
