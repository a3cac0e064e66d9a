/*
 * Builds a two-colour gradient that runs down the left edge of the rectangle for goVert and along
 * its top edge for any other orientation; FillGradient paints with that same brush, so the two
 * agree.
 */
#include "render/QtGradient.h"

#include "render/QtColor.h"

#include <QPainter>

QLinearGradient GradientBrush(const QRectF& rect, TColor colour1, TColor colour2,
                              TGradOrientation orientation) {
    const bool vertical = orientation == TGradOrientation::goVert;
    QLinearGradient gradient(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(0, ToQColor(colour1));
    gradient.setColorAt(1, ToQColor(colour2));
    return gradient;
}

void FillGradient(QPainter& painter, const QRectF& rect, TColor colour1, TColor colour2,
                  TGradOrientation orientation) {
    painter.fillRect(rect, GradientBrush(rect, colour1, colour2, orientation));
}
