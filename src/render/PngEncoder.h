#pragma once

#include <QByteArray>

class QImage;

// The PNG file of an opaque image (QImage::Format_RGB32): eight-bit RGB without alpha, each
// row filtered against the one above, its resolution recorded when the image has one. Qt's
// writer deflates the whole image on one thread, which took most of the time of a chart at
// 300 dots per inch; here bands of rows are deflated side by side, each on its own, and joined
// into one stream as parallel compressors do.
QByteArray OpaquePngBytes(const QImage& image);
