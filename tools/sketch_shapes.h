// SPDX-License-Identifier: MIT
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

// Path builders for the drawings. Angles follow Qt: degrees, counter-clockwise
// from three o'clock, so 270 is straight down.
namespace SketchShapes {

QPainterPath circle(QPointF centre, qreal radius);
QPainterPath ellipse(QPointF centre, qreal radiusX, qreal radiusY);
QPainterPath arc(QPointF centre, qreal radiusX, qreal radiusY, qreal startDegrees, qreal spanDegrees);
QPainterPath polygon(std::initializer_list<QPointF> corners);
QPainterPath polyline(std::initializer_list<QPointF> points);
QPainterPath roundedRect(const QRectF &rect, qreal radius);
// The outline of a line drawn this wide, for tails and limbs that need filling.
QPainterPath thickLine(const QPainterPath &centreLine, qreal width);
QPainterPath rotated(const QPainterPath &path, QPointF pivot, qreal degrees);

} // namespace SketchShapes
