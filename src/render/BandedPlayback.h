#pragma once

class QImage;
class TPicture;

// Plays the picture back over the whole image, as PlayPicture does, in bands of rows drawn side
// by side on the thread pool. The image must be in a 32-bit format.
void PlayPictureInBands(const TPicture& picture, QImage& image);
