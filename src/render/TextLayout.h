#pragma once

#include "model/TarvoTypes.h"
#include "render/Canvas.h"

#include <QString>
#include <vector>

class TResolvedFont;

// One line of a laid-out text: its characters, the left end of its baseline and the advance of
// each UTF-16 unit.
struct TTextLine {
    QString Text;
    TPoint Origin;
    std::vector<float> Advances;
};

// Places text in rect, replacing the contents of lines. Lines wholly above or below the
// rectangle are left out, since the clip hides them.
void LayoutText(TResolvedFont& font, const TRect& rect, const QString& text, TTxtAlign align,
                TTextFlow flow, std::vector<TTextLine>& lines);

// The height of text word-wrapped at the given width: its number of lines times the line height.
int32_t WrappedTextHeight(TResolvedFont& font, const QString& text, int32_t width);
