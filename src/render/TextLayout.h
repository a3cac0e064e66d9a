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

// A text broken into lines in one font, flow and width: the advance of each UTF-16 unit and,
// for each line, its first unit, its number of units and its width. Placing the text in any
// rectangle of that width needs nothing more.
struct TTextBreaks {
    struct TSpan {
        qsizetype Start = 0;
        qsizetype Length = 0;
        double Width = 0;
    };
    std::vector<float> Advances;
    std::vector<TSpan> Lines;
};

// Breaks text for rectangles `width` points wide, replacing the contents of breaks.
void BreakText(TResolvedFont& font, const QString& text, TTextFlow flow, int64_t width,
               TTextBreaks& breaks);

// Places text, broken for the width of rect, in rect, replacing the contents of lines. Lines
// wholly above or below the rectangle are left out, since the clip hides them.
void PlaceText(const TResolvedFont& font, const TRect& rect, const QString& text, TTxtAlign align,
               TTextFlow flow, const TTextBreaks& breaks, std::vector<TTextLine>& lines);

// Breaks and places text in rect in one go.
void LayoutText(TResolvedFont& font, const TRect& rect, const QString& text, TTxtAlign align,
                TTextFlow flow, std::vector<TTextLine>& lines);

// The height of text word-wrapped at the given width: its number of lines times the line height.
int32_t WrappedTextHeight(TResolvedFont& font, const QString& text, int32_t width);
