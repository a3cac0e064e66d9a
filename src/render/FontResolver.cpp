/*
 * Converts point sizes to pixel heights and measures characters through one source shared by the
 * whole program. UseFontMetrics must set that source before a TResolvedFont is built, because the
 * constructor asks it for measures at once. Results are scaled by the font's factor and kept per
 * character, so each one is measured once a font.
 */
#include "render/FontResolver.h"

#include "model/TarvoError.h"
#include "model/Units.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

int32_t CharacterHeight(int32_t size) {
    // size × 4 / 3 rounded half up, in integers: floor((8 × size + 3) / 6).
    const int64_t twice = int64_t(size) * 8 + 3;
    // Division truncates toward zero, so negative sizes need a step down: -10 gives -77 / 6 = -12
    // with a remainder, then -13. Size 10 gives 83 / 6 = 13.
    int64_t height = twice / 6;
    if (twice % 6 != 0 && twice < 0)
        --height;
    return Sat(height);
}

TPictureFont ToPictureFont(const TTarvoFont& font) {
    return {font.Name, CharacterHeight(font.Size), font.Style, font.Charset, font.Pitch};
}

bool IsSimpleCharacter(char16_t unit) {
    return unit < 0x0590 && !(unit >= 0x0300 && unit < 0x0370) &&
           !(unit >= 0x0483 && unit < 0x048A);
}

namespace {
std::atomic<TFontMetricsSource*> Source = nullptr;
} // namespace

// The pointer is not owned; the source must live as long as fonts are measured.
void UseFontMetrics(TFontMetricsSource* source) { Source = source; }

TFontMetricsSource& FontMetrics() {
    TFontMetricsSource* source = Source;
    if (!source)
        throw ETarvoError(
            QCoreApplication::translate("FontResolver", "Шрифты не могут быть измерены"));
    return *source;
}

int TResolvedFont::PixelSize(int32_t height) {
    return std::clamp(height, int32_t(1), int32_t(MaxPixelSize));
}

// Height 8192 is measured at 4096 with factor 2. Zero and negative heights are measured at 1 pixel
// and keep factor 1.
double TResolvedFont::Factor(int32_t height) {
    const int pixelSize = PixelSize(height);
    return height > pixelSize ? double(height) / pixelSize : 1.0;
}

TResolvedFont::TResolvedFont(const TPictureFont& font)
    : FKey(font), FMeasures(FontMetrics().Measure(font, PixelSize(font.Height))),
      FFactor(Factor(font.Height)) {
    FAscent = RoundHalfEven(static_cast<long double>(FMeasures->Ascent()) * FFactor);
    FDescent = RoundHalfEven(static_cast<long double>(FMeasures->Descent()) * FFactor);
    // NaN marks an advance not measured yet, since 0 can be a real one.
    FCommon.fill(std::numeric_limits<float>::quiet_NaN());
}

double TResolvedFont::UnderlineOffset() const {
    // The engine keeps the underline a whole pixel of the font clear of the baseline, within
    // the descent.
    const double position = FMeasures->UnderlinePosition();
    const double descent = FMeasures->Descent();
    // With position 2.4 and descent 3, the offset 3.5 is pulled back to 2.5. A position already
    // beyond the descent is not limited.
    double offset = std::ceil(position) + 0.5;
    if (position <= descent)
        offset = std::min(offset, descent - 0.5);
    return offset * FFactor;
}

float TResolvedFont::Measure(char32_t code) {
    return static_cast<float>(FMeasures->Advance(code) * FFactor);
}

float TResolvedFont::Advance(const QString& text, qsizetype index) {
    const char16_t unit = text.at(index).unicode();
    if (unit < FCommon.size()) {
        float& cached = FCommon[unit];
        if (std::isnan(cached))
            cached = Measure(unit);
        return cached;
    }
    // A surrogate without its partner is measured under its own code.
    char32_t code = unit;
    if (QChar::isLowSurrogate(unit) && index > 0 && text.at(index - 1).isHighSurrogate())
        return 0;
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
        text.at(index + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(unit, text.at(index + 1).unicode());
    const auto found = FOther.constFind(code);
    if (found != FOther.constEnd())
        return *found;
    const float advance = Measure(code);
    FOther.insert(code, advance);
    return advance;
}
