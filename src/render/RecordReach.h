#pragma once

#include "render/Picture.h"

#include <QRect>
#include <QSizeF>
#include <vector>

class TPlayback;

// Where a text's glyphs can reach, in drawing points: a line of the width of its advances, a
// character height above its baseline and half of one below, with room for slanted and
// overhanging glyphs. Its clip is not taken into account.
TRect TextInk(const TTextRecord& text);
// Whether the text's glyphs stay inside its clip, so that it needs no clipping; false for a
// text whose advances are not known for every character.
bool TextInkInsideClip(const TTextRecord& text);

// The reach of an outline drawn around the rectangle with a pen of the width.
TRect OutlineReach(const TRect& rect, int32_t penWidth);

// Plays the records of the picture that reach into the window. A long line costs its whole
// length to stroke however little of it shows, so only its piece near the window is played;
// the piece reaches far past the window, so its cut ends stay out of sight.
void PlayRecordsReaching(TPlayback& playback, const TPicture& picture, const TRect& window);

// The same for a window of pixels of a target of the given size, over which the whole picture
// is stretched; the window reaches two pixels further for antialiased edges.
void PlayRecordsInPixels(TPlayback& playback, const TPicture& picture, const QRect& pixels,
                         const QSizeF& target);
