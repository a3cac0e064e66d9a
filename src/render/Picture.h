#pragma once

#include "model/TarvoTypes.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

// A pen of the picture. Width 0 is the thinnest line an output has.
struct TPicturePen {
    TColor Color = clBlack;
    int32_t Width = 1;
    bool operator==(const TPicturePen&) const = default;
};

// A font as drawn: Height is the character height in drawing points.
struct TPictureFont {
    QString Name;
    int32_t Height = 0;
    TFontStyles Style = 0;
    uint8_t Charset = 1;
    uint8_t Pitch = 0;
    bool operator==(const TPictureFont&) const = default;
};

struct TLineRecord {
    TPoint From;
    TPoint To;
    TPicturePen Pen;
};

// A rectangle outlined with its pen (centred on the edges) and filled with its brush;
// either may be absent.
struct TRectRecord {
    TRect Rect;
    std::optional<TPicturePen> Pen;
    std::optional<TColor> Brush;
};

// A rectangle filled without outline.
struct TFillRecord {
    TRect Rect;
    TColor Color = clBlack;
};

// A linear blend from Color1 to Color2: left to right, or top to bottom when Vertical.
struct TGradientRecord {
    TRect Rect;
    TColor Color1 = clBlack;
    TColor Color2 = clBlack;
    bool Vertical = false;
};

// One laid-out line of text, clipped to Clip, drawn without a background.
// Origin is the left end of its baseline; Advances holds the advance of each UTF-16 code
// unit of Text in drawing points, as measured when the line was laid out.
struct TTextRecord {
    TRect Clip;
    TPoint Origin;
    QString Text;
    TPictureFont Font;
    TColor Color = clBlack;
    std::vector<float> Advances;
};

using TPictureRecord =
    std::variant<TLineRecord, TRectRecord, TFillRecord, TGradientRecord, TTextRecord>;

// How far a record can draw, in drawing points: the rectangle outside which it leaves every
// pixel as it was. A line or an outline reaches half its pen's width and a point beyond its
// edges, a fill its rectangle; a text no further than its glyphs nor its clip, and nowhere when
// its glyphs miss its clip.
TRect RecordReach(const TLineRecord& line);
TRect RecordReach(const TRectRecord& rect);
TRect RecordReach(const TFillRecord& fill);
TRect RecordReach(const TGradientRecord& gradient);
TRect RecordReach(const TTextRecord& text);
TRect RecordReach(const TPictureRecord& record);
// Whether anything within the reach can show in the window; touching edges count.
inline bool Reaches(const TRect& reach, const TRect& window) {
    return reach.Left <= reach.Right && reach.Top <= reach.Bottom && reach.Left <= window.Right &&
           window.Left <= reach.Right && reach.Top <= window.Bottom && window.Top <= reach.Bottom;
}

// The rendered chart: a display list in drawing points, in drawing order. It holds only records
// that can show inside its area, and knows how far each one reaches, so that every output asks
// it alone whether a record shows.
class TPicture {
public:
    void Clear(int32_t width, int32_t height) {
        FWidth = width;
        FHeight = height;
        FRecords.clear();
        FReaches.clear();
    }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    TRect Area() const { return {0, 0, FWidth, FHeight}; }
    const std::vector<TPictureRecord>& Records() const { return FRecords; }
    // Adds the record, unless nothing of it can show inside the picture's area.
    template <typename TRecord> void Add(TRecord record) {
        const TRect reach = RecordReach(record);
        if (!Reaches(reach, Area()))
            return;
        FRecords.emplace_back(std::move(record));
        FReaches.push_back(reach);
    }
    // Whether the record at the index can show in the window, in drawing points.
    bool Shows(size_t index, const TRect& window) const { return Reaches(FReaches[index], window); }
    // Room for about as many records as are to come, so a large picture is not copied as it grows.
    void Reserve(size_t records) {
        FRecords.reserve(records);
        FReaches.reserve(records);
    }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<TPictureRecord> FRecords;
    // How far each record reaches, found once as it is added.
    std::vector<TRect> FReaches;
};
