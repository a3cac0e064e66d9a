/*
 * Turns a recorded picture into the text of an SVG document. SvgBytes builds a TSvgWriter, whose
 * constructor writes the page header, visits the records in order through its call operators, and
 * ends with Finish, which closes what is still open. All output is appended to one string. Clips
 * and gradients are defined just before their first use and afterwards referred to by number.
 * Neighbouring texts share a clip group, and other records that draw close it first, so FOpenClip
 * must match the tags written so far.
 */
#include "render/SvgWriter.h"

#include "render/FontResolver.h"
#include "render/QtColor.h"
#include "render/RecordReach.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Whether XML 1.0 lets a UTF-16 unit that is not a surrogate into a document.
bool IsXmlCharacter(char16_t unit) {
    // Surrogates pass this test too, as they lie between 0x20 and 0xFFFE, so Escaped has to sort
    // them out before it asks.
    return unit >= 0x20 ? unit < 0xFFFE : unit == u'\t' || unit == u'\n' || unit == u'\r';
}

struct TRectHash {
    size_t operator()(const TRect& r) const {
        // The casts to unsigned keep a negative coordinate from setting the upper 32 bits.
        uint64_t h = uint32_t(r.Left);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Top);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Right);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(r.Bottom);
        // Folds the high bits into the low ones, which choose the bucket.
        return size_t(h ^ (h >> 29));
    }
};

// A blend depends only on its colours and on where it runs along its direction, so segments of
// one column share one.
struct TBlend {
    bool Vertical;
    int32_t From;
    int32_t To;
    TColor Color1;
    TColor Color2;
    bool operator==(const TBlend&) const = default;
};

struct TBlendHash {
    size_t operator()(const TBlend& b) const {
        // The four numbers fill the fields of a TRect so that one mixing serves both maps; the
        // direction only flips the lowest bit.
        return TRectHash()({b.From, b.To, b.Color1, b.Color2}) ^ size_t(b.Vertical);
    }
};

// The page's size in pixels of 1/96 inch as the file gives it, to a hundredth, so that the
// picture scaled by its ratio to it fills it exactly.
QSizeF PagePixels(QSizeF pageMm) {
    // Hundredths of a pixel in a millimetre: a page 210 mm wide gives 79370.08, rounded to 79370
    // and returned as 793.7.
    const double perMm = 96 / 25.4 * 100;
    return QSizeF(std::round(pageMm.width() * perMm), std::round(pageMm.height() * perMm)) / 100;
}

class TSvgWriter {
public:
    TSvgWriter(const TPicture& picture, QSizeF pageMm, TSvgUnit unit)
        : FPicture(picture), FScaled(unit == TSvgUnit::CssPixel) {
        FOut.reserve(EstimatedSize());
        Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
        Tenths(pageMm.width());
        Raw("mm\" height=\"");
        Tenths(pageMm.height());
        Raw("mm\" viewBox=\"0 0 ");
        // At least 1, so that the view box is never empty and the scale below never divides by
        // zero.
        const int32_t width = std::max(picture.Width(), 1);
        const int32_t height = std::max(picture.Height(), 1);
        const QSizeF pixels = PagePixels(pageMm);
        if (FScaled) {
            Hundredths(pixels.width());
            Raw(" ");
            Hundredths(pixels.height());
        } else {
            Int(width);
            Raw(" ");
            Int(height);
        }
        // Pens have round caps and joins throughout.
        Raw("\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n<title>TarvoCharts</title>\n");
        // This group stays open around all the records; Finish closes it under the same condition.
        if (FScaled) {
            Raw("<g transform=\"scale(");
            Precise(pixels.width() / width);
            Raw(" ");
            Precise(pixels.height() / height);
            Raw(")\">\n");
        }
    }

    QByteArray Finish() {
        // The clip group lies inside the scale group, so it has to be closed first.
        CloseClip();
        if (FScaled)
            Raw("</g>\n");
        Raw("</svg>\n");
        return QByteArray(FOut.data(), qsizetype(FOut.size()));
    }

    void operator()(const TLineRecord& r) {
        CloseClip();
        Line(r.From, r.To, r.Pen);
    }

    void operator()(const TRectRecord& r) {
        // An inverted rectangle draws nothing, as in the playback.
        if (r.Rect.Right < r.Rect.Left || r.Rect.Bottom < r.Rect.Top)
            return;
        const bool flat = r.Rect.Right == r.Rect.Left || r.Rect.Bottom == r.Rect.Top;
        // Returning before CloseClip lets a record that draws nothing leave the clip group open
        // for the next text.
        if (flat && !r.Pen)
            return;
        CloseClip();
        // An SVG rectangle without area is not drawn; its outline is the line it has become.
        if (flat) {
            Line({r.Rect.Left, r.Rect.Top}, {r.Rect.Right, r.Rect.Bottom}, *r.Pen);
            return;
        }
        RectStart(r.Rect);
        if (r.Brush) {
            Raw(" fill=\"");
            Colour(*r.Brush);
            Raw("\"");
        } else {
            Raw(" fill=\"none\"");
        }
        if (r.Pen)
            Stroke(*r.Pen);
        Raw("/>\n");
    }

    void operator()(const TFillRecord& r) {
        if (!HasArea(r.Rect))
            return;
        CloseClip();
        RectStart(r.Rect);
        Raw(" fill=\"");
        Colour(r.Color);
        Raw("\"/>\n");
    }

    void operator()(const TGradientRecord& r) {
        if (!HasArea(r.Rect))
            return;
        CloseClip();
        const TBlend blend{r.Vertical, r.Vertical ? r.Rect.Top : r.Rect.Left,
                           r.Vertical ? r.Rect.Bottom : r.Rect.Right, r.Color1, r.Color2};
        // The size is taken before the insertion, so numbers run 0, 1, 2 and so on; for a blend
        // already known the argument is ignored and its old number comes back.
        const auto [found, added] = FBlends.try_emplace(blend, FBlends.size());
        if (added) {
            Raw("<linearGradient id=\"g");
            Int(int64_t(found->second));
            Raw("\" gradientUnits=\"userSpaceOnUse\" x1=\"");
            // The gradient runs in the picture's coordinates and the cross coordinate stays 0. A
            // vertical blend from 100 to 300 goes from (0, 100) to (0, 300) and serves rectangles
            // of any Left and Right with that Top and Bottom.
            Int(r.Vertical ? 0 : blend.From);
            Raw("\" y1=\"");
            Int(r.Vertical ? blend.From : 0);
            Raw("\" x2=\"");
            Int(r.Vertical ? 0 : blend.To);
            Raw("\" y2=\"");
            Int(r.Vertical ? blend.To : 0);
            Raw("\"><stop offset=\"0\" stop-color=\"");
            Colour(r.Color1);
            Raw("\"/><stop offset=\"1\" stop-color=\"");
            Colour(r.Color2);
            Raw("\"/></linearGradient>\n");
        }
        RectStart(r.Rect);
        Raw(" fill=\"url(#g");
        Int(int64_t(found->second));
        Raw(")\"/>\n");
    }

    void operator()(const TTextRecord& r) {
        if (r.Text.isEmpty() || !HasArea(r.Clip))
            return;
        const bool inside = TextInkInsideClip(r);
        // A text that fits may join the clip of the texts before it; it is not cut by it.
        if (FOpenClip && !(*FOpenClip == r.Clip))
            CloseClip();
        // Here either no group is open or the open one has this very clip, so a text that sticks
        // out is always cut by its own rectangle.
        if (!inside && !FOpenClip)
            OpenClip(r.Clip);
        Text(r);
    }

private:
    // Only sets how much is reserved: a low estimate costs a reallocation, not output. Texts count
    // by length because Text may write a position for each character besides the character itself.
    size_t EstimatedSize() const {
        size_t size = 512;
        for (const TPictureRecord& record : FPicture.Records()) {
            if (const auto* text = std::get_if<TTextRecord>(&record))
                size += 200 + size_t(text->Text.size()) * 9 + size_t(text->Font.Name.size());
            else
                size += 100;
        }
        return size;
    }

    // False for flat and for inverted rectangles alike.
    static bool HasArea(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

    void OpenClip(const TRect& clip) {
        const auto [found, added] = FClips.try_emplace(clip, FClips.size());
        if (added) {
            // Clips and blends are both numbered from 0; the letters c and g keep their ids apart,
            // as an id must be unique in the document.
            Raw("<clipPath id=\"c");
            Int(int64_t(found->second));
            Raw("\">");
            RectStart(clip);
            Raw("/></clipPath>\n");
        }
        Raw("<g clip-path=\"url(#c");
        Int(int64_t(found->second));
        Raw(")\">\n");
        FOpenClip = clip;
    }

    // Does nothing when no group is open, so callers need not check first.
    void CloseClip() {
        if (!FOpenClip)
            return;
        Raw("</g>\n");
        FOpenClip.reset();
    }

    void Line(TPoint from, TPoint to, const TPicturePen& pen) {
        Raw("<line x1=\"");
        Int(from.X);
        Raw("\" y1=\"");
        Int(from.Y);
        Raw("\" x2=\"");
        Int(to.X);
        Raw("\" y2=\"");
        Int(to.Y);
        Raw("\"");
        Stroke(pen);
        Raw("/>\n");
    }

    void RectStart(const TRect& r) {
        Raw("<rect x=\"");
        Int(r.Left);
        Raw("\" y=\"");
        Int(r.Top);
        Raw("\" width=\"");
        // Subtracted in 64 bits: from -2000000000 to 2000000000 the width is 4000000000, more than
        // 32 bits hold.
        Int(int64_t(r.Right) - r.Left);
        Raw("\" height=\"");
        Int(int64_t(r.Bottom) - r.Top);
        Raw("\"");
    }

    void Stroke(const TPicturePen& pen) {
        Raw(" stroke=\"");
        Colour(pen.Color);
        // Width 0 is the thinnest line: one pixel of the viewer at any zoom.
        if (pen.Width <= 0) {
            // The leading quote closes the stroke attribute begun above.
            Raw("\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\"");
            return;
        }
        Raw("\" stroke-width=\"");
        Int(pen.Width);
        Raw("\"");
    }

    void Text(const TTextRecord& r) {
        const QString& text = r.Text;
        // Characters are placed one by one only if each unit has its advance and is simple;
        // otherwise the text gets a single start position and the viewer shapes it.
        bool simple = r.Advances.size() == size_t(text.size());
        for (qsizetype i = 0; simple && i < text.size(); ++i)
            simple = IsSimpleCharacter(text.at(i).unicode());
        Raw("<text x=\"");
        if (simple) {
            // One position a character, where our layout put it, so no viewer lays it out anew.
            double x = r.Origin.X;
            bool first = true;
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A control character that Escaped leaves out must get no position here, or those
                // after it would take their neighbours' places. Its advance still moves x.
                if (IsXmlCharacter(text.at(i).unicode())) {
                    if (!first)
                        Raw(" ");
                    first = false;
                    // The sum is kept unrounded, so rounding errors do not add up along the line.
                    // From 100 with advances 6.5, 7.25 and 6 the list is 100 106.5 113.75.
                    Hundredths(x);
                }
                const float advance = r.Advances[size_t(i)];
                // One infinite or NaN advance would spoil all the positions after it, so it counts
                // as 0.
                x += std::isfinite(advance) ? advance : 0;
            }
        } else {
            Int(r.Origin.X);
        }
        Raw("\" y=\"");
        Int(r.Origin.Y);
        Raw("\" font-family=\"");
        FontFamily(r.Font.Name);
        Raw("\" font-size=\"");
        Int(std::max(r.Font.Height, 1));
        Raw("\"");
        if (r.Font.Style & fsBold)
            Raw(" font-weight=\"bold\"");
        if (r.Font.Style & fsItalic)
            Raw(" font-style=\"italic\"");
        if (r.Font.Style & (fsUnderline | fsStrikeOut)) {
            Raw(" text-decoration=\"");
            if (r.Font.Style & fsUnderline)
                Raw((r.Font.Style & fsStrikeOut) ? "underline line-through" : "underline");
            else
                Raw("line-through");
            Raw("\"");
        }
        Raw(" fill=\"");
        Colour(r.Color);
        // Without xml:space a viewer would merge runs of spaces, and the characters would no
        // longer match the positions in the list.
        Raw("\" xml:space=\"preserve\">");
        Escaped(text);
        Raw("</text>\n");
    }

    // A family name of plain letters as it stands; any other quoted as a CSS string, so that
    // commas and quotes in it do not make a list of names.
    void FontFamily(const QString& name) {
        if (name.trimmed().isEmpty()) {
            Raw("sans-serif");
            return;
        }
        const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) {
            return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_';
        });
        if (plain) {
            Escaped(name);
            return;
        }
        QString quoted = name;
        // Backslashes are doubled first; in the other order, those put before apostrophes would be
        // doubled as well. A'B\C becomes A\'B\\C.
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        Raw("'");
        Escaped(quoted);
        Raw("'");
    }

    // The text as XML character data or attribute value: markup characters escaped, and the
    // characters XML does not allow (control characters, lone surrogates, U+FFFE and U+FFFF)
    // left out.
    void Escaped(QStringView text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (unit < 0x80) {
                switch (unit) {
                case u'&':
                    Raw("&amp;");
                    break;
                case u'<':
                    Raw("&lt;");
                    break;
                case u'>':
                    Raw("&gt;");
                    break;
                case u'"':
                    Raw("&quot;");
                    break;
                // Tabs and line breaks go out as references, because an XML parser turns raw ones
                // in attribute values into spaces and a raw carriage return in text into a line
                // feed.
                case u'\t':
                    Raw("&#9;");
                    break;
                case u'\n':
                    Raw("&#10;");
                    break;
                case u'\r':
                    Raw("&#13;");
                    break;
                default:
                    if (unit >= 0x20)
                        FOut.push_back(char(unit));
                }
                continue;
            }
            char32_t code = unit;
            if (QChar::isHighSurrogate(unit)) {
                // A high surrogate without its partner is dropped alone, and the unit after it is
                // still looked at. With a partner, ++i consumes both: D83D DE00 becomes U+1F600.
                if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                    continue;
                code = QChar::surrogateToUcs4(unit, text[++i].unicode());
            } else if (QChar::isLowSurrogate(unit) || !IsXmlCharacter(unit)) {
                continue;
            }
            Utf8(code);
        }
    }

    // Expects a code of 0x80 or more, as Escaped writes ASCII itself; there is no one-byte case.
    // The first byte tells the length and each later one carries six bits: U+20AC gives E2 82 AC.
    void Utf8(char32_t code) {
        char bytes[4];
        int count;
        if (code < 0x800) {
            bytes[0] = char(0xC0 | (code >> 6));
            bytes[1] = char(0x80 | (code & 0x3F));
            count = 2;
        } else if (code < 0x10000) {
            bytes[0] = char(0xE0 | (code >> 12));
            bytes[1] = char(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = char(0x80 | (code & 0x3F));
            count = 3;
        } else {
            bytes[0] = char(0xF0 | (code >> 18));
            bytes[1] = char(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = char(0x80 | (code & 0x3F));
            count = 4;
        }
        FOut.append(bytes, size_t(count));
    }

    void Raw(std::string_view text) { FOut.append(text); }

    void Int(int64_t value) {
        // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot
        // run out of room.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        FOut.append(buffer, size_t(end - buffer));
    }

    // A number with at most `digits` decimals, trailing zeros left off; never a comma.
    void Fixed(double value, int digits) {
        const int64_t scale = digits == 1 ? 10 : 100;
        // Clamped before scaling, so that the rounded number fits into 64 bits.
        const int64_t scaled = std::llround(std::clamp(value, -1e12, 1e12) * double(scale));
        // The sign is written apart, since -0.25 has the whole part 0 and would lose it. A value
        // that rounds to 0, such as -0.004, gets no sign.
        if (scaled < 0)
            Raw("-");
        const int64_t magnitude = scaled < 0 ? -scaled : scaled;
        Int(magnitude / scale);
        int64_t fraction = magnitude % scale;
        if (fraction == 0)
            return;
        char buffer[4] = {'.'};
        int count = 1;
        // Stops as soon as nothing is left of the fraction: at two decimals 12.5 leaves 50 and
        // writes .5, while 12.05 leaves 5 and writes .05.
        for (int64_t unit = scale / 10; unit > 0 && fraction > 0; unit /= 10) {
            buffer[count++] = char('0' + fraction / unit);
            fraction %= unit;
        }
        FOut.append(buffer, size_t(count));
    }
    void Hundredths(double value) { Fixed(value, 2); }
    // A factor to nine significant digits.
    void Precise(double value) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9).ptr;
        FOut.append(buffer, size_t(end - buffer));
    }
    void Tenths(double value) { Fixed(value, 1); }

    void Colour(TColor colour) {
        static constexpr char Digits[] = "0123456789abcdef";
        const QColor color = ToQColor(colour);
        const int parts[3] = {color.red(), color.green(), color.blue()};
        // Seven characters without a terminating zero, so the length is passed when appending.
        char buffer[7] = {'#'};
        for (int i = 0; i < 3; ++i) {
            buffer[1 + 2 * i] = Digits[parts[i] >> 4];
            buffer[2 + 2 * i] = Digits[parts[i] & 0xF];
        }
        FOut.append(buffer, 7);
    }

    // Held by reference: the picture must outlive the writer.
    const TPicture& FPicture;
    const bool FScaled;
    // Appending to a standard string is inlined; QByteArray takes its general insertion path.
    std::string FOut;
    // The clip of the group now open, empty when there is none; OpenClip and CloseClip change it
    // along with the tags.
    std::optional<TRect> FOpenClip;
    // The id number of each clip already defined in the output.
    std::unordered_map<TRect, size_t, TRectHash> FClips;
    std::unordered_map<TBlend, size_t, TBlendHash> FBlends;
};

} // namespace

QByteArray SvgBytes(const TPicture& picture, QSizeF pageMm, TSvgUnit unit) {
    TSvgWriter writer(picture, pageMm, unit);
    // The writer is passed as an lvalue, so its state carries over from record to record. Their
    // order is kept because later SVG elements cover earlier ones.
    for (const TPictureRecord& record : picture.Records())
        std::visit(writer, record);
    return writer.Finish();
}
