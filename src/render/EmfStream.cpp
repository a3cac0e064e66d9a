/*
 * Turns drawing calls into a finished metafile in one growing buffer. The constructor writes the
 * header and the text modes, the Select methods and SetTextColor add records only when something
 * changes, and the drawing methods use whatever is selected at that moment. Ready-made structures
 * go through Put and malloc'ed library records through Append; both get their space from
 * NewRecord, which also counts the records. Finish must come last: it deletes the objects, closes
 * the file and fills in the header totals known only then.
 */
#include "render/EmfStream.h"

#include "model/TarvoError.h"

#include <QCoreApplication>

#include <uemf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

static_assert(std::endian::native == std::endian::little,
              "the records are written in the host's byte order, which EMF requires to be "
              "little-endian");

namespace {
struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using TMalloced = std::unique_ptr<T, TFree>;

// Each reader of the file sees the same colour as the preview: the red, green and blue bytes as
// they stand, also for a value that names a system colour.
U_COLORREF ColorRef(TColor color) {
    const auto value = static_cast<uint32_t>(color);
    return colorref3_set(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Logical units as EMF states bounds: both edges inside.
U_RECTL InclusiveBounds(const TRect& rect) {
    return {rect.Left, rect.Top, std::max(rect.Left, rect.Right - 1),
            std::max(rect.Top, rect.Bottom - 1)};
}

int32_t FrameSide(double mm) {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here.
    if (!(mm > 0))
        return 1;
    // The clamp works on the double, before the cast, so an infinite or huge side cannot overflow
    // the integer.
    return int32_t(std::clamp(std::round(mm * 100), 1.0, double(MaxEmfFrameSide)));
}

// The reference device along one axis: whole millimetres and device units in the ratio of the
// picture's units to the frame, so that one logical unit is one device unit. A small picture
// gets a device a whole multiple of the frame, for the ratio to be right to a hundredth of a
// percent.
struct TDeviceAxis {
    int32_t Units;
    int32_t Millimetres;
};

// Example: 500 units over 1234 hundredths are about 40.519 units per millimetre. At 12 mm the
// rounded 486 units are off by 0.05 percent, and 24 and 36 mm are still too coarse; 48 mm gives
// 1945 units, off by about 0.005 percent, and the search stops. If no multiple is close enough,
// the last one tried is used.
TDeviceAxis DeviceAxis(int32_t pictureUnits, int32_t frameHundredths) {
    const double perMm = pictureUnits * 100.0 / frameHundredths;
    const int32_t frameMm = std::max(1, int32_t(std::lround(frameHundredths / 100.0)));
    TDeviceAxis axis{};
    for (int32_t mm = frameMm; mm <= std::max(frameMm, MaxEmfFrameSide / 100); mm += frameMm) {
        axis = {int32_t(std::clamp(std::round(perMm * mm), 1.0,
                                   double(std::numeric_limits<int32_t>::max()))),
                mm};
        if (std::abs(axis.Units / (perMm * mm) - 1) < 1e-4)
            break;
    }
    return axis;
}

uint32_t PitchAndFamily(uint8_t pitch) {
    // The model counts 1 as variable and 2 as fixed, the reverse of the GDI constants, so the
    // value cannot be passed through unchanged.
    switch (pitch) {
    case 1:
        return U_VARIABLE_PITCH;
    case 2:
        return U_FIXED_PITCH;
    default:
        return U_DEFAULT_PITCH;
    }
}

// Face names longer than the field are cut, never inside a surrogate pair.
void CopyFaceName(const QString& name, uint16_t (&face)[U_LF_FACESIZE]) {
    // One unit is held back for the terminating zero; the zero fill below supplies it and clears
    // the tail of the field.
    qsizetype length = std::min<qsizetype>(name.size(), U_LF_FACESIZE - 1);
    if (length > 0 && name[length - 1].isHighSurrogate())
        --length;
    std::fill(std::begin(face), std::end(face), uint16_t(0));
    std::memcpy(face, name.utf16(), size_t(length) * sizeof(uint16_t));
}

// Two zero-terminated strings and a closing zero, as an EMF description requires. The last zero is
// the literal's own terminator, which std::size counts in the header call.
const char16_t Description[] = u"TarvoCharts\0Chart\0";
} // namespace

TEmfFrame EmfFrame(double widthMm, double heightMm) {
    return {FrameSide(widthMm), FrameSide(heightMm)};
}

// An empty or negative picture side becomes one unit, which keeps the divisions by device units
// below valid.
TEmfStream::TEmfStream(int32_t width, int32_t height, const TEmfFrame& frame) {
    const int32_t unitsX = std::max(width, int32_t(1));
    const int32_t unitsY = std::max(height, int32_t(1));
    const int32_t frameX = frame.Width;
    const int32_t frameY = frame.Height;
    const TDeviceAxis deviceX = DeviceAxis(unitsX, frameX);
    const TDeviceAxis deviceY = DeviceAxis(unitsY, frameY);
    // Hundredths of a millimetre per device unit, which each text record repeats. With 48 mm and
    // 1945 units this is 4800 / 1945, about 2.47.
    FScaleX = float(deviceX.Millimetres * 100.0 / deviceX.Units);
    FScaleY = float(deviceY.Millimetres * 100.0 / deviceY.Units);

    FBytes.resize(64 * 1024);
    // This has to be the first record, because Finish patches the header at the start of the
    // buffer.
    Append(U_EMRHEADER_set(
        {0, 0, unitsX, unitsY}, {0, 0, frameX, frameY}, nullptr, std::size(Description),
        reinterpret_cast<uint16_t*>(const_cast<char16_t*>(Description)),
        {deviceX.Units, deviceY.Units}, {deviceX.Millimetres, deviceY.Millimetres}, 0));
    // These two modes hold for the whole file: text leaves its background unpainted, and the
    // origin given to Text is the left end of the baseline.
    Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
}

// Ownership is taken before anything can throw, so the library's block is freed on every path. A
// null record means the builder could not allocate.
void TEmfStream::Append(char* record) {
    const TMalloced<char> owned(record);
    if (!record)
        throw std::bad_alloc();
    uint32_t size;
    std::memcpy(&size, record + offsetof(U_EMR, nSize), sizeof(size));
    std::memcpy(NewRecord(size), record, size);
}

// The pointer is good only until the next call, since growing may move the buffer; a record must
// be filled before another is started. Doubling keeps the copying cheap over thousands of records.
char* TEmfStream::NewRecord(uint32_t size) {
    if (FBytes.size() - FSize < qsizetype(size))
        FBytes.resize(std::max(FBytes.size() * 2, FSize + qsizetype(size)));
    char* record = FBytes.data() + FSize;
    FSize += size;
    ++FRecords;
    return record;
}

// Leaves the object for key selected and at the front of the list, creating it through build if it
// is not alive. A created object that is selected is therefore the front one, and eviction takes
// the back.
template <class Key, class Build>
void TEmfStream::SelectObject(TObjects<Key>& objects, const Key& key, Build build) {
    static_assert(MaxObjectsPerKind >= 2, "the selected object is never the one to make room");
    auto& recent = objects.Recent;
    if (!recent.empty() && recent.front().Value == key) {
        // The front object need not be the selected one: a null pen or brush may have been chosen
        // since, and then a select record is still written.
        SelectStock(objects.Selected, recent.front().Handle);
        return;
    }
    const auto found = objects.Index.find(key);
    if (found != objects.Index.end()) {
        // Splicing moves the node without invalidating its iterator, so the index entry stays
        // correct.
        recent.splice(recent.begin(), recent, found->second);
    } else {
        if (recent.size() >= MaxObjectsPerKind) {
            const auto& unused = recent.back();
            // The entry is held by reference, so its handle and key are used up before pop_back
            // destroys it.
            Put(U_EMRDELETEOBJECT{{U_EMR_DELETEOBJECT, sizeof(U_EMRDELETEOBJECT)}, unused.Handle});
            FFreeHandles.push_back(unused.Handle);
            objects.Index.erase(unused.Value);
            recent.pop_back();
        }
        // Freed handles are reused across all three kinds, so numbers stop at 3 × 128 = 384
        // however many objects the file creates.
        uint32_t handle = FNextHandle;
        if (FFreeHandles.empty())
            ++FNextHandle;
        else {
            handle = FFreeHandles.back();
            FFreeHandles.pop_back();
        }
        // The creation record has to precede the select record written at the end.
        build(handle);
        recent.push_front({key, handle});
        objects.Index.emplace(key, recent.begin());
    }
    SelectStock(objects.Selected, recent.front().Handle);
}

template <class Key> void TEmfStream::DeleteObjects(TObjects<Key>& objects, uint32_t stock) {
    if (objects.Recent.empty())
        return;
    // Selecting a stock object first means that none of the objects is deleted while still
    // selected.
    SelectStock(objects.Selected, stock);
    for (const auto& entry : objects.Recent)
        Put(U_EMRDELETEOBJECT{{U_EMR_DELETEOBJECT, sizeof(U_EMRDELETEOBJECT)}, entry.Handle});
    objects.Recent.clear();
    objects.Index.clear();
}

// Serves created handles as well as stock ones. Selected starts at 0, which is never an object's
// handle, so the first selection of each kind is always written.
void TEmfStream::SelectStock(uint32_t& selected, uint32_t handle) {
    if (selected == handle)
        return;
    Put(U_EMRSELECTOBJECT{{U_EMR_SELECTOBJECT, sizeof(U_EMRSELECTOBJECT)}, handle});
    selected = handle;
}

void TEmfStream::SelectPen(const std::optional<TPicturePen>& pen) {
    if (!pen) {
        SelectStock(FPens.Selected, U_NULL_PEN);
        return;
    }
    // Normalised so that pens differing only in the colour's upper byte, or in how far the width
    // is below zero, share one object.
    const TPicturePen key = {static_cast<TColor>(static_cast<uint32_t>(pen->Color) & 0xFFFFFF),
                             std::max(pen->Width, int32_t(0))};
    SelectObject(FPens, key, [&](uint32_t handle) {
        if (key.Width == 0) {
            Append(U_EMRCREATEPEN_set(
                handle, logpen_set(U_PS_SOLID, point32_set(0, 0), ColorRef(key.Color))));
            return;
        }
        // A wide line needs an extended pen to ask for round ends and joins. The library copies
        // this description into the record, so it is freed here separately.
        const TMalloced<U_EXTLOGPEN> pen(
            extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_ROUND | U_PS_JOIN_ROUND,
                          uint32_t(key.Width), U_BS_SOLID, ColorRef(key.Color), 0, 0, nullptr));
        if (!pen)
            throw std::bad_alloc();
        Append(U_EMREXTCREATEPEN_set(handle, nullptr, 0, nullptr, pen.get()));
    });
}

void TEmfStream::SelectBrush(const std::optional<TColor>& brush) {
    if (!brush) {
        SelectStock(FBrushes.Selected, U_NULL_BRUSH);
        return;
    }
    const uint32_t key = static_cast<uint32_t>(*brush) & 0xFFFFFF;
    SelectObject(FBrushes, key, [&](uint32_t handle) {
        Put(U_EMRCREATEBRUSHINDIRECT{{U_EMR_CREATEBRUSHINDIRECT, sizeof(U_EMRCREATEBRUSHINDIRECT)},
                                     handle,
                                     {U_BS_SOLID, ColorRef(TColor(key)), 0}});
    });
}

void TEmfStream::SelectFont(const TPictureFont& font) {
    SelectObject(FFonts, font, [&](uint32_t handle) {
        uint16_t face[U_LF_FACESIZE];
        CopyFaceName(font.Name, face);
        // A negative height asks for the height of the characters themselves; a positive one would
        // mean the line cell, including internal leading.
        const U_LOGFONT logFont =
            logfont_set(-std::max(font.Height, int32_t(0)), 0, 0, 0,
                        (font.Style & fsBold) ? U_FW_BOLD : U_FW_NORMAL,
                        (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                        (font.Style & fsStrikeOut) != 0, font.Charset, U_OUT_DEFAULT_PRECIS,
                        U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, PitchAndFamily(font.Pitch), face);
        U_LOGFONT_PANOSE full = logfont_panose_set(logFont, nullptr, nullptr, 0,
                                                   panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        Append(U_EMREXTCREATEFONTINDIRECTW_set(handle, nullptr, reinterpret_cast<char*>(&full)));
    });
}

// The remembered colour starts empty, so the first call writes a record even for black.
void TEmfStream::SetTextColor(TColor color) {
    const uint32_t value = static_cast<uint32_t>(color) & 0xFFFFFF;
    if (FTextColor == value)
        return;
    Put(U_EMRSETTEXTCOLOR{{U_EMR_SETTEXTCOLOR, sizeof(U_EMRSETTEXTCOLOR)}, ColorRef(color)});
    FTextColor = value;
}

// Outline and fill come from the current pen and brush, so callers select both beforehand.
void TEmfStream::Rectangle(const TRect& rect) {
    Put(U_EMRRECTANGLE{{U_EMR_RECTANGLE, sizeof(U_EMRRECTANGLE)},
                       {rect.Left, rect.Top, rect.Right, rect.Bottom}});
}

void TEmfStream::Line(TPoint from, TPoint to) {
    Put(U_EMRMOVETOEX{{U_EMR_MOVETOEX, sizeof(U_EMRMOVETOEX)}, {from.X, from.Y}});
    Put(U_EMRLINETO{{U_EMR_LINETO, sizeof(U_EMRLINETO)}, {to.X, to.Y}});
}

void TEmfStream::Gradient(const TRect& rect, TColor color1, TColor color2, bool vertical) {
    const auto channel = [](TColor color, int shift) {
        // Vertex channels are 16 bits wide with the colour in the upper byte: 0x80 becomes 0x8000.
        return uint16_t(((static_cast<uint32_t>(color) >> shift) & 0xFF) << 8);
    };
    // Two opposite corners define the rectangle: the first colour belongs to the left and top
    // edges, the second to the right and bottom.
    U_TRIVERTEX vertices[2] = {
        {rect.Left, rect.Top, channel(color1, 0), channel(color1, 8), channel(color1, 16), 0},
        {rect.Right, rect.Bottom, channel(color2, 0), channel(color2, 8), channel(color2, 16), 0}};
    U_GRADIENT4 corners = {0, 1};
    Append(U_EMRGRADIENTFILL_set(InclusiveBounds(rect), 2, 1,
                                 vertical ? U_GRADIENT_FILL_RECT_V : U_GRADIENT_FILL_RECT_H,
                                 vertices, reinterpret_cast<uint32_t*>(&corners)));
}

// The record as libuemf lays it out: the fixed part, the clip rectangle, the offset of the
// advances, the string padded to whole 32-bit words, then the advances.
void TEmfStream::Text(TPoint origin, const TRect& clip, const QString& text,
                      const std::vector<uint32_t>& dx, TTextClip textClip) {
    const auto chars = uint32_t(text.size());
    // Three units take 6 bytes and are padded to 8, so the advances start on a 32-bit boundary.
    const uint32_t stringBytes = (chars * 2 + 3) & ~3u;
    const uint32_t offString = sizeof(U_EMREXTTEXTOUTW) + sizeof(U_RECTL) + sizeof(U_OFFDX);
    const uint32_t offDx = offString + stringBytes;
    const uint64_t size = uint64_t(offDx) + uint64_t(chars) * sizeof(uint32_t);
    // Checked before anything is written, so a text that is too long, or has fewer advances than
    // units, leaves the stream as it was.
    if (size > std::numeric_limits<uint32_t>::max() || dx.size() < chars)
        throw ETarvoError(QCoreApplication::translate(
            "EmfStream", "Текст слишком длинный для расширенного метафайла"));

    const U_RECTL clipRect = {clip.Left, clip.Top, clip.Right, clip.Bottom};
    if (textClip == TTextClip::Region) {
        // Nothing up to the matching restore selects an object or sets the text colour, so the
        // remembered selections stay true afterwards.
        Put(U_EMRSAVEDC{{U_EMR_SAVEDC, sizeof(U_EMRSAVEDC)}});
        Put(U_EMRINTERSECTCLIPRECT{{U_EMR_INTERSECTCLIPRECT, sizeof(U_EMRINTERSECTCLIPRECT)},
                                   clipRect});
    }
    U_EMREXTTEXTOUTW head{};
    head.emr = {U_EMR_EXTTEXTOUTW, uint32_t(size)};
    head.rclBounds = InclusiveBounds(clip);
    head.iGraphicsMode = U_GM_COMPATIBLE;
    head.exScale = FScaleX;
    head.eyScale = FScaleY;
    head.emrtext = {{origin.X, origin.Y}, chars, offString, U_ETO_CLIPPED};

    char* record = NewRecord(uint32_t(size));
    std::memcpy(record, &head, sizeof head);
    std::memcpy(record + sizeof head, &clipRect, sizeof clipRect);
    std::memcpy(record + sizeof head + sizeof clipRect, &offDx, sizeof offDx);
    std::memcpy(record + offString, text.utf16(), size_t(chars) * 2);
    // Grown buffer space is not initialised, so the padding is cleared explicitly.
    std::memset(record + offString + chars * 2, 0, stringBytes - chars * 2);
    std::memcpy(record + offDx, dx.data(), size_t(chars) * sizeof(uint32_t));
    // Comes after the text record is completely filled, as this Put may move the buffer. The -1
    // means the most recently saved state.
    if (textClip == TTextClip::Region)
        Put(U_EMRRESTOREDC{{U_EMR_RESTOREDC, sizeof(U_EMRRESTOREDC)}, -1});
}

QByteArray TEmfStream::Finish() {
    // Each kind falls back to its own stock object, and the deletions must stand before the end
    // record.
    DeleteObjects(FPens, U_BLACK_PEN);
    DeleteObjects(FBrushes, U_WHITE_BRUSH);
    DeleteObjects(FFonts, U_SYSTEM_FONT);
    EMFTRACK track = {};
    Append(U_EMREOF_set(0, nullptr, &track));
    // Cuts off the space grown ahead, so that the size checked and stored below is that of the
    // records alone.
    FBytes.truncate(FSize);
    if (uint64_t(FBytes.size()) > std::numeric_limits<uint32_t>::max())
        throw ETarvoError(QCoreApplication::translate(
            "EmfStream", "Рисунок слишком велик, чтобы сохранить его как расширенный метафайл"));

    U_EMRHEADER header;
    // Copied out, changed and copied back, which leaves the description behind the fixed header
    // untouched. The record count already includes the header and the end record.
    std::memcpy(&header, FBytes.constData(), sizeof(header));
    header.nBytes = uint32_t(FBytes.size());
    header.nRecords = FRecords;
    // The next unused handle equals the number of table slots, with slot 0 for the metafile; at
    // most 385, it fits 16 bits.
    header.nHandles = uint16_t(FNextHandle);
    header.nPalEntries = 0;
    std::memcpy(FBytes.data(), &header, sizeof(header));
    return std::move(FBytes);
}
