#pragma once

#include "model/TarvoTypes.h"

#include <QLinearGradient>

class QPainter;
class QRectF;

// The blend of FillGradient as a brush, running across or down rect.
QLinearGradient GradientBrush(const QRectF& rect, TColor colour1, TColor colour2,
                              TGradOrientation orientation);

// The same blend painted directly, for the widgets that draw a gradient of their own.
void FillGradient(QPainter& painter, const QRectF& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation);
