/*
 * Gathers the fonts and glyphs a page uses, then writes the embedded fonts into the PDF cut down
 * to those glyphs. While the page is drawn, Use gives a font its index and Advance notes a glyph
 * with its width and character. Write has to come after the drawing, since only then is the set of
 * glyphs complete; it has HarfBuzz cut the font and writes its dictionaries, widths, character map
 * and program. The tables HarfBuzz reads are shared by the whole program under locks, while the
 * indexes and glyph lists belong to one TPdfFonts.
 */
#include "render/PdfFonts.h"

#include "render/PdfFile.h"

#include <QMutex>
#include <QtEndian>

#include <hb-subset.h>
#include <memory>

namespace {

// The size is left out of the key, so one face used at several sizes is a single entry. That works
// because widths are kept in thousandths of the size and the tables do not depend on it.
QString FontKey(const QRawFont& font) {
    return QStringLiteral("%1\n%2\n%3\n%4")
        .arg(font.familyName(), font.styleName())
        .arg(font.weight())
        .arg(int(font.style()));
}

// The font's tables as HarfBuzz asks for them, each read from the font engine once in the
// program's life and lent to HarfBuzz without a copy: reading the outlines of a font anew took
// most of the time of a small chart's PDF. Exports run on several threads.
class TFontTables {
public:
    explicit TFontTables(const QRawFont& font) : FFont(font) {}
    ~TFontTables() {
        for (auto& [tag, blob] : FBlobs)
            hb_blob_destroy(blob);
    }
    TFontTables(const TFontTables&) = delete;
    TFontTables& operator=(const TFontTables&) = delete;

    // This lock covers only the lookup and the making of an empty entry; the slow reading of
    // tables happens later under the entry's own lock, so that threads using different fonts do
    // not wait for each other.
    static std::shared_ptr<TFontTables> Of(const QRawFont& font) {
        static QMutex mutex;
        // Never destroyed: at the program's end the font engines the tables were read from may
        // be gone before the statics.
        static auto* known = new std::map<QString, std::shared_ptr<TFontTables>>;
        const QMutexLocker lock(&mutex);
        auto& tables = (*known)[FontKey(font)];
        if (!tables)
            tables = std::make_shared<TFontTables>(font);
        return tables;
    }

    // HarfBuzz's callback for a table; the last argument is the pointer given when the face was
    // created.
    static hb_blob_t* Reference(hb_face_t*, hb_tag_t tag, void* tables) {
        return static_cast<TFontTables*>(tables)->Table(tag);
    }

private:
    hb_blob_t* Table(hb_tag_t tag) {
        // Held through the reading too, so that a second thread asking for the same table waits
        // for the blob instead of finding the null placeholder.
        const QMutexLocker lock(&FMutex);
        auto [at, added] = FBlobs.emplace(tag, nullptr);
        if (added) {
            // A tag packs four characters, the first in the highest byte: 0x68656164 is "head".
            const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
            // The array lives on the heap because the blob only points at its bytes; the callback
            // deletes it when the blob's last reference goes.
            auto* table = new QByteArray(FFont.fontTable(name));
            at->second =
                hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY,
                               table, [](void* data) { delete static_cast<QByteArray*>(data); });
        }
        // HarfBuzz releases the reference it gets, so the map keeps one of its own and the blob
        // outlives the face.
        return hb_blob_reference(at->second);
    }

    QMutex FMutex;
    const QRawFont FFont;
    std::map<hb_tag_t, hb_blob_t*> FBlobs;
};

// The font program with only the glyphs given, at their own numbers; empty when HarfBuzz cannot
// cut the font.
QByteArray Subset(const QRawFont& raw, const std::map<quint32, double>& widths) {
    // Declared before the faces, and so released after them: they hold only a bare pointer to the
    // tables.
    const std::shared_ptr<TFontTables> tables = TFontTables::Of(raw);
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(
        hb_face_create_for_tables(TFontTables::Reference, tables.get(), nullptr), hb_face_destroy);
    std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
        hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!face || !input)
        return {};
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (const auto& entry : widths)
        hb_set_add(glyphs, entry.first);
    // Retained numbers let the page's codes, the width list and the identity map all use the
    // font's own glyph numbers. Without the flag HarfBuzz would renumber the glyphs and the page
    // would show wrong ones.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS |
                                               HB_SUBSET_FLAGS_NO_HINTING |
                                               HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // A PDF reader looks glyphs up by number and shapes nothing.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "morx", "DSIG", "cmap"})
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> subset(
        hb_subset_or_fail(face.get(), input.get()), hb_face_destroy);
    if (!subset)
        return {};
    hb_blob_t* blob = hb_face_reference_blob(subset.get());
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    // Copies the bytes, which belong to the blob and go with it below.
    QByteArray program(data, qsizetype(length));
    hb_blob_destroy(blob);
    return program;
}

// A PostScript name of letters and digits, behind the six capitals that mark a subset.
std::string SubsetName(const QRawFont& font, int index) {
    // The index is written in base 26 from the last letter backwards: 0 gives "AAAAAA", 27 gives
    // "AAAABB". Fonts whose names are the same once other characters are dropped still differ by
    // it.
    std::string name(6, 'A');
    for (int i = 5, n = index; i >= 0 && n > 0; --i, n /= 26)
        name[size_t(i)] = char('A' + n % 26);
    name += '+';
    // Other characters, such as spaces or brackets, would need escaping in a PDF name or end it
    // early.
    for (QChar c : font.familyName() + font.styleName())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
    return name;
}

std::string Hex(quint32 value, int digits) {
    // The bit set just above the digits keeps leading zeros: 0x24 with 4 digits is 0x10024, and
    // cutting the first digit leaves "0024". The value has to fit in the digits.
    return QByteArray::number(value | (1ull << (4 * digits)), 16).mid(1).toUpper().toStdString();
}

std::string Utf16Hex(char32_t character) {
    if (character < 0x10000)
        return Hex(character, 4);
    // Beyond 16 bits a character takes a surrogate pair: U+1F600 has the offset 0xF600, which
    // gives D83D and DE00.
    const char32_t offset = character - 0x10000;
    return Hex(0xD800 + (offset >> 10), 4) + Hex(0xDC00 + (offset & 0x3FF), 4);
}

// The character map from glyph numbers to the characters they show, for search and copy.
QByteArray ToUnicode(const std::map<quint32, char32_t>& characters) {
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto entry = characters.begin();
    while (entry != characters.end()) {
        // A block's count stands before its entries, so they are gathered apart first. A block may
        // hold 100 at most: 250 characters make blocks of 100, 100 and 50, and an empty map makes
        // none.
        std::string block;
        int count = 0;
        for (; entry != characters.end() && count < 100; ++entry, ++count)
            block += "<" + Hex(entry->first, 4) + "> <" + Utf16Hex(entry->second) + ">\n";
        map += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return QByteArray::fromStdString(map);
}

} // namespace

int TPdfFonts::Use(const QRawFont& font) {
    // The index offered is the place the font would get at the end of the list. For a known key
    // emplace keeps the old index and nothing is pushed, so map and list stay in step.
    const auto [at, added] = FIndexes.emplace(FontKey(font), int(FFonts.size()));
    if (added)
        // TrueType outlines are found through their index, far smaller than the outlines.
        FFonts.push_back({font, !font.fontTable("loca").isEmpty(), {}});
    return at->second;
}

double TPdfFonts::Advance(int font, quint32 glyph, char32_t character) {
    TFont& entry = FFonts[size_t(font)];
    // The list is indexed by glyph number, so it grows up to the highest one used; the -1 marks
    // the gaps as unused, and WriteFont skips them.
    if (glyph >= entry.Glyphs.size())
        entry.Glyphs.resize(glyph + 1, TGlyph{-1, 0});
    TGlyph& known = entry.Glyphs[glyph];
    if (known.Advance < 0) {
        QPointF advance;
        entry.Raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
        const double size = entry.Raw.pixelSize();
        // An advance of 11 pixels at a size of 20 is 550. A negative one is raised to 0, since
        // below 0 means unused.
        known.Advance = size > 0 ? std::max(advance.x() * 1000 / size, 0.0) : 0;
    }
    // The first character known for a glyph stays; a glyph first met without one can still get it
    // later.
    if (character != 0 && known.Character == 0)
        known.Character = character;
    return known.Advance;
}

std::string TPdfFonts::ResourceName(int font) { return "F" + std::to_string(font + 1); }

std::vector<int> TPdfFonts::Write(TPdfFile& file) const {
    std::vector<int> numbers;
    for (size_t i = 0; i < FFonts.size(); ++i) {
        if (!FFonts[i].Embedded) {
            // The 0 keeps the result in line with the font indexes; Reserve never returns it.
            numbers.push_back(0);
            continue;
        }
        numbers.push_back(file.Reserve());
        WriteFont(file, FFonts[i], int(i), numbers.back());
    }
    return numbers;
}

void TPdfFonts::WriteFont(TPdfFile& file, const TFont& font, int index, int type0) const {
    const QRawFont& raw = font.Raw;
    // Keeps the division below from a size of zero.
    const double size = std::max(raw.pixelSize(), 1.0);
    const auto thousandths = [size](double pixels) { return PdfNumber(pixels * 1000 / size, 0); };
    const std::string name = SubsetName(raw, index);

    // Filled in rising glyph order; the widths' keys are also the glyphs the subset keeps.
    std::map<quint32, double> widths;
    std::map<quint32, char32_t> characters;
    for (quint32 glyph = 0; glyph < font.Glyphs.size(); ++glyph) {
        const TGlyph& known = font.Glyphs[glyph];
        if (known.Advance < 0)
            continue;
        widths[glyph] = known.Advance;
        if (known.Character != 0)
            characters[glyph] = known.Character;
    }
    const QByteArray program = Subset(raw, widths);

    const int cidFont = file.Reserve();
    const int descriptor = file.Reserve();
    const int toUnicode = file.Reserve();
    // Reserved only once there is a program to write, as a number without an object would leave a
    // false entry in the cross-reference table.
    const int fontFile = program.isEmpty() ? 0 : file.Reserve();

    file.Object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                           " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                           " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    std::string w = "[";
    for (const auto& [glyph, width] : widths)
        // As exact as the page's offsets from them are reckoned.
        w += std::to_string(glyph) + " [" + PdfNumber(width, 3) + "] ";
    w += "]";
    file.Object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                             "/Supplement 0 >> /FontDescriptor " +
                             std::to_string(descriptor) + " 0 R /W " + w +
                             " /CIDToGIDMap /Identity >>");

    // The bounding box of every glyph, from the font's header, in thousandths of its size.
    const QByteArray head = raw.fontTable("head");
    // Used when the header is too short to read. The descent counts downwards from the baseline,
    // PDF upwards, hence the minus.
    std::string box =
        "[0 " + thousandths(-raw.descent()) + " 1000 " + thousandths(raw.ascent()) + "]";
    if (head.size() >= 54) {
        const auto at = [&head](int offset) {
            return double(qFromBigEndian<qint16>(head.constData() + offset));
        };
        // The header is big-endian, with the units per em at 18 and the box's xMin, yMin, xMax and
        // yMax from 36 on. With 2048 units, a yMax of 1900 becomes 928.
        const double units = std::max(1.0, double(qFromBigEndian<quint16>(head.constData() + 18)));
        const auto scaled = [units](double v) { return PdfNumber(v * 1000 / units, 0); };
        box = "[" + scaled(at(36)) + " " + scaled(at(38)) + " " + scaled(at(40)) + " " +
              scaled(at(42)) + "]";
    }
    std::string entries = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox " +
                          box + " /ItalicAngle 0 /Ascent " + thousandths(raw.ascent()) +
                          " /Descent " + thousandths(-raw.descent()) + " /CapHeight " +
                          thousandths(raw.capHeight()) + " /StemV 80";
    if (fontFile != 0)
        entries += " /FontFile2 " + std::to_string(fontFile) + " 0 R";
    file.Object(descriptor, entries + " >>");
    file.Stream(toUnicode, "", ToUnicode(characters).toStdString());
    // Length1 is the program's size before deflating; Stream adds the Length of the bytes it
    // really writes.
    if (fontFile != 0)
        file.Stream(fontFile, " /Length1 " + std::to_string(program.size()),
                    std::string_view(program.constData(), size_t(program.size())));
}
