#pragma once

#include <QRawFont>
#include <QString>

#include <map>
#include <string>
#include <vector>

class TPdfFile;

// The fonts a PDF page draws its texts in, each embedded once as a CID-keyed TrueType font cut
// down to the glyphs the page shows (HarfBuzz's subsetter keeps the glyphs' numbers, so the
// page's codes are the glyph numbers themselves), with the characters of the glyphs for text
// search and copy. A font without TrueType outlines is not embedded: its glyphs are drawn as
// outlines.
class TPdfFonts {
public:
    // The index of the font, added at its first use.
    int Use(const QRawFont& font);
    bool Embedded(int font) const { return FFonts[size_t(font)].Embedded; }
    const QRawFont& RawFont(int font) const { return FFonts[size_t(font)].Raw; }
    // The glyph's advance in thousandths of the font's size; the glyph is kept in the font,
    // showing the character given (none for 0).
    double Advance(int font, quint32 glyph, char32_t character);
    // The font's name in the page's resources, such as "F1".
    static std::string ResourceName(int font);

    // Writes every font's objects; their numbers by index.
    std::vector<int> Write(TPdfFile& file) const;

private:
    struct TGlyph {
        double Advance = 0;
        char32_t Character = 0;
    };
    struct TFont {
        QRawFont Raw;
        bool Embedded = false;
        // By glyph number; an advance below 0 is a glyph not yet used.
        std::vector<TGlyph> Glyphs;
    };
    void WriteFont(TPdfFile& file, const TFont& font, int index, int type0) const;

    std::vector<TFont> FFonts;
    std::map<QString, int> FIndexes;
};
