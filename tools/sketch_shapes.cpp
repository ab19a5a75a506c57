// SPDX-License-Identifier: MIT
#include "sketch_shapes.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace SketchShapes {

QPainterPath circle(QPointF centre, qreal radius)
{
    return ellipse(centre, radius, radius);
}

QPainterPath ellipse(QPointF centre, qreal radiusX, qreal radiusY)
{
    QPainterPath path;
    path.addEllipse(centre, radiusX, radiusY);
    return path;
}

// arcMoveTo starts the path exactly at the arc's first point, so the path holds only the arc. A
// positive span runs counter-clockwise: 200 with span 140 sweeps the bottom through 270.
QPainterPath arc(QPointF centre, qreal radiusX, qreal radiusY, qreal startDegrees, qreal spanDegrees)
{
    const QRectF bounds(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY);
    QPainterPath path;
    path.arcMoveTo(bounds, startDegrees);
    path.arcTo(bounds, startDegrees, spanDegrees);
    return path;
}

// Closes with a line back to the first corner, so the ends match and SketchPen wobbles it as a
// closed outline; an empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> corners)
{
    QPainterPath path = polyline(corners);
    if (!path.isEmpty())
        path.lineTo(*corners.begin());
    return path;
}

// The first point starts the path and each later one adds a straight segment; a single point gives
// a lone moveTo.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The stroke's outline merged into one region to fill: a 16-wide line becomes a band 8 units to
// either side with round ends.
QPainterPath thickLine(const QPainterPath &centreLine, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine).simplified();
}

// Moves the pivot to the origin, turns, and moves it back, so the pivot stays fixed; with y
// pointing down, positive degrees turn clockwise on screen.
QPainterPath rotated(const QPainterPath &path, QPointF pivot, qreal degrees)
{
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    return turn.map(path);
}

} // namespace SketchShapes
