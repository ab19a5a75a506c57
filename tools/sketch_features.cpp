// SPDX-License-Identifier: MIT
#include "sketch_features.h"

#include "sketch_pen.h"
#include "sketch_shapes.h"

#include <QtMath>

#include <cmath>

namespace SketchFeatures {

const QColor mouthRed(0x9c, 0x2b, 0x3a);
const QColor tonguePink(0xff, 0x7f, 0x91);
// Partly transparent so that what lies under a cheek still shows through.
const QColor cheekPink(0xff, 0x6f, 0x8a, 140);
const QColor tearBlue(0x4f, 0xc3, 0xf7);

// Walks eleven corners, alternating outer and inner radius every 36 degrees from straight up; the
// eleventh lands on the first, so SketchPen treats the star as closed.
QPainterPath star(QPointF centre, qreal outerRadius, qreal innerRadius)
{
    constexpr int points = 5;
    QPainterPath path;
    for (int i = 0; i <= 2 * points; ++i) {
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const qreal angle = qDegreesToRadians(-90.0 + 180.0 * i / points);
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    return path;
}

// The bulge centre lies 2.2 radii below the tip and the lowest point 3 radii below it; the second
// curve mirrors the first back to the tip.
QPainterPath drop(QPointF tip, qreal radius)
{
    QPainterPath path(tip);
    const QPointF bulge = tip + QPointF(0, 2.2 * radius);
    path.cubicTo(tip + QPointF(radius * 0.4, radius * 0.8), bulge + QPointF(radius * 1.2, -radius * 0.6), bulge + QPointF(0, radius * 0.8));
    path.cubicTo(bulge + QPointF(-radius * 1.2, -radius * 0.6), tip + QPointF(-radius * 0.4, radius * 0.8), tip);
    return path;
}

// A tall ink oval with a white glint up and to the left; the glint's offset scales with the eye.
void dotEye(SketchPen &pen, QPointF centre, qreal scale)
{
    pen.patch(SketchShapes::ellipse(centre, 7.5 * scale, 11 * scale), SketchPen::ink);
    pen.patch(SketchShapes::circle(centre + QPointF(-2.5, -4.5) * scale, 2.8 * scale), Qt::white);
}

// An arc from 15 to 165 degrees bows upward through 90; centred 5 units down, its top sits about 6
// units above the given point, scaled.
void happyClosedEye(SketchPen &pen, QPointF centre, qreal scale)
{
    pen.line(SketchShapes::arc(centre + QPointF(0, 5) * scale, 13 * scale, 11 * scale, 15, 150), 6.0 * scale);
}

void cheek(SketchPen &pen, QPointF centre, qreal scale)
{
    pen.patch(SketchShapes::ellipse(centre, 13 * scale, 8 * scale), cheekPink);
}

} // namespace SketchFeatures
