#include "render/TextLayout.h"

#include "model/Units.h"
#include "render/FontResolver.h"

#include <cmath>
#include <limits>

namespace {
using TSpan = TTextBreaks::TSpan;

enum class THorz : uint8_t { Left, Centre, Right };
enum class TVert : uint8_t { Top, Middle, Bottom };

void Decode(TTxtAlign align, THorz& horz, TVert& vert) {
    const auto index = static_cast<uint8_t>(align);
    if (index > static_cast<uint8_t>(TTxtAlign::alBotRight)) {
        horz = THorz::Centre;
        vert = TVert::Middle;
        return;
    }
    horz = static_cast<THorz>(index % 3);
    vert = static_cast<TVert>(index / 3);
}

void Advances(TResolvedFont& font, const QString& text, std::vector<float>& result) {
    result.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        result[size_t(i)] = font.Advance(text, i);
}

double Sum(const std::vector<float>& advances, qsizetype from, qsizetype to) {
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += advances[size_t(i)];
    return sum;
}

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Breaks one paragraph (no line breaks in it) greedily between words. A word wider than the
// line keeps a line of its own and is cut by the clip; spaces at a break are dropped.
void WrapParagraph(const QString& text, const std::vector<float>& advances, qsizetype from,
                   qsizetype to, double width, std::vector<TSpan>& lines) {
    qsizetype start = from;
    qsizetype end = from;
    double lineWidth = 0;
    qsizetype i = from;
    while (i < to) {
        qsizetype wordStart = i;
        while (wordStart < to && text.at(wordStart) == u' ')
            ++wordStart;
        qsizetype wordEnd = wordStart;
        while (wordEnd < to && text.at(wordEnd) != u' ')
            ++wordEnd;
        if (wordEnd == wordStart)
            break;
        const double spaces = Sum(advances, i, wordStart);
        const double word = Sum(advances, wordStart, wordEnd);
        if (end > start && lineWidth + spaces + word > width) {
            lines.push_back({start, end - start, lineWidth});
            start = wordStart;
            lineWidth = word;
        } else {
            lineWidth += spaces + word;
        }
        end = wordEnd;
        i = wordEnd;
    }
    lines.push_back({start, end - start, lineWidth});
}

void BreakLines(const QString& text, const std::vector<float>& advances, TTextFlow flow,
                double width, std::vector<TSpan>& lines) {
    lines.clear();
    if (flow == TTextFlow::tfSingleLine) {
        lines.push_back({0, text.size(), Sum(advances, 0, text.size())});
        return;
    }
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = from;
        while (to < text.size() && !IsBreak(text.at(to)))
            ++to;
        WrapParagraph(text, advances, from, to, width, lines);
        if (to == text.size())
            break;
        // CR LF is one break; a lone CR or LF is one too.
        from =
            to + (text.at(to) == u'\r' && to + 1 < text.size() && text.at(to + 1) == u'\n' ? 2 : 1);
        if (from == text.size())
            break;
    }
}

// Rounds a position to the nearest point, halves to even as the default rounding mode does.
int32_t RoundPoint(double x) {
    if (!(x > std::numeric_limits<int32_t>::min()))
        return std::isnan(x) ? 0 : std::numeric_limits<int32_t>::min();
    if (x >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(std::rint(x));
}
} // namespace

void BreakText(TResolvedFont& font, const QString& text, TTextFlow flow, int64_t width,
               TTextBreaks& breaks) {
    breaks.Lines.clear();
    breaks.Advances.clear();
    if (text.isEmpty())
        return;
    Advances(font, text, breaks.Advances);
    BreakLines(text, breaks.Advances, flow, double(width), breaks.Lines);
}

void PlaceText(const TResolvedFont& font, const TRect& rect, const QString& text, TTxtAlign align,
               TTextFlow flow, const TTextBreaks& breaks, std::vector<TTextLine>& result) {
    result.clear();
    if (text.isEmpty())
        return;
    THorz horz;
    TVert vert;
    Decode(align, horz, vert);
    const std::vector<float>& advances = breaks.Advances;
    const int64_t width = int64_t(rect.Right) - rect.Left;
    const int64_t height = int64_t(rect.Bottom) - rect.Top;
    const int64_t lineHeight = font.LineHeight();

    int64_t top = rect.Top;
    if (flow == TTextFlow::tfSingleLine) {
        if (vert == TVert::Middle)
            top += (height - lineHeight) / 2;
        else if (vert == TVert::Bottom)
            top = int64_t(rect.Bottom) - lineHeight;
    }
    for (const TSpan& line : breaks.Lines) {
        const bool visible = top + lineHeight > rect.Top && top < rect.Bottom;
        if (visible && line.Length > 0) {
            double x = rect.Left;
            if (horz == THorz::Centre)
                x += (double(width) - line.Width) / 2;
            else if (horz == THorz::Right)
                x = double(rect.Right) - line.Width;
            TTextLine laid;
            laid.Origin = {RoundPoint(x), Sat(top + font.Ascent())};
            laid.Text = line.Start == 0 && line.Length == text.size()
                            ? text
                            : text.mid(line.Start, line.Length);
            laid.Advances.assign(advances.begin() + line.Start,
                                 advances.begin() + line.Start + line.Length);
            result.push_back(std::move(laid));
        }
        top += lineHeight;
        if (top >= rect.Bottom)
            break;
    }
}

void LayoutText(TResolvedFont& font, const TRect& rect, const QString& text, TTxtAlign align,
                TTextFlow flow, std::vector<TTextLine>& lines) {
    TTextBreaks breaks;
    BreakText(font, text, flow, int64_t(rect.Right) - rect.Left, breaks);
    PlaceText(font, rect, text, align, flow, breaks, lines);
}

int32_t WrappedTextHeight(TResolvedFont& font, const QString& text, int32_t width) {
    if (text.isEmpty())
        return 0;
    TTextBreaks breaks;
    BreakText(font, text, TTextFlow::tfWordBreak, width, breaks);
    return Sat(int64_t(breaks.Lines.size()) * font.LineHeight());
}
