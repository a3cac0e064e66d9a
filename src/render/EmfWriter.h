#pragma once

#include "render/Picture.h"

#include <QByteArray>
#include <QString>

// The picture as an enhanced metafile: one logical unit per drawing point, its frame
// frameWidthMm × frameHeightMm (the chart's own size, as EmfFrame rounds it), text placed glyph
// by glyph as the picture's layout placed it.
QByteArray EmfBytes(const TPicture& picture, double frameWidthMm, double frameHeightMm);

// Writes the picture's enhanced metafile to path. The file is replaced only once it is
// complete; on failure the earlier file stays as it was and ETarvoError says what failed.
void SavePictureAsEmf(const TPicture& picture, const QString& path, double frameWidthMm,
                      double frameHeightMm);
