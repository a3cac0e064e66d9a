#pragma once

#include "render/Picture.h"

#include <QByteArray>
#include <QSizeF>

// What one user unit of an SVG file is.
enum class TSvgUnit {
    // A drawing point: the file's numbers are the picture's own.
    DrawingPoint,
    // A CSS pixel, 1/96 inch, the picture scaled into it. Inkscape pastes the contents of an SVG
    // from the clipboard without its page's scale, taking its user units for pixels; in these
    // units it gets the picture at its size.
    CssPixel,
};

// The picture as an SVG file on a page of pageMm millimetres. Texts stay text, each cut to its
// clip rectangle, and characters of simple scripts are placed where our layout put them, so
// every viewer shows the same lines as the preview.
QByteArray SvgBytes(const TPicture& picture, QSizeF pageMm, TSvgUnit unit = TSvgUnit::DrawingPoint);
