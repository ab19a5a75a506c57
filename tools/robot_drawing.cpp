// SPDX-License-Identifier: MIT
#include "robot_drawing.h"

#include "sketch_features.h"
#include "sketch_pen.h"
#include "sketch_shapes.h"

#include <QPainter>

using namespace SketchShapes;
using namespace SketchFeatures;

namespace {

const QColor tin(0xb0, 0xbe, 0xc5);
const QColor darkTin(0x78, 0x90, 0x9c);
const QColor screen(0x26, 0xc6, 0xda);
const QColor bulb(0xef, 0x53, 0x50);
const QColor heart(0xe9, 0x1e, 0x63);
const QColor buttonYellow(0xff, 0xee, 0x58);
const QColor buttonGreen(0x66, 0xbb, 0x6a);

// The cheering robot is drawn with the standing robot's measurements, moved
// down a little to use its taller card.
constexpr QPointF cheeringOffset{-5.0, 16.0};

QPainterPath heartShape(QPointF centre, qreal size)
{
    QPainterPath path(centre + QPointF(0, size));
    path.cubicTo(centre + QPointF(-size * 1.6, -size * 0.2), centre + QPointF(-size * 0.6, -size * 1.4),
                 centre + QPointF(0, -size * 0.4));
    path.cubicTo(centre + QPointF(size * 0.6, -size * 1.4), centre + QPointF(size * 1.6, -size * 0.2),
                 centre + QPointF(0, size));
    return path;
}

void arm(SketchPen &pen, QPointF shoulder, QPointF hand)
{
    QPainterPath bone(shoulder);
    bone.lineTo(hand);
    pen.shape(thickLine(bone, 16), darkTin, 4.0);
    pen.shape(circle(hand, 10), tin, 4.0);
}

void body(SketchPen &pen, bool cheering)
{
    pen.line(QPointF(85, 38), QPointF(85, 18), 4.0);
    pen.shape(circle({85, 14}, 8), bulb, 4.0);

    pen.shape(roundedRect(QRectF(56, 160, 18, 24), 4), darkTin, 4.0);
    pen.shape(roundedRect(QRectF(96, 160, 18, 24), 4), darkTin, 4.0);
    pen.shape(roundedRect(QRectF(46, 180, 34, 14), 6), tin, 4.0);
    pen.shape(roundedRect(QRectF(90, 180, 34, 14), 6), tin, 4.0);

    pen.shape(roundedRect(QRectF(74, 88, 22, 14), 3), darkTin, 4.0);
    pen.shape(roundedRect(QRectF(40, 100, 90, 64), 12), tin);
    pen.shape(heartShape({70, 128}, 10), heart, 3.5);
    pen.shape(circle({102, 120}, 6), buttonYellow, 3.0);
    pen.shape(circle({118, 120}, 6), buttonGreen, 3.0);
    pen.line(QPointF(96, 142), QPointF(122, 142), 3.5);
    pen.line(QPointF(96, 150), QPointF(116, 150), 3.5);

    pen.shape(circle({42, 64}, 7), darkTin, 4.0);
    pen.shape(circle({128, 64}, 7), darkTin, 4.0);
    pen.shape(roundedRect(QRectF(45, 36, 80, 56), 12), tin);
    pen.shape(roundedRect(QRectF(55, 46, 60, 36), 8), screen, 4.0);

    if (cheering) {
        happyClosedEye(pen, {72, 58}, 0.6);
        happyClosedEye(pen, {98, 58}, 0.6);
        pen.shape(ellipse({85, 72}, 8, 6), mouthRed, 3.0);
    } else {
        pen.patch(circle({72, 60}, 5), SketchPen::ink);
        pen.patch(circle({98, 60}, 5), SketchPen::ink);
        pen.line(arc({85, 66}, 10, 7, 200, 140), 3.5);
    }
}

void standing(SketchPen &pen)
{
    body(pen, false);
    arm(pen, {32, 108}, {26, 154});
    arm(pen, {138, 108}, {144, 154});
}

void cheering(SketchPen &pen)
{
    QPainter &painter = pen.painter();
    painter.save();
    painter.translate(cheeringOffset);
    arm(pen, {40, 108}, {14, 52});
    arm(pen, {130, 108}, {156, 52});
    body(pen, true);
    // Bounce lines under the feet: the robot is jumping for joy.
    for (const qreal x : {52.0, 85.0, 118.0})
        pen.line(QPointF(x, 200), QPointF(x + (x - 85) * 0.2, 198 + 8), 3.5);
    painter.restore();
    pen.shape(heartShape({28, 20}, 9), heart, 3.0);
    pen.shape(heartShape({134, 18}, 7), heart, 3.0);
}

} // namespace

QSizeF RobotDrawing::canvas(Pose pose)
{
    return pose == Pose::Standing ? QSizeF(170, 200) : QSizeF(160, 220);
}

void RobotDrawing::draw(SketchPen &pen, Pose pose)
{
    if (pose == Pose::Standing)
        standing(pen);
    else
        cheering(pen);
}
