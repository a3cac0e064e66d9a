#pragma once

#include "render/Picture.h"

#include <QByteArray>
#include <QSizeF>

// The picture as a PDF file of one page of pageMm millimetres, which the picture fills. Lines,
// rectangles and blends are PDF's own; texts are glyphs of embedded font subsets, placed where
// our layout put each character and cut to their clip rectangles, with their characters for
// search and copy. Written here rather than by Qt's PDF engine, which took many times as long
// as the metafile for every record of a large chart.
QByteArray PdfBytes(const TPicture& picture, QSizeF pageMm);
