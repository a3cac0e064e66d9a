/*
 * Gives each gradient a colour pair that has not been written along a different span. For packs
 * direction and colours into a key, looks up what the same gradient got before, and otherwise
 * walks the numbered variants of that key until one is unused or was already written along the
 * same span.
 */
#include "render/EmfGradientColours.h"

#include <QHashFunctions>

namespace {
constexpr int Channels = 6; // red, green and blue of both colours
constexpr uint64_t ColourBits = 0xFFFFFF;

uint64_t Key(const TGradientRecord& g) {
    return (uint64_t(g.Vertical) << 48) | ((uint64_t(g.Color2) & ColourBits) << 24) |
           (uint64_t(g.Color1) & ColourBits);
}
} // namespace

size_t TEmfGradientColours::TKeySpanHash::operator()(const TKeySpan& k) const {
    return qHashMulti(0, k.Key, k.Span.From, k.Span.To);
}

// Variants come in rings: every channel at most one step away (3^6 of them), then two (5^6),
// and so on; the offset of each channel is a digit of the variant's number in the ring.
std::optional<TEmfGradientColours::TKey> TEmfGradientColours::Variant(TKey key, uint32_t variant) {
    if (variant == 0)
        return key;
    uint64_t index = variant - 1;
    uint64_t radix = 3;
    for (uint64_t ring = radix * radix * radix * radix * radix * radix; index >= ring;
         ring = radix * radix * radix * radix * radix * radix) {
        index -= ring;
        radix += 2;
    }
    TKey result = key & (uint64_t(1) << 48);
    for (int channel = 0; channel < Channels; ++channel, index /= radix) {
        const auto digit = int64_t(index % radix);
        // Digits 0, 1, 2, 3, 4 mean offsets 0, +1, -1, +2, -2. Variant 3 has index 2, so it lowers
        // the lowest channel, the red of the first colour, by one.
        const int64_t offset = digit % 2 ? (digit + 1) / 2 : -digit / 2;
        const int64_t value = int64_t((key >> (8 * channel)) & 0xFF) + offset;
        // A value outside the byte would spill into the neighbouring channel, so For skips this
        // variant.
        if (value < 0 || value > 0xFF)
            return std::nullopt;
        result |= uint64_t(value) << (8 * channel);
    }
    return result;
}

std::pair<TColor, TColor> TEmfGradientColours::For(const TGradientRecord& gradient) {
    const TKey own = Key(gradient);
    const TRect& r = gradient.Rect;
    const TSpan span = gradient.Vertical ? TSpan{r.Top, r.Bottom} : TSpan{r.Left, r.Right};
    auto [chosen, isNew] = FChosen.try_emplace({own, span}, own);
    if (isNew) {
        // Kept per key and only moved forward, so another span of the same colours does not start
        // again from variant 0.
        uint32_t& next = FNextVariant[own];
        for (;; ++next) {
            const std::optional<TKey> key = Variant(own, next);
            if (!key)
                continue;
            const auto [written, free] = FWritten.try_emplace(*key, span);
            if (free || written->second == span) {
                chosen->second = *key;
                break;
            }
        }
    }
    const TKey key = chosen->second;
    return {TColor(key & ColourBits), TColor((key >> 24) & ColourBits)};
}
