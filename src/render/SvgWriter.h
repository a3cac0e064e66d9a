#pragma once

#include "render/Picture.h"

#include <QByteArray>
#include <QSizeF>

// The picture as an SVG file: one user unit a drawing point, on a page of pageMm millimetres.
// Texts stay text, each cut to its clip rectangle, and characters of simple scripts are placed
// where our layout put them, so every viewer shows the same lines as the preview.
QByteArray SvgBytes(const TPicture& picture, QSizeF pageMm);
