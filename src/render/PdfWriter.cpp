/*
 * Turns a picture into a one-page vector PDF. PdfBytes reserves the main objects and has TPdfPage
 * visit the records in order, which appends drawing operators to one string and gathers the fonts,
 * glyphs and colour blends they use. Only after that are the fonts and blends written and named in
 * the page's resources, under the same names the operators used. The page keeps a copy of the
 * colours and line width last set, so that it can leave out repeats; this copy has to follow each
 * "q" and "Q" that encloses a change of them.
 */
#include "render/PdfWriter.h"

#include "render/PdfFile.h"
#include "render/PdfFonts.h"
#include "render/QtFonts.h"
#include "render/RecordReach.h"
#include "render/ShapeClip.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// PDF has 72 points to the inch of 25.4 mm, so 254 mm are 720 points.
constexpr double PdfPointsPerMm = 72 / 25.4;

// A blend of two colours across or down the unit square, which each gradient record maps onto
// its rectangle: records of the same colours share one.
using TBlendKey = std::tuple<TColor, TColor, bool>;

// One glyph of a text: where it stands from the text's origin, in drawing points, and the
// character it shows (0 when it is not one character alone).
struct TPlacedGlyph {
    quint32 Glyph;
    double X;
    double Y;
    char32_t Character;
};

// A colour's channel, 0 to 255, as PDF's fraction of its whole.
std::string Channel(uint32_t value) { return PdfNumber(value / 255.0, 3); }

// A visitor that writes one page's content. Begin comes before the first record, as it sets the
// scale and the clip the records rely on; fonts and blends are complete only after the last.
class TPdfPage {
public:
    explicit TPdfPage(const TPicture& picture) : FArea(0, 0, picture.Width(), picture.Height()) {
        FOut.reserve(picture.Records().size() * 48 + 256);
        // Colours are written from this table, so a record does not format its channels anew.
        for (int value = 0; value < 256; ++value)
            FChannels[size_t(value)] = Channel(value);
    }

    std::string& Content() { return FOut; }
    TPdfFonts& Fonts() { return FFonts; }
    const std::map<TBlendKey, int>& Blends() const { return FBlends; }

    // The picture's drawing points over the page's width and height, the y axis downwards,
    // pens with round caps and joins, and everything cut to the picture's area.
    void Begin(double width, double height) {
        // Twelve significant digits, also of the millionths that huge charts are scaled by.
        const auto exact = [](double v) {
            // The decimals follow the size of the number: 0.00283 has the magnitude -3 and gets 14
            // decimals, which is 12 significant digits. Two decimals, as for coordinates, would
            // make it 0.
            const int magnitude = v == 0 ? 0 : int(std::floor(std::log10(std::abs(v))));
            return PdfNumber(v, std::clamp(11 - magnitude, 0, 40));
        };
        // PDF's y axis points up from the bottom, so the scale is negative and the origin moves to
        // the top. With a page 600 high and a picture 800 high, y = 0 lands at 600 and y = 800 at
        // 0.
        FOut += exact(width / std::max(FArea.width(), 1.0)) + " 0 0 " +
                exact(-height / std::max(FArea.height(), 1.0)) + " 0 " + exact(height) +
                " cm 1 J 1 j\n";
        Rectangle(FArea);
        FOut += "W n\n";
    }

    void operator()(const TLineRecord& r) {
        const auto part =
            ClipLine(QPointF(r.From.X, r.From.Y), QPointF(r.To.X, r.To.Y), Reach(r.Pen.Width));
        if (!part)
            return;
        // Colour and width go before the path, as PDF allows no such operators between a path's
        // first point and its painting.
        Stroke(r.Pen);
        Point(part->first);
        FOut += "m ";
        Point(part->second);
        FOut += "l S\n";
    }
    void operator()(const TRectRecord& r) {
        if (!r.Pen && !r.Brush)
            return;
        // An edge cut off by the area is moved to the widened border, where its stroke falls
        // outside the page's clip and does not show.
        const auto part = ClipRect(r.Rect, Reach(r.Pen ? r.Pen->Width : 0));
        if (!part)
            return;
        if (r.Pen)
            Stroke(*r.Pen);
        if (r.Brush)
            Fill(*r.Brush);
        Rectangle(*part);
        // "B" fills and then strokes the same path, "S" only strokes it and "f" only fills it.
        FOut += r.Pen ? (r.Brush ? "B\n" : "S\n") : "f\n";
    }
    void operator()(const TFillRecord& r) {
        const auto part = ClipRect(r.Rect, Reach(0));
        if (!part)
            return;
        Fill(r.Color);
        Rectangle(*part);
        FOut += "f\n";
    }
    void operator()(const TGradientRecord& r) {
        const auto part = ClipRect(r.Rect, Reach(0));
        const double width = double(r.Rect.Right) - r.Rect.Left;
        const double height = double(r.Rect.Bottom) - r.Rect.Top;
        // A side of zero would make the matrix below impossible to invert.
        if (!part || part->isEmpty() || width <= 0 || height <= 0)
            return;
        // The same colours and direction find their first number again; a new blend takes the next
        // one, counted from 0.
        const int blend =
            FBlends.emplace(TBlendKey{r.Color1, r.Color2, r.Vertical}, int(FBlends.size()))
                .first->second;
        // Only the clip and the matrix change before the "Q", not the colours or the line width,
        // so FState needs no saving here.
        FOut += "q ";
        Rectangle(*part);
        FOut += "W n ";
        // The unit square is mapped onto the whole rectangle, not the part left after cutting, so
        // the colours stay where they belong when some of it lies outside the area.
        Number(width);
        FOut += " 0 0 ";
        Number(height);
        FOut += ' ';
        Point(QPointF(r.Rect.Left, r.Rect.Top));
        FOut += "cm /Sh" + std::to_string(blend + 1) + " sh Q\n";
    }
    void operator()(const TTextRecord& r) {
        if (r.Text.isEmpty())
            return;
        TPlaybackFont& font = FPlaybackFonts.Resolve(r.Font);
        const bool clipped = !TextInkInsideClip(r);
        if (clipped) {
            // Fill below may set a colour inside the "q", which the "Q" takes back. Without this
            // pair FState would still name that colour, and the next text of the same colour would
            // be drawn in the old one.
            Save();
            FOut += "q ";
            Rectangle(QRectF(r.Clip.Left, r.Clip.Top, double(r.Clip.Right) - r.Clip.Left,
                             double(r.Clip.Bottom) - r.Clip.Top));
            FOut += "W n\n";
        }
        Fill(r.Color);
        double width = 0;
        // Needs one advance and one simple glyph for each UTF-16 unit, as the loop pairs them by
        // index. Advances of 7 and 6 place the glyphs at 0 and 7 and give a width of 13. Other
        // texts go through the text engine.
        if (r.Advances.size() == size_t(r.Text.size()) && font.SimpleGlyphs(r.Text, FGlyphs)) {
            FPlaced.clear();
            for (qsizetype i = 0; i < FGlyphs.size(); ++i) {
                FPlaced.push_back({FGlyphs[i], width, 0, r.Text.at(i).unicode()});
                width += r.Advances[size_t(i)];
            }
            Glyphs(font.RawFont(), font.Factor(), r.Origin, FPlaced);
        } else {
            width = Shaped(r, font);
        }
        // Drawn before the "Q", so that the lines are cut like the text, and with the fill colour
        // set for it.
        Decorations(r, font, width);
        if (clipped) {
            FOut += "Q\n";
            Restore();
        }
    }

private:
    // The state a "q" saves and a "Q" brings back, known so that it is set only when it changes.
    struct TState {
        // Empty until first set, so the first use is written whatever the colour or width.
        std::optional<TColor> Fill;
        std::optional<TColor> Stroke;
        std::optional<int32_t> Width;
    };

    void Number(double value) {
        char text[PdfNumberRoom];
        // Two decimals, counted in drawing points before the page's scale.
        FOut.append(text, WritePdfNumber(text, value, 2));
    }
    void Point(QPointF at) {
        Number(at.x());
        FOut += ' ';
        Number(at.y());
        FOut += ' ';
    }
    void Rectangle(const QRectF& r) {
        Point(r.topLeft());
        Number(r.width());
        FOut += ' ';
        Number(r.height());
        FOut += " re ";
    }
    void Colour(TColor colour) {
        const auto value = static_cast<uint32_t>(colour);
        // The lowest byte is red, then green, then blue: 0x0000FF is written as "1 0 0".
        FOut += FChannels[value & 0xFF];
        FOut += ' ';
        FOut += FChannels[(value >> 8) & 0xFF];
        FOut += ' ';
        FOut += FChannels[(value >> 16) & 0xFF];
    }
    void Fill(TColor colour) {
        if (FState.Fill == colour)
            return;
        FState.Fill = colour;
        Colour(colour);
        FOut += " rg\n";
    }
    void Stroke(const TPicturePen& pen) {
        if (FState.Stroke != pen.Color) {
            FState.Stroke = pen.Color;
            Colour(pen.Color);
            FOut += " RG\n";
        }
        // Width 0 is PDF's thinnest line too.
        if (FState.Width != pen.Width) {
            FState.Width = pen.Width;
            // PDF allows no negative width, so one is written as 0.
            Number(std::max(pen.Width, 0));
            FOut += " w\n";
        }
    }
    // Goes with a "q" written to the page, and Restore with its "Q"; Restore needs an earlier
    // Save.
    void Save() { FSaved.push_back(FState); }
    void Restore() {
        FState = FSaved.back();
        FSaved.pop_back();
    }

    // The picture's area widened so that a pen of the width, centred on a cut edge, stays
    // wholly outside it.
    QRectF Reach(int32_t penWidth) const {
        // A pen 3 wide gives a margin of 3.5: half its width and 2 more.
        const double margin = double(penWidth) / 2 + 2;
        return FArea.adjusted(-margin, -margin, margin, margin);
    }

    // The glyphs of one font, each where it was placed; factor scales the font's pixels to
    // drawing points.
    void Glyphs(const QRawFont& raw, double factor, TPoint origin,
                const std::vector<TPlacedGlyph>& glyphs) {
        // The simple texts of one picture font draw with one raw font, looked up once.
        if (&raw != FLastRaw) {
            FLastRaw = &raw;
            FLastFont = FFonts.Use(raw);
        }
        const int font = FLastFont;
        if (!FFonts.Embedded(font)) {
            Outlines(raw, factor, origin, glyphs);
            return;
        }
        // For a raw font of 100 pixels and a factor of 0.12 the size is 12 drawing points.
        const double size = raw.pixelSize() * factor;
        if (!(size > 0))
            return;
        FOut += "BT /";
        FOut += TPdfFonts::ResourceName(font);
        FOut += ' ';
        Number(size);
        FOut += " Tf ";
        // Where the reader's pen stands after the last glyph, measured from the text's origin like
        // g.X.
        std::optional<double> pen;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const TPlacedGlyph& g = glyphs[i];
            // Also notes the glyph as used: one drawn without this call would be missing from the
            // embedded subset.
            const double advance = FFonts.Advance(font, g.Glyph, g.Character);
            const bool sameLine = i > 0 && g.Y == glyphs[i - 1].Y;
            if (!sameLine) {
                // A change of height ends the running array, as TJ moves only along the line.
                if (i > 0)
                    FOut += "] TJ ";
                // The page's y axis was turned downwards, so the text matrix turns the glyphs
                // upright again.
                FOut += "1 0 0 -1 ";
                Point(QPointF(origin.X + g.X, origin.Y + g.Y));
                FOut += "Tm [";
            } else if (pen) {
                // The distance from where the last glyph's advance took the pen, in
                // thousandths of the size against the direction of writing.
                const double shift = std::round((*pen - g.X) * 1000 / size * 100) / 100;
                if (shift != 0)
                    Number(shift);
            }
            static constexpr char Digits[] = "0123456789ABCDEF";
            const char code[6] = {'<',
                                  Digits[(g.Glyph >> 12) & 0xF],
                                  Digits[(g.Glyph >> 8) & 0xF],
                                  Digits[(g.Glyph >> 4) & 0xF],
                                  Digits[g.Glyph & 0xF],
                                  '>'};
            // Two bytes a glyph, as the font's Identity-H encoding reads them.
            FOut.append(code, sizeof code);
            // An advance of 550 at a size of 10 moves the pen by 5.5.
            pen = g.X + advance * size / 1000;
        }
        FOut += "] TJ ET\n";
    }

    // Glyphs of a font that is not embedded, filled as the outlines the font gives.
    void Outlines(const QRawFont& raw, double factor, TPoint origin,
                  const std::vector<TPlacedGlyph>& glyphs) {
        // Painting needs a path; glyphs such as the space have no outline, and a text of them
        // alone writes nothing.
        bool any = false;
        for (const TPlacedGlyph& g : glyphs) {
            const QPainterPath path = raw.pathForGlyph(g.Glyph);
            const auto place = [&](const QPainterPath::Element& e) {
                // Qt's outlines have their y axis downwards like the page, so nothing is flipped
                // here.
                Point(QPointF(origin.X + g.X + e.x * factor, origin.Y + g.Y + e.y * factor));
            };
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element& e = path.elementAt(i);
                if (e.isMoveTo()) {
                    // Closes the contour before this one; the last is closed after the loop.
                    if (i > 0)
                        FOut += "h ";
                    place(e);
                    FOut += "m ";
                } else if (e.isLineTo()) {
                    place(e);
                    FOut += "l ";
                } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                    // Qt keeps a cubic curve as three elements, two control points and the end,
                    // which is the order "c" takes. The two further ones are skipped afterwards.
                    place(e);
                    place(path.elementAt(i + 1));
                    place(path.elementAt(i + 2));
                    FOut += "c ";
                    i += 2;
                }
                any = true;
            }
            if (path.elementCount() > 0)
                FOut += "h\n";
        }
        if (any)
            FOut += "f\n";
    }

    // A text the text engine shapes, with the fonts it falls back on, as its own drawing of
    // the text would place it; its characters are given whole, as they need not map one to
    // one onto the glyphs. Returns its width in drawing points.
    double Shaped(const TTextRecord& r, TPlaybackFont& font) {
        QTextLayout layout(r.Text, font.Font());
        QTextOption option;
        // The text has to stay on one line, since only the first is created.
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        // Without a line there is no width either, and Decorations then draws nothing.
        if (!line.isValid())
            return 0;
        // Readers take this text for search and copy in place of the glyphs up to "EMC", which is
        // why the glyphs below carry the character 0.
        FOut += "/Span << /ActualText " + PdfTextString(r.Text).toStdString() + " >> BDC\n";
        const double factor = font.Factor();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            FPlaced.clear();
            // The layout measures from the top of the line, the record's origin lies on the
            // baseline: with an ascent of 10, a glyph at y = 10 is placed at 0.
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
                FPlaced.push_back({indexes[i], positions[i].x() * factor,
                                   (positions[i].y() - line.ascent()) * factor, 0});
            const QRawFont raw = run.rawFont();
            Glyphs(raw, factor, r.Origin, FPlaced);
            // The raw font dies with this turn of the loop and the next may take its address,
            // which Glyphs would then mistake for the same font.
            FLastRaw = nullptr;
        }
        FOut += "EMC\n";
        return line.naturalTextWidth() * factor;
    }

    // Underline and strike-out, where and as thick as the text engine draws them.
    void Decorations(const TTextRecord& r, TPlaybackFont& font, double width) {
        // A width of zero or less leaves nothing to underline.
        if ((r.Font.Style & (fsUnderline | fsStrikeOut)) == 0 || width <= 0)
            return;
        const QRawFont& raw = font.RawFont();
        const double factor = font.Factor();
        // At least one pixel of the font, scaled like the glyphs.
        const double thickness = std::max(raw.lineThickness(), 1.0) * factor;
        const auto line = [&](double middle) {
            Rectangle(QRectF(r.Origin.X, r.Origin.Y + middle - thickness / 2, width, thickness));
            FOut += "f\n";
        };
        if (r.Font.Style & fsUnderline)
            line(raw.underlinePosition() * factor);
        // The y axis points down, so the minus puts the line above the baseline: an ascent of 9
        // gives -3 before scaling.
        if (r.Font.Style & fsStrikeOut)
            line(-raw.ascent() / 3 * factor);
    }

    const QRectF FArea;
    std::string FOut;
    std::array<std::string, 256> FChannels;
    TState FState;
    // One entry for each clipped text still open.
    std::vector<TState> FSaved;
    TPdfFonts FFonts;
    TPlaybackFonts FPlaybackFonts;
    std::map<TBlendKey, int> FBlends;
    // Kept between texts, like FPlaced, so that their memory is used again; each text fills them
    // anew.
    QVarLengthArray<quint32, 64> FGlyphs;
    std::vector<TPlacedGlyph> FPlaced;
    // Compared by address only, so it has to be cleared when the font it points to goes away.
    const QRawFont* FLastRaw = nullptr;
    int FLastFont = 0;
};

std::string ColourArray(TColor colour) {
    const auto value = static_cast<uint32_t>(colour);
    return "[" + Channel(value & 0xFF) + " " + Channel((value >> 8) & 0xFF) + " " +
           Channel((value >> 16) & 0xFF) + "]";
}

} // namespace

QByteArray PdfBytes(const TPicture& picture, QSizeF pageMm) {
    const double width = pageMm.width() * PdfPointsPerMm;
    const double height = pageMm.height() * PdfPointsPerMm;
    TPdfFile file;
    // Reserved up front because these objects name each other: the page names its parent, and the
    // parent lists the page.
    const int catalog = file.Reserve();
    const int pages = file.Reserve();
    const int page = file.Reserve();
    const int content = file.Reserve();
    const int info = file.Reserve();

    TPdfPage drawing(picture);
    // An empty picture still gives a valid page, with no content on it.
    if (picture.Width() > 0 && picture.Height() > 0) {
        drawing.Begin(width, height);
        for (const TPictureRecord& record : picture.Records())
            std::visit(drawing, record);
    }
    file.Stream(content, "", drawing.Content());
    // Frees the operators, already copied into the file, before the fonts are cut.
    drawing.Content() = std::string();

    std::string resources = "<< /ProcSet [/PDF /Text] /Font <<";
    // Has to follow the visits above, which gather the glyphs to embed.
    const std::vector<int> fonts = drawing.Fonts().Write(file);
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] != 0)
            resources +=
                " /" + TPdfFonts::ResourceName(int(i)) + " " + std::to_string(fonts[i]) + " 0 R";
    resources += " >> /Shading <<";
    // The map runs in the order of its keys, not of the numbers, so the name comes from the stored
    // index. Adding 1 matches what the gradient records wrote.
    for (const auto& [key, index] : drawing.Blends()) {
        const auto& [colour1, colour2, vertical] = key;
        const int shading = file.Reserve();
        // The axis runs across or down the unit square, from the first colour at the left or top
        // to the second. With N at 1 the change between them is even.
        file.Object(shading, std::string("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords ") +
                                 (vertical ? "[0 0 0 1]" : "[0 0 1 0]") +
                                 " /Function << /FunctionType 2 /Domain [0 1] /C0 " +
                                 ColourArray(colour1) + " /C1 " + ColourArray(colour2) +
                                 " /N 1 >> /Extend [true true] >>");
        resources += " /Sh" + std::to_string(index + 1) + " " + std::to_string(shading) + " 0 R";
    }
    resources += " >> >>";

    file.Object(page, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 " +
                          PdfNumber(width, 6) + " " + PdfNumber(height, 6) + "] /Resources " +
                          resources + " /Contents " + std::to_string(content) + " 0 R >>");
    file.Object(pages, "<< /Type /Pages /Kids [" + std::to_string(page) + " 0 R] /Count 1 >>");
    file.Object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    const QString now =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
    file.Object(info, "<< /Creator (TarvoCharts) /Producer (TarvoCharts) /CreationDate (" +
                          now.toStdString() + ") >>");
    return file.Finish(catalog, info);
}
