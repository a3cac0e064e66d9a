#pragma once

#include "render/Picture.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

// The colours each gradient of a metafile is written with, so that Inkscape shows every one of
// them where it lies. Inkscape makes a single SVG gradient of all EMR_GRADIENTFILL rectangles of
// one direction and one pair of colours (the upper bytes of their channels), placed where the
// first of them lies, and fills the others with it: a later segment of the same colours at
// another height or in the other column shows a stretch of the first one's blend, mostly flat.
// A gradient is written with its own colours unless they came before along another span (the
// left and right edges of a blend across, the top and bottom of one down); then with the nearest
// colours not yet written along another span: every channel within a step for 728 of them,
// within two for fifteen thousand more, and so on, which no eye tells apart.
class TEmfGradientColours {
public:
    std::pair<TColor, TColor> For(const TGradientRecord& gradient);

private:
    // The direction and both colours, 49 bits.
    using TKey = uint64_t;
    struct TSpan {
        int32_t From;
        int32_t To;
        bool operator==(const TSpan&) const = default;
    };
    struct TKeySpan {
        TKey Key;
        TSpan Span;
        bool operator==(const TKeySpan&) const = default;
    };
    struct TKeySpanHash {
        size_t operator()(const TKeySpan& k) const;
    };

    // The colours of the variant'th nearest key, none when a channel leaves its range.
    static std::optional<TKey> Variant(TKey key, uint32_t variant);

    std::unordered_map<TKey, TSpan> FWritten;                 // every key written, and its span
    std::unordered_map<TKeySpan, TKey, TKeySpanHash> FChosen; // a gradient's key → what it got
    std::unordered_map<TKey, uint32_t> FNextVariant;          // the first variant not yet tried
};
