#pragma once

#include "model/TarvoTypes.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>

// The part of the line from a to b inside r (Liang and Barsky), or nothing.
std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, const QRectF& r);

// The part of rect inside bounds, keeping a rectangle of no width or height; or nothing.
std::optional<QRectF> ClipRect(const TRect& rect, const QRectF& bounds);
