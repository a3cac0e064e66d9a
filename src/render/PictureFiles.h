#pragma once

#include "render/Picture.h"

#include <QSize>
#include <QString>

// Writers of a picture as an image or a vector file. Each replaces its target only once the
// whole file is written, and reports a failure as an ETarvoError naming the file.

// The PNG size for a picture: one pixel for every eight drawing points, as the preview shows it
// at its first zoom, at least one pixel and at most MaxPngSide pixels a side.
QSize DefaultPngSize(const TPicture& picture);
constexpr int MaxPngSide = 16384;

void SavePicturePng(const TPicture& picture, const QString& path, QSize size);
// The page is the chart's size in millimetres: the picture's size divided by pointsPerMm.
void SavePictureSvg(const TPicture& picture, const QString& path, int pointsPerMm);
void SavePicturePdf(const TPicture& picture, const QString& path, int pointsPerMm);

// Whether SavePictureFile knows the file's extension (".png", ".svg", ".pdf", any case).
bool IsPictureFileType(const QString& path);
// Writes the picture in the format named by the file's extension.
void SavePictureFile(const TPicture& picture, const QString& path, int pointsPerMm);
