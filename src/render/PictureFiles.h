#pragma once

#include "render/Picture.h"
#include "render/SvgWriter.h"

#include <QSize>
#include <QSizeF>
#include <QString>

// Writers of a picture as an image or a vector file. Each replaces its target only once the
// whole file is written, and reports a failure as an ETarvoError naming the file.

// The PNG size for a picture: one pixel for every eight drawing points, as the preview shows it
// at its first zoom, at least one pixel and at most MaxPngSide pixels a side.
QSize DefaultPngSize(const TPicture& picture);
constexpr int MaxPngSide = 16384;

// A PNG image of the picture: its size in pixels and the resolution the file records (none
// when 0), which tells other programs the image's size on paper.
struct TPngFormat {
    QSize Size;
    double DotsPerInch = 0;
};
// The PNG of DefaultPngSize, its resolution the one that gives it the picture's size at
// pointsPerMm on paper.
TPngFormat DefaultPngFormat(const TPicture& picture, int pointsPerMm);
// The PNG of the chart's size at dotsPerInch, the chart's size in millimetres being the
// picture's size divided by pointsPerMm. An image beyond the limits of DefaultPngSize is shrunk
// to them, and its resolution with it, so that it keeps its size on paper.
TPngFormat PngFormatAt(const TPicture& picture, int pointsPerMm, int dotsPerInch);
// The resolutions offered for PNG images, in dots per inch.
constexpr int MinPngDotsPerInch = 10;
constexpr int MaxPngDotsPerInch = 2400;

void SavePicturePng(const TPicture& picture, const QString& path, QSize size);
void SavePicturePng(const TPicture& picture, const QString& path, const TPngFormat& format);
// The picture's PNG file and SVG file as bytes, for the clipboard; the SVG's unit is a drawing
// point, as in a file, unless another is asked for.
QByteArray PicturePngBytes(const TPicture& picture, const TPngFormat& format);
QByteArray PictureSvgBytes(const TPicture& picture, int pointsPerMm,
                           TSvgUnit unit = TSvgUnit::DrawingPoint);
// The page is the chart's size in millimetres: the picture's size divided by pointsPerMm.
void SavePictureSvg(const TPicture& picture, const QString& path, int pointsPerMm);
// A PDF of one page of exactly pageMm, without margins, the picture stretched over it.
void SavePicturePdf(const TPicture& picture, const QString& path, QSizeF pageMm);

// Whether SavePictureFile knows the file's extension (".png", ".svg", ".pdf", any case).
bool IsPictureFileType(const QString& path);
// Writes the picture in the format named by the file's extension; a PNG at pngDotsPerInch of
// the chart's size, or at DefaultPngSize when that is 0; a PDF page of pdfPageMm, or of the
// picture's size at pointsPerMm when that is empty.
void SavePictureFile(const TPicture& picture, const QString& path, int pointsPerMm,
                     int pngDotsPerInch = 0, QSizeF pdfPageMm = {});
