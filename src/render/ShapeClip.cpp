/*
 * Cuts lines and rectangles to a bounding rectangle in floating point, giving nothing when no part
 * is left; touching an edge still counts as inside.
 */
#include "render/ShapeClip.h"

#include <algorithm>

std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, const QRectF& r) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0;
    double t1 = 1;
    // From (-10, 5) to (30, 5) with r spanning 0 to 20 across and 0 to 10 down, the left edge
    // raises t0 to 0.25 and the right lowers t1 to 0.75, leaving (0, 5) to (20, 5).
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the line is wholly outside it or not cut by it, and dividing by
        // zero is avoided.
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

std::optional<QRectF> ClipRect(const TRect& rect, const QRectF& bounds) {
    const double left = std::max<double>(rect.Left, bounds.left());
    const double top = std::max<double>(rect.Top, bounds.top());
    const double right = std::min<double>(rect.Right, bounds.right());
    const double bottom = std::min<double>(rect.Bottom, bounds.bottom());
    if (left > right || top > bottom)
        return std::nullopt;
    return QRectF(left, top, right - left, bottom - top);
}
