#pragma once

#include "render/Picture.h"

#include <QRectF>

class QPainter;

// Plays the picture back onto the painter, scaled to fill the target rectangle and clipped to
// it, with antialiasing. The painter's state is left as it was.
void PlayPicture(const TPicture& picture, QPainter& painter, const QRectF& target);
