#include "render/EmfWriter.h"

#include "model/TarvoError.h"
#include "render/EmfStream.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
bool HasArea(const TRect& rect) { return rect.Left < rect.Right && rect.Top < rect.Bottom; }

// The distance from each code unit's origin to the next, from the laid-out advances. Positions
// are rounded, not the advances, so rounding errors never add up along the line; a surrogate
// pair steps once, on its first unit.
std::vector<uint32_t> GlyphSteps(const QString& text, const std::vector<float>& advances) {
    const auto advance = [&](qsizetype i) {
        const bool known = size_t(i) < advances.size() && std::isfinite(advances[size_t(i)]);
        return known ? double(advances[size_t(i)]) : 0.0;
    };
    std::vector<uint32_t> steps(size_t(text.size()), 0);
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
    return steps;
}

void Play(TEmfStream& emf, const TLineRecord& line) {
    emf.SelectPen(line.Pen);
    emf.Line(line.From, line.To);
}

void Play(TEmfStream& emf, const TRectRecord& rect) {
    if (!rect.Pen && !rect.Brush)
        return;
    emf.SelectPen(rect.Pen);
    emf.SelectBrush(rect.Brush);
    emf.Rectangle(rect.Rect);
}

void Play(TEmfStream& emf, const TFillRecord& fill) {
    if (!HasArea(fill.Rect))
        return;
    emf.SelectPen(std::nullopt);
    emf.SelectBrush(fill.Color);
    emf.Rectangle(fill.Rect);
}

int Channel(TColor color, int shift) { return int((static_cast<uint32_t>(color) >> shift) & 0xFF); }

// Bands of plain colour under the gradient, for the readers that leave EMR_GRADIENTFILL out
// (LibreOffice, emf2svg); those that draw it paint it over them. One band per step of the
// widest channel, at least one point wide, at most MaxBands.
void PlayBands(TEmfStream& emf, const TGradientRecord& gradient) {
    constexpr int MaxBands = 64;
    const TRect& r = gradient.Rect;
    const int64_t first = gradient.Vertical ? r.Top : r.Left;
    const int64_t last = gradient.Vertical ? r.Bottom : r.Right;
    int steps = 1;
    for (const int shift : {0, 8, 16})
        steps = std::max(
            steps, std::abs(Channel(gradient.Color2, shift) - Channel(gradient.Color1, shift)));
    const int bands = int(std::clamp<int64_t>(std::min<int64_t>(steps, last - first), 1, MaxBands));
    emf.SelectPen(std::nullopt);
    for (int k = 0; k < bands; ++k) {
        // Each band reaches to the far edge and the next one paints over it, so that no seam
        // shows in a reader that smooths edges or fills a rectangle without pen a point short.
        const auto start = int32_t(first + (last - first) * k / bands);
        const double t = (k + 0.5) / bands;
        TColor color = 0;
        for (const int shift : {0, 8, 16}) {
            const int c1 = Channel(gradient.Color1, shift), c2 = Channel(gradient.Color2, shift);
            color |= TColor(std::lround(c1 + (c2 - c1) * t)) << shift;
        }
        emf.SelectBrush(color);
        emf.Rectangle(gradient.Vertical ? TRect{r.Left, start, r.Right, r.Bottom}
                                        : TRect{start, r.Top, r.Right, r.Bottom});
    }
}

void Play(TEmfStream& emf, const TGradientRecord& gradient) {
    if (!HasArea(gradient.Rect))
        return;
    PlayBands(emf, gradient);
    emf.Gradient(gradient.Rect, gradient.Color1, gradient.Color2, gradient.Vertical);
}

void Play(TEmfStream& emf, const TTextRecord& text) {
    if (text.Text.isEmpty() || !HasArea(text.Clip))
        return;
    emf.SelectFont(text.Font);
    emf.SetTextColor(text.Color);
    emf.Text(text.Origin, text.Clip, text.Text, GlyphSteps(text.Text, text.Advances));
}
} // namespace

QByteArray EmfBytes(const TPicture& picture, double frameWidthMm, double frameHeightMm) {
    TEmfStream emf(picture.Width(), picture.Height(), frameWidthMm, frameHeightMm);
    for (const TPictureRecord& record : picture.Records())
        std::visit([&emf](const auto& r) { Play(emf, r); }, record);
    return emf.Finish();
}

void SavePictureAsEmf(const TPicture& picture, const QString& path, double frameWidthMm,
                      double frameHeightMm) {
    const QByteArray bytes = EmfBytes(picture, frameWidthMm, frameHeightMm);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ETarvoError(
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}
