#pragma once

#include "render/Picture.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <cstdint>
#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

// The frame a metafile's header gives the picture, in hundredths of a millimetre.
struct TEmfFrame {
    int32_t Width = 1;
    int32_t Height = 1;
};

// The frame of a chart of widthMm × heightMm: each side rounded to the nearest hundredth, at
// least one hundredth (a side that is not a positive number gets one) and at most
// MaxEmfFrameSide, as the header also states the frame's size in micrometres in 32-bit fields.
// Every metafile of a chart takes its frame from here, whoever writes it.
TEmfFrame EmfFrame(double widthMm, double heightMm);
constexpr int32_t MaxEmfFrameSide = 100'000'000; // a kilometre

// An enhanced metafile built in memory, record by record, in libuemf's record layouts. The
// records a chart has by the thousand are laid straight into the file's buffer; the rare ones
// come from libuemf's record builders. The header comes first and is completed by Finish,
// which also adds EMR_EOF. Pens, brushes and fonts are created when first selected and kept for
// reuse while the table of objects has room; every object created is deleted before the end of
// the file.
class TEmfStream {
public:
    // One logical unit per device unit; the reference device is the picture itself, so that
    // width × height units cover the frame, as EmfFrame gives it.
    TEmfStream(int32_t width, int32_t height, const TEmfFrame& frame);
    TEmfStream(const TEmfStream&) = delete;
    TEmfStream& operator=(const TEmfStream&) = delete;

    // No pen selects the null pen; width 0 (or less) is the thinnest line.
    void SelectPen(const std::optional<TPicturePen>& pen);
    // No brush selects the null brush.
    void SelectBrush(const std::optional<TColor>& brush);
    void SelectFont(const TPictureFont& font);
    void SetTextColor(TColor color);

    void Rectangle(const TRect& rect);
    void Line(TPoint from, TPoint to);
    void Gradient(const TRect& rect, TColor color1, TColor color2, bool vertical);
    // How a text is kept inside its clip rectangle: by the text record's own clipping, or by a
    // clip region around the record as well, for the readers that leave the record's clipping
    // out (Inkscape, emf2svg). The region is narrowed to the rectangle after the state is saved
    // and goes with the state restored after the text, the objects selected staying as they were.
    enum class TTextClip { Record, Region };
    // dx holds the distance from each UTF-16 code unit's origin to the next one's, one for
    // each unit of text.
    void Text(TPoint origin, const TRect& clip, const QString& text,
              const std::vector<uint32_t>& dx, TTextClip textClip);

    // Deletes the objects, ends the file and gives its bytes; the stream is then spent.
    QByteArray Finish();

    // The largest number of pens, brushes or fonts kept alive at once, each: room for the
    // bands of a gradient and the colours drawn between two gradients, so that charts whose
    // segments share their colours create each brush once.
    static constexpr size_t MaxObjectsPerKind = 128;

private:
    struct TKeyHash {
        size_t operator()(uint32_t brush) const { return qHash(brush); }
        size_t operator()(const TPicturePen& pen) const {
            return qHashMulti(0, pen.Color, pen.Width);
        }
        size_t operator()(const TPictureFont& font) const {
            return qHashMulti(0, font.Name, font.Height, font.Style, font.Charset, font.Pitch);
        }
    };

    // The objects of one kind alive in the file, most recently selected first, and the one
    // selected: a stock object or the first of them. The last makes room when the kind is full.
    template <class Key> struct TObjects {
        struct TEntry {
            Key Value;
            uint32_t Handle;
        };
        std::list<TEntry> Recent;
        std::unordered_map<Key, typename std::list<TEntry>::iterator, TKeyHash> Index;
        uint32_t Selected = 0;
    };

    // Takes a record from libuemf's builders (malloc'ed) and appends it.
    void Append(char* record);
    // Room for one more record of the given size at the end of the file.
    char* NewRecord(uint32_t size);
    template <class Record> void Put(const Record& record) {
        std::memcpy(NewRecord(uint32_t(sizeof record)), &record, sizeof record);
    }
    template <class Key, class Build>
    void SelectObject(TObjects<Key>& objects, const Key& key, Build build);
    template <class Key> void DeleteObjects(TObjects<Key>& objects, uint32_t stock);
    void SelectStock(uint32_t& selected, uint32_t handle);

    QByteArray FBytes; // grown ahead; the file is its first FSize bytes
    qsizetype FSize = 0;
    uint32_t FRecords = 0;
    float FScaleX = 1;
    float FScaleY = 1;
    TObjects<TPicturePen> FPens;
    TObjects<uint32_t> FBrushes;
    TObjects<TPictureFont> FFonts;
    std::vector<uint32_t> FFreeHandles;
    uint32_t FNextHandle = 1; // handle 0 is the metafile itself
    std::optional<uint32_t> FTextColor;
};
