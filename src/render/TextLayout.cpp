#include "render/TextLayout.h"

#include "model/Units.h"
#include "render/FontResolver.h"
#include "render/RecordReach.h"

#include <algorithm>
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

// How far glyphs can reach beyond their advances: to either side, above and below the baseline.
struct TInkMargins {
    explicit TInkMargins(int32_t fontHeight) {
        const TRect reach = TextInk({0, 0}, 0, fontHeight);
        Side = -int64_t(reach.Left);
        Above = -int64_t(reach.Top);
        Below = reach.Bottom;
    }
    int64_t Side;
    int64_t Above;
    int64_t Below;
};

// The characters [Start, End) of a line that are laid out, the first one at X.
struct TRun {
    qsizetype Start = 0;
    qsizetype End = 0;
    double X = 0;
};

bool IsSimpleLine(const QString& text, const TSpan& line) {
    for (qsizetype i = line.Start; i < line.Start + line.Length; ++i)
        if (!IsSimpleCharacter(text.at(i).unicode()))
            return false;
    return true;
}

double FiniteAdvance(const std::vector<float>& advances, qsizetype i) {
    const float a = advances[size_t(i)];
    return std::isfinite(a) ? double(a) : 0.0;
}

// Lines of up to this many units are laid out whole wherever they overflow, so that a caption
// reaches the readers of the picture as it was written: an office program that lets its user
// edit the texts of a metafile shows the whole of it.
constexpr qsizetype WholeLineUnits = 256;

// The part of a line starting at x that is laid out: nothing when the whole line misses the
// window. A longer line of simple characters, whose glyphs stand where its advances put them,
// keeps the characters that can reach the window; any other line is shaped as a whole and is
// kept from its start. Either keeps at most `room` units.
TRun ShownRun(const QString& text, const std::vector<float>& advances, const TSpan& line, double x,
              const TInkMargins& ink, const TRect& window, qsizetype room) {
    const double left = double(window.Left) - double(ink.Side);
    const double right = double(window.Right) + double(ink.Side);
    if (x + line.Width < left || x > right)
        return {};
    const qsizetype end = line.Start + line.Length;
    TRun run{line.Start, end, x};
    if (line.Length > WholeLineUnits && IsSimpleLine(text, line)) {
        while (run.Start < end && run.X + FiniteAdvance(advances, run.Start) < left)
            run.X += FiniteAdvance(advances, run.Start++);
        double at = run.X;
        run.End = run.Start;
        while (run.End < end && at <= right)
            at += FiniteAdvance(advances, run.End++);
    }
    if (run.End - run.Start > room) {
        run.End = run.Start + room;
        if (text.at(run.End).isLowSurrogate())
            --run.End;
    }
    return run;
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

void PlaceText(const TResolvedFont& font, const TRect& rect, const TRect& window,
               const QString& text, TTxtAlign align, TTextFlow flow, const TTextBreaks& breaks,
               TTextAllowance& allowance, std::vector<TTextLine>& result) {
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
    const TInkMargins ink(font.Key().Height);
    qsizetype room = std::min(MaxLaidOutUnits, allowance.Units);

    int64_t top = rect.Top;
    if (flow == TTextFlow::tfSingleLine) {
        if (vert == TVert::Middle)
            top += (height - lineHeight) / 2;
        else if (vert == TVert::Bottom)
            top = int64_t(rect.Bottom) - lineHeight;
    }
    for (const TSpan& line : breaks.Lines) {
        const int64_t baseline = top + font.Ascent();
        if (room == 0 || allowance.Lines == 0 || baseline - ink.Above > window.Bottom)
            break;
        const bool visible =
            top + lineHeight > rect.Top && top < rect.Bottom && baseline + ink.Below >= window.Top;
        if (visible && line.Length > 0) {
            double x = rect.Left;
            if (horz == THorz::Centre)
                x += (double(width) - line.Width) / 2;
            else if (horz == THorz::Right)
                x = double(rect.Right) - line.Width;
            const TRun run = ShownRun(text, advances, line, x, ink, window, room);
            if (run.End > run.Start) {
                room -= run.End - run.Start;
                allowance.Units -= run.End - run.Start;
                --allowance.Lines;
                TTextLine laid;
                laid.Origin = {RoundPoint(run.X), Sat(baseline)};
                laid.Text = run.Start == 0 && run.End == text.size()
                                ? text
                                : text.mid(run.Start, run.End - run.Start);
                laid.Advances.assign(advances.begin() + run.Start, advances.begin() + run.End);
                result.push_back(std::move(laid));
            }
        }
        top += lineHeight;
        if (top >= rect.Bottom)
            break;
    }
}
