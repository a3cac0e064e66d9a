/*
 * Works out a bounding rectangle for each kind of picture record, from its geometry, pen width or
 * text advances. Sums are made in 64 bits and held at the ends of the 32-bit range, so extreme
 * coordinates cannot wrap round to the other side.
 */
#include "render/RecordReach.h"

#include <algorithm>
#include <cmath>

namespace {

TRect Padded(TRect r, int32_t pad) {
    const auto grow = [](int32_t v, int64_t d) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
    };
    // A line may run right to left or upwards, so the edges are put in order before padding; a pad
    // of 0 still does this.
    const int32_t left = std::min(r.Left, r.Right);
    const int32_t right = std::max(r.Left, r.Right);
    const int32_t top = std::min(r.Top, r.Bottom);
    const int32_t bottom = std::max(r.Top, r.Bottom);
    return {grow(left, -pad), grow(top, -pad), grow(right, pad), grow(bottom, pad)};
}

// The reach of a record that draws nothing anywhere.
constexpr TRect Nowhere{0, 0, -1, -1};

} // namespace

// Width 5 gives 5 / 2 + 1 = 3; zero or a negative width gives 1.
int32_t PenReach(int32_t width) { return std::max(width, 0) / 2 + 1; }

TRect TextInk(TPoint origin, double width, int32_t fontHeight) {
    // The upper bound keeps the later conversion to a 64-bit integer in range.
    width = std::clamp(width, 0.0, 4e9);
    const int64_t height = std::max<int32_t>(fontHeight, 1);
    const auto at = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    // Height 100 with the baseline at 500 reaches from 500 - 100 - 25 = 375 to 500 + 50 + 25 =
    // 575, and 50 points past each side.
    return {at(origin.X - height / 2), at(origin.Y - height - height / 4),
            at(origin.X + int64_t(std::ceil(width)) + height / 2),
            at(origin.Y + height / 2 + height / 4)};
}

TRect TextInk(const TTextRecord& r) {
    double width = 0;
    for (float advance : r.Advances)
        width += std::isfinite(advance) ? advance : 0;
    return TextInk(r.Origin, width, r.Font.Height);
}

bool TextInkInsideClip(const TTextRecord& r) {
    if (r.Advances.size() != size_t(r.Text.size()))
        return false;
    const TRect ink = TextInk(r);
    return r.Clip.Left <= ink.Left && r.Clip.Top <= ink.Top && ink.Right <= r.Clip.Right &&
           ink.Bottom <= r.Clip.Bottom;
}

TRect RecordReach(const TLineRecord& r) {
    return Padded({r.From.X, r.From.Y, r.To.X, r.To.Y}, PenReach(r.Pen.Width));
}

TRect RecordReach(const TRectRecord& r) {
    return r.Pen ? OutlineReach(r.Rect, r.Pen->Width) : Padded(r.Rect, 0);
}

TRect RecordReach(const TFillRecord& r) { return Padded(r.Rect, 0); }

TRect RecordReach(const TGradientRecord& r) { return Padded(r.Rect, 0); }

TRect RecordReach(const TTextRecord& r) {
    const TRect ink = TextInk(r);
    const TRect reach{std::max(ink.Left, r.Clip.Left), std::max(ink.Top, r.Clip.Top),
                      std::min(ink.Right, r.Clip.Right), std::min(ink.Bottom, r.Clip.Bottom)};
    // Ink that merely touches the clip's edge, or lies outside it, leaves no area and counts as
    // nowhere.
    return reach.Left < reach.Right && reach.Top < reach.Bottom ? reach : Nowhere;
}

TRect RecordReach(const TPictureRecord& record) {
    return std::visit([](const auto& r) { return RecordReach(r); }, record);
}

TRect OutlineReach(const TRect& rect, int32_t penWidth) { return Padded(rect, PenReach(penWidth)); }
