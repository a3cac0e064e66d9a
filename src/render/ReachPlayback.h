#pragma once

#include "render/Picture.h"

#include <QRect>
#include <QSizeF>

class TPlayback;

// Plays the records of the picture that reach into the window. A long line costs its whole
// length to stroke however little of it shows, so only its piece near the window is played;
// the piece reaches far past the window, so its cut ends stay out of sight.
void PlayRecordsReaching(TPlayback& playback, const TPicture& picture, const TRect& window);

// The same for a window of pixels of a target of the given size, over which the whole picture
// is stretched; the window reaches two pixels further for antialiased edges.
void PlayRecordsInPixels(TPlayback& playback, const TPicture& picture, const QRect& pixels,
                         const QSizeF& target);
