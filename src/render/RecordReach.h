#pragma once

#include "render/Picture.h"

#include <cstdint>

// Where a text's glyphs can reach, in drawing points: a line of the width of its advances, a
// character height above its baseline and half of one below, with room for slanted and
// overhanging glyphs. Its clip is not taken into account.
TRect TextInk(const TTextRecord& text);
// The same for glyphs of the given character height, `width` points of advances from origin.
TRect TextInk(TPoint origin, double width, int32_t height);
// Whether the text's glyphs stay inside its clip, so that it needs no clipping; false for a
// text whose advances are not known for every character.
bool TextInkInsideClip(const TTextRecord& text);

// How far a pen of the width draws beyond the line it follows, with a point for antialiasing.
int32_t PenReach(int32_t width);

// The reach of an outline drawn around the rectangle with a pen of the width.
TRect OutlineReach(const TRect& rect, int32_t penWidth);
