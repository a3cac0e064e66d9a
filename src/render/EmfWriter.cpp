#include "render/EmfWriter.h"

#include "model/TarvoError.h"
#include "model/Units.h"
#include "persistence/AtomicFile.h"
#include "persistence/FileErrors.h"
#include "render/EmfGradientColours.h"
#include "render/EmfStream.h"
#include "render/FontResolver.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
bool HasArea(const TRect& rect) { return rect.Left < rect.Right && rect.Top < rect.Bottom; }

// The distance from each code unit's origin to the next, from the laid-out advances, and the
// run's width, their sum. Positions are rounded, not the advances, so rounding errors never add
// up along the line; a surrogate pair steps once, on its first unit.
int64_t GlyphSteps(const QString& text, const std::vector<float>& advances,
                   std::vector<uint32_t>& steps) {
    const auto advance = [&](qsizetype i) {
        const bool known = size_t(i) < advances.size() && std::isfinite(advances[size_t(i)]);
        return known ? double(advances[size_t(i)]) : 0.0;
    };
    steps.assign(size_t(text.size()), 0);
    double position = 0;
    long long placed = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        position += advance(i) + (pair ? advance(i + 1) : 0.0);
        const long long next = std::llround(position);
        steps[size_t(i)] = uint32_t(next - placed);
        placed = next;
        i += pair ? 2 : 1;
    }
    return placed;
}

// Whether a laid-out run stays inside its clip rectangle in every reader, clipped or not: its
// advances and the font's ascent and descent lie inside, with room on either side for glyphs
// that reach past their advance, as italics do.
bool RunInsideClip(const TTextRecord& text, int64_t width, const TResolvedFont& font) {
    const int64_t overhang = text.Font.Height / 4;
    const TRect& clip = text.Clip;
    return int64_t(text.Origin.X) - overhang >= clip.Left &&
           int64_t(text.Origin.X) + width + overhang <= clip.Right &&
           int64_t(text.Origin.Y) - font.Ascent() >= clip.Top &&
           int64_t(text.Origin.Y) + font.Descent() <= clip.Bottom;
}

// What playing one picture keeps from record to record: segments mostly share their colours,
// so the colours of their bands are worked out once.
struct TPlayState {
    std::vector<uint32_t> Steps;
    TFontResolver Fonts;
    TEmfGradientColours GradientColours;
    TColor BandColor1 = 0;
    TColor BandColor2 = 0;
    std::vector<TColor> BandColors;
};

void Play(TEmfStream& emf, TPlayState&, const TLineRecord& line) {
    emf.SelectPen(line.Pen);
    emf.Line(line.From, line.To);
}

void Play(TEmfStream& emf, TPlayState&, const TRectRecord& rect) {
    if (!rect.Pen && !rect.Brush)
        return;
    emf.SelectPen(rect.Pen);
    emf.SelectBrush(rect.Brush);
    emf.Rectangle(rect.Rect);
}

void Play(TEmfStream& emf, TPlayState&, const TFillRecord& fill) {
    if (!HasArea(fill.Rect))
        return;
    emf.SelectPen(std::nullopt);
    emf.SelectBrush(fill.Color);
    emf.Rectangle(fill.Rect);
}

int Channel(TColor color, int shift) { return int((static_cast<uint32_t>(color) >> shift) & 0xFF); }

// Bands of plain colour under the gradient, for the readers that leave EMR_GRADIENTFILL out
// (LibreOffice, emf2svg); those that draw it paint it over them. One band per three steps of the
// widest channel, as finer steps do not show, at least one point wide, at most MaxBands: every
// band costs the file 36 bytes, and a chart has gradients by the thousand.
void PlayBands(TEmfStream& emf, TPlayState& state, const TGradientRecord& gradient) {
    constexpr int MaxBands = 64;
    constexpr int StepsPerBand = 3;
    const TRect& r = gradient.Rect;
    const int64_t first = gradient.Vertical ? r.Top : r.Left;
    const int64_t last = gradient.Vertical ? r.Bottom : r.Right;
    int steps = 1;
    for (const int shift : {0, 8, 16})
        steps = std::max(
            steps, std::abs(Channel(gradient.Color2, shift) - Channel(gradient.Color1, shift)));
    const int wanted = (steps + StepsPerBand - 1) / StepsPerBand;
    const int bands =
        int(std::clamp<int64_t>(std::min<int64_t>(wanted, last - first), 1, MaxBands));
    std::vector<TColor>& colors = state.BandColors;
    if (size_t(bands) != colors.size() || gradient.Color1 != state.BandColor1 ||
        gradient.Color2 != state.BandColor2) {
        colors.resize(size_t(bands));
        for (int k = 0; k < bands; ++k) {
            const double t = (k + 0.5) / bands;
            TColor color = 0;
            for (const int shift : {0, 8, 16}) {
                const int c1 = Channel(gradient.Color1, shift);
                const int c2 = Channel(gradient.Color2, shift);
                color |= TColor(std::lround(c1 + (c2 - c1) * t)) << shift;
            }
            colors[size_t(k)] = color;
        }
        state.BandColor1 = gradient.Color1;
        state.BandColor2 = gradient.Color2;
    }
    emf.SelectPen(std::nullopt);
    for (int k = 0; k < bands; ++k) {
        // Each band reaches to the far edge and the next one paints over it, so that no seam
        // shows in a reader that smooths edges or fills a rectangle without pen a point short.
        const auto start = int32_t(first + (last - first) * k / bands);
        emf.SelectBrush(colors[size_t(k)]);
        emf.Rectangle(gradient.Vertical ? TRect{r.Left, start, r.Right, r.Bottom}
                                        : TRect{start, r.Top, r.Right, r.Bottom});
    }
}

void Play(TEmfStream& emf, TPlayState& state, const TGradientRecord& gradient) {
    if (!HasArea(gradient.Rect))
        return;
    PlayBands(emf, state, gradient);
    const auto [color1, color2] = state.GradientColours.For(gradient);
    emf.Gradient(gradient.Rect, color1, color2, gradient.Vertical);
}

constexpr TFontStyles Decorations = fsUnderline | fsStrikeOut;

TRect Intersection(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// The run's underline and strike-out as bars of its colour where the text engine draws them,
// as long as the run and cut to its clip rectangle. The font is written without them: LibreOffice
// puts a box of the background colour behind a run whose font has them, whatever the background
// mode, and emf2svg writes the two together in a form that SVG readers leave out.
void PlayDecorations(TEmfStream& emf, const TTextRecord& text, int64_t width,
                     const TResolvedFont& font) {
    if (!(text.Font.Style & Decorations))
        return;
    const double half = font.DecorationWidth() / 2;
    for (const TFontStyles decoration : {fsUnderline, fsStrikeOut}) {
        if (!(text.Font.Style & decoration))
            continue;
        const double middle =
            decoration == fsUnderline ? font.UnderlineOffset() : -font.StrikeOutOffset();
        const int64_t top = std::llround(text.Origin.Y + middle - half);
        const int64_t bottom =
            std::max(top + 1, int64_t(std::llround(text.Origin.Y + middle + half)));
        const TRect bar = Intersection(
            {text.Origin.X, Sat(top), Sat(text.Origin.X + width), Sat(bottom)}, text.Clip);
        if (!HasArea(bar))
            continue;
        emf.SelectPen(std::nullopt);
        emf.SelectBrush(text.Color);
        emf.Rectangle(bar);
    }
}

void Play(TEmfStream& emf, TPlayState& state, const TTextRecord& text) {
    if (text.Text.isEmpty() || !HasArea(text.Clip))
        return;
    if (text.Font.Style & Decorations) {
        TPictureFont plain = text.Font;
        plain.Style &= ~Decorations;
        emf.SelectFont(plain);
    } else {
        emf.SelectFont(text.Font);
    }
    emf.SetTextColor(text.Color);
    const int64_t width = GlyphSteps(text.Text, text.Advances, state.Steps);
    const TResolvedFont& font = state.Fonts.Resolve(text.Font);
    emf.Text(text.Origin, text.Clip, text.Text, state.Steps,
             RunInsideClip(text, width, font) ? TEmfStream::TTextClip::Record
                                              : TEmfStream::TTextClip::Region);
    PlayDecorations(emf, text, width, font);
}
} // namespace

QByteArray EmfBytes(const TPicture& picture, double frameWidthMm, double frameHeightMm) {
    TEmfStream emf(picture.Width(), picture.Height(), EmfFrame(frameWidthMm, frameHeightMm));
    TPlayState state;
    for (const TPictureRecord& record : picture.Records())
        std::visit([&](const auto& r) { Play(emf, state, r); }, record);
    return emf.Finish();
}

void SavePictureAsEmf(const TPicture& picture, const QString& path, double frameWidthMm,
                      double frameHeightMm) {
    // QSaveFile can report a short write as success; the persistence layer's replace cannot.
    if (!ReplaceFileAtomically(path, EmfBytes(picture, frameWidthMm, frameHeightMm)))
        throw ETarvoError(CannotWriteMessage(QDir::toNativeSeparators(path), errno));
}
