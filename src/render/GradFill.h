#pragma once

#include "model/TarvoTypes.h"

#include <QLinearGradient>

class QPainter;
class QRectF;
class TCanvas;

// Fills rect with a linear blend from colour1 to colour2: left to right for goHorz, top to
// bottom for goVert. The colours' red, green and blue bytes are taken as they stand, so a value
// that names a system colour is not translated. An orientation outside the list blends across.
void FillGradient(TCanvas& canvas, const TRect& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation);

// The blend of FillGradient as a brush, running across or down rect.
QLinearGradient GradientBrush(const QRectF& rect, TColor colour1, TColor colour2,
                              TGradOrientation orientation);

// The same blend painted directly, for the widgets that draw a gradient of their own.
void FillGradient(QPainter& painter, const QRectF& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation);
