/*
 * Walks the bytes of a metafile once, keeping a table of live objects, the current drawing state
 * and a stack of saved states. Each line, rectangle, gradient and text is copied into the result
 * together with the state at that moment, and tests then pick draws by record type. Faults are
 * added as non-fatal test failures, so the walk goes on after them unless the next record can no
 * longer be found. At the end the header's totals are compared with what was read.
 */
#pragma once

// Reads an enhanced metafile back the way a player does: record by record, following the
// object table and the saved states, so tests can ask what each drawing record was drawn with.
// Every fault a player would stumble over (a record libuemf's checks refuse, a handle used
// before it is created or after it is deleted, an object left undeleted, a state restored that
// was never saved or saved and never restored) is reported as a test failure.

#include <uemf.h>
#include <uemf_safe.h>

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <variant>
#include <vector>

struct TEmfRecord {
    // Bytes holds the whole record, its type and size included, so offsets count from the record's
    // start.
    uint32_t Type = 0;
    QByteArray Bytes;

    // Copies instead of casting, as the bytes may not be aligned for T. A record shorter than T
    // leaves the remaining fields zero.
    template <class T> T As() const {
        T value{};
        std::memcpy(&value, Bytes.constData(), std::min(sizeof(T), size_t(Bytes.size())));
        return value;
    }
    // A read that would pass the end of the record gives 0.
    uint32_t U32(size_t offset) const {
        uint32_t value = 0;
        if (offset + 4 <= size_t(Bytes.size()))
            std::memcpy(&value, Bytes.constData() + offset, 4);
        return value;
    }
};

struct TEmfPen {
    bool Null = false;
    // Tells a pen made by EMR_EXTCREATEPEN from one made by EMR_CREATEPEN.
    bool Extended = false;
    uint32_t Style = 0;
    uint32_t Width = 0;
    uint32_t Color = 0;
};

struct TEmfBrush {
    bool Null = false;
    uint32_t Color = 0;
};

struct TEmfFont {
    U_LOGFONT LogFont{};
    // The name lies in a fixed array, and the length limit ends the loop even when no terminator
    // is found.
    QString Face() const {
        const auto* face = reinterpret_cast<const char16_t*>(LogFont.lfFaceName);
        size_t length = 0;
        while (length < U_LF_FACESIZE && face[length])
            ++length;
        return QString::fromUtf16(face, qsizetype(length));
    }
};

// A drawing record with the objects, text colour and clip region in force when it was played.
struct TEmfDraw {
    // All the members are copies, so later selections, deletions and restores don't alter a draw
    // already noted.
    TEmfRecord Record;
    U_POINTL From{}; // the current position, for EMR_LINETO
    TEmfPen Pen;
    TEmfBrush Brush;
    TEmfFont Font;
    uint32_t TextColor = 0;
    std::optional<U_RECTL> ClipRegion; // none: the whole picture

    // EMR_EXTTEXTOUTW only.
    QString Text() const {
        // offString counts from the record's start and nChars counts UTF-16 units, so a surrogate
        // pair is two.
        const auto text = Record.As<U_EMREXTTEXTOUTW>().emrtext;
        return QString::fromUtf16(
            reinterpret_cast<const char16_t*>(Record.Bytes.constData() + text.offString),
            qsizetype(text.nChars));
    }
    // The clip rectangle follows the fixed part of the record. It is meaningful only for records
    // written with one.
    U_RECTL TextClip() const {
        U_RECTL clip{};
        std::memcpy(&clip, Record.Bytes.constData() + sizeof(U_EMREXTTEXTOUTW), sizeof(clip));
        return clip;
    }
    std::vector<uint32_t> TextDx() const {
        const auto text = Record.As<U_EMREXTTEXTOUTW>().emrtext;
        // The offset of the advances stands right after the clip rectangle. There is one 32-bit
        // advance for each UTF-16 unit, not for each character.
        const uint32_t offDx = Record.U32(sizeof(U_EMREXTTEXTOUTW) + sizeof(U_RECTL));
        std::vector<uint32_t> dx;
        for (uint32_t i = 0; i < text.nChars; ++i)
            dx.push_back(Record.U32(offDx + 4 * i));
        return dx;
    }
};

struct TEmfPlayback {
    U_EMRHEADER Header{};
    QString Description;
    std::vector<TEmfRecord> Records;
    std::vector<TEmfDraw> Draws;
    std::map<uint32_t, int> Counts; // records by type
    // The peak number of created objects alive at once; stock objects aren't counted.
    size_t MostObjectsAlive = 0;

    // Returns copies in file order, so an index into the result follows the order of drawing.
    std::vector<TEmfDraw> DrawsOf(uint32_t type) const {
        std::vector<TEmfDraw> result;
        for (const auto& draw : Draws)
            if (draw.Record.Type == type)
                result.push_back(draw);
        return result;
    }
    // A type that never occurred counts as 0. Records that draw nothing are counted as well.
    int Count(uint32_t type) const {
        const auto found = Counts.find(type);
        return found == Counts.end() ? 0 : found->second;
    }
};

// Lets EXPECT_EQ compare rectangles. It stands in the global namespace, where U_RECTL is, so that
// gtest's templates find it.
inline bool operator==(const U_RECTL& a, const U_RECTL& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The bytes lie as red, green, blue and a reserved one, which on a little-endian machine reads as
// 0x00BBGGRR, the layout of TColor.
inline uint32_t EmfColor(U_COLORREF color) {
    uint32_t value = 0;
    std::memcpy(&value, &color, 4);
    return value;
}

// A record header that is cut off or a bad size ends the walk, since the next record can't be
// located without them. Other faults are reported and playing continues, so one run may show
// several.
inline TEmfPlayback PlayEmf(const QByteArray& bytes) {
    TEmfPlayback result;
    using TObject = std::variant<TEmfPen, TEmfBrush, TEmfFont>;
    std::map<uint32_t, TObject> objects;
    // What EMR_SAVEDC saves and EMR_RESTOREDC brings back.
    struct TState {
        TEmfPen Pen{false, false, U_PS_SOLID, 0, 0};
        TEmfBrush Brush{false, 0xFFFFFF};
        TEmfFont Font;
        // In the order of TObject's alternatives (pen, brush, font), so that a variant's index()
        // picks the slot.
        uint32_t Selected[3] = {U_BLACK_PEN, U_WHITE_BRUSH, U_SYSTEM_FONT};
        uint32_t TextColor = 0;
        std::optional<U_RECTL> ClipRegion;
    };
    TState state;
    std::vector<TState> saved;
    // These names refer to the members of state, so assigning the whole state on a restore renews
    // them all.
    auto& [pen, brush, font, selected, textColor, clipRegion] = state;
    U_POINTL position{};
    bool ended = false;

    // Handle 0 is reserved for the metafile itself and counted in nHandles: with nHandles 4,
    // handles 1 to 3 are valid. The object is stored even after a failure, so that later records
    // can still be played.
    const auto create = [&](uint32_t handle, TObject object) {
        if (handle == 0 || handle >= result.Header.nHandles)
            ADD_FAILURE() << "handle " << handle << " outside the table of "
                          << result.Header.nHandles;
        if (objects.count(handle))
            ADD_FAILURE() << "handle " << handle << " created while in use";
        objects[handle] = object;
        result.MostObjectsAlive = std::max(result.MostObjectsAlive, objects.size());
    };

    size_t offset = 0;
    while (offset < size_t(bytes.size()) && !ended) {
        // Type and size take four bytes each.
        if (offset + 8 > size_t(bytes.size())) {
            ADD_FAILURE() << "record header cut off at " << offset;
            break;
        }
        TEmfRecord record;
        std::memcpy(&record.Type, bytes.constData() + offset, 4);
        uint32_t size = 0;
        std::memcpy(&size, bytes.constData() + offset + 4, 4);
        // The size includes those eight bytes and must be a multiple of four. A size of 0 would
        // keep the loop at the same offset for ever.
        if (size < 8 || size % 4 != 0 || offset + size > size_t(bytes.size())) {
            ADD_FAILURE() << "record of type " << record.Type << " at " << offset
                          << " has a bad size " << size;
            break;
        }
        record.Bytes = bytes.mid(qsizetype(offset), qsizetype(size));
        if (!U_emf_record_safe(record.Bytes.constData()))
            ADD_FAILURE() << "libuemf refuses the record of type " << record.Type << " at "
                          << offset;
        ++result.Counts[record.Type];
        // Moved on before the switch, so a case that breaks off early still leads to the next
        // record.
        offset += size;

        switch (record.Type) {
        case U_EMR_HEADER: {
            // The record is added to the list only after the switch, so the list is still empty
            // while the first record is played.
            if (!result.Records.empty())
                ADD_FAILURE() << "a second header";
            result.Header = record.As<U_EMRHEADER>();
            const auto* text = reinterpret_cast<const char16_t*>(record.Bytes.constData() +
                                                                 result.Header.offDescription);
            // The length covers the terminators inside the description too, so compare its
            // beginning rather than the whole.
            result.Description = QString::fromUtf16(text, qsizetype(result.Header.nDescription));
            break;
        }
        case U_EMR_CREATEPEN: {
            const auto r = record.As<U_EMRCREATEPEN>();
            // The width is stored as a point, of which only x counts.
            create(r.ihPen, TEmfPen{false, false, r.lopn.lopnStyle, uint32_t(r.lopn.lopnWidth.x),
                                    EmfColor(r.lopn.lopnColor)});
            break;
        }
        case U_EMR_EXTCREATEPEN: {
            const auto r = record.As<U_EMREXTCREATEPEN>();
            create(r.ihPen, TEmfPen{false, true, r.elp.elpPenStyle, r.elp.elpWidth,
                                    EmfColor(r.elp.elpColor)});
            break;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            const auto r = record.As<U_EMRCREATEBRUSHINDIRECT>();
            create(r.ihBrush, TEmfBrush{r.lb.lbStyle == U_BS_NULL, EmfColor(r.lb.lbColor)});
            break;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            const auto r = record.As<U_EMREXTCREATEFONTINDIRECTW>();
            create(r.ihFont, TEmfFont{r.elfw.elfLogFont});
            break;
        }
        case U_EMR_SELECTOBJECT: {
            const uint32_t handle = record.As<U_EMRSELECTOBJECT>().ihObject;
            TObject object;
            // Stock handles carry the top bit and are never in the table of created objects.
            if (handle & U_STOCK_OBJECT) {
                switch (handle) {
                case U_NULL_PEN:
                    object = TEmfPen{true};
                    break;
                case U_BLACK_PEN:
                    object = TEmfPen{false, false, U_PS_SOLID, 0, 0};
                    break;
                case U_NULL_BRUSH:
                    object = TEmfBrush{true};
                    break;
                case U_WHITE_BRUSH:
                    object = TEmfBrush{false, 0xFFFFFF};
                    break;
                case U_SYSTEM_FONT:
                    object = TEmfFont{};
                    break;
                default:
                    ADD_FAILURE() << "unexpected stock object " << std::hex << handle;
                }
            } else if (!objects.count(handle)) {
                // The earlier selection stays in force.
                ADD_FAILURE() << "handle " << handle << " selected but not alive";
                break;
            } else {
                object = objects[handle];
            }
            selected[object.index()] = handle;
            if (const auto* p = std::get_if<TEmfPen>(&object))
                pen = *p;
            else if (const auto* b = std::get_if<TEmfBrush>(&object))
                brush = *b;
            else
                font = std::get<TEmfFont>(object);
            break;
        }
        case U_EMR_DELETEOBJECT: {
            const uint32_t handle = record.As<U_EMRDELETEOBJECT>().ihObject;
            if (!objects.count(handle)) {
                ADD_FAILURE() << "handle " << handle << " deleted but not alive";
                break;
            }
            if (selected[objects[handle].index()] == handle)
                ADD_FAILURE() << "handle " << handle << " deleted while selected";
            // Restoring such a state would select a handle that no longer exists.
            for (const TState& s : saved)
                if (s.Selected[objects[handle].index()] == handle)
                    ADD_FAILURE() << "handle " << handle << " deleted while a saved state holds it";
            objects.erase(handle);
            break;
        }
        case U_EMR_SAVEDC:
            saved.push_back(state);
            break;
        case U_EMR_RESTOREDC: {
            const int32_t relative = record.As<U_EMRRESTOREDC>().iRelative;
            // The count must be negative: -1 is the latest saved state. It is widened to 64 bits
            // before negating, as the lowest 32-bit value has no positive counterpart.
            if (relative >= 0 || size_t(-int64_t(relative)) > saved.size()) {
                ADD_FAILURE() << "EMR_RESTOREDC " << relative << " with " << saved.size()
                              << " states saved";
                break;
            }
            // With three states saved and -2, the stack is cut to 3 - 2 + 1 = 2, the second state
            // is taken and one remains.
            saved.resize(saved.size() - size_t(-int64_t(relative)) + 1);
            state = saved.back();
            saved.pop_back();
            break;
        }
        case U_EMR_INTERSECTCLIPRECT: {
            const U_RECTL r = record.As<U_EMRINTERSECTCLIPRECT>().rclClip;
            // A region only ever shrinks until a restore: 0 to 100 cut with 50 to 150 leaves 50 to
            // 100. The first rectangle is taken as it is.
            clipRegion = clipRegion ? U_RECTL{std::max(r.left, clipRegion->left),
                                              std::max(r.top, clipRegion->top),
                                              std::min(r.right, clipRegion->right),
                                              std::min(r.bottom, clipRegion->bottom)}
                                    : r;
            break;
        }
        case U_EMR_SETTEXTCOLOR:
            textColor = EmfColor(record.As<U_EMRSETTEXTCOLOR>().crColor);
            break;
        case U_EMR_MOVETOEX:
            position = record.As<U_EMRMOVETOEX>().ptl;
            break;
        case U_EMR_LINETO:
        case U_EMR_RECTANGLE:
        case U_EMR_GRADIENTFILL:
        case U_EMR_EXTTEXTOUTW:
            result.Draws.push_back({record, position, pen, brush, font, textColor, clipRegion});
            // Done after the draw is noted, so From is the line's start and the next line begins
            // at this one's end.
            if (record.Type == U_EMR_LINETO)
                position = record.As<U_EMRLINETO>().ptl;
            break;
        case U_EMR_EOF:
            ended = true;
            break;
        default:
            break;
        }
        result.Records.push_back(record);
    }

    if (result.Records.empty() || result.Records.front().Type != U_EMR_HEADER)
        ADD_FAILURE() << "the file does not start with a header";
    if (!ended)
        ADD_FAILURE() << "no EMR_EOF";
    // Fails as well when the walk stopped early at a bad record.
    if (offset != size_t(bytes.size()))
        ADD_FAILURE() << "bytes after EMR_EOF";
    if (result.Header.nBytes != uint32_t(bytes.size()))
        ADD_FAILURE() << "header nBytes " << result.Header.nBytes << ", file " << bytes.size();
    // The header and EMR_EOF are records too and are included in both numbers.
    if (result.Header.nRecords != result.Records.size())
        ADD_FAILURE() << "header nRecords " << result.Header.nRecords << ", file "
                      << result.Records.size();
    if (!objects.empty())
        ADD_FAILURE() << objects.size() << " objects left undeleted";
    if (!saved.empty())
        ADD_FAILURE() << saved.size() << " saved states left unrestored";
    return result;
}
