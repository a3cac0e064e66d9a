#pragma once

#include "render/Picture.h"

#include <QRectF>

#include <memory>

class QPainter;
class TPlayer;

// Plays the picture back onto the painter, scaled to fill the target rectangle and clipped to
// it, with antialiasing. The painter's state is left as it was.
void PlayPicture(const TPicture& picture, QPainter& painter, const QRectF& target);

// The same for records picked one by one: the painter is set up for the picture and the
// target while the playback lives, and left as it was after.
class TPlayback {
public:
    TPlayback(const TPicture& picture, QPainter& painter, const QRectF& target);
    ~TPlayback();
    TPlayback(const TPlayback&) = delete;
    TPlayback& operator=(const TPlayback&) = delete;

    void Play(const TPictureRecord& record);

private:
    QPainter& FPainter;
    std::unique_ptr<TPlayer> FPlayer; // none when the picture or the target is empty
};
