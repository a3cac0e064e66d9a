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

// Places text, broken for the width of rect, in rect, replacing the contents of lines and
// taking them from the allowance. Only what can show in the window (the part of rect inside
// the picture) is laid out: lines whose glyphs cannot reach it are left out, a long line of
// simple characters keeps only the characters that can reach it, and lines beyond the text's
// or the picture's limits are left out.
void PlaceText(const TResolvedFont& font, const TRect& rect, const TRect& window,
               const QString& text, TTxtAlign align, TTextFlow flow, const TTextBreaks& breaks,
               TTextAllowance& allowance, std::vector<TTextLine>& lines);
