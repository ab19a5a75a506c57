// SPDX-License-Identifier: MIT
#include "robot_drawing.h"

#include "sketch_features.h"
#include "sketch_pen.h"
#include "sketch_shapes.h"

#include <QPainter>

using namespace SketchShapes;
using namespace SketchFeatures;

namespace {

// Fills for the robot's parts; every outline around them is drawn in SketchPen::ink.
const QColor tin(0xb0, 0xbe, 0xc5);
const QColor darkTin(0x78, 0x90, 0x9c);
const QColor screen(0x26, 0xc6, 0xda);
const QColor bulb(0xef, 0x53, 0x50);
const QColor heart(0xe9, 0x1e, 0x63);
const QColor buttonYellow(0xff, 0xee, 0x58);
const QColor buttonGreen(0x66, 0xbb, 0x6a);

// Both poses share the robot's measurements; the cheering one needs room
// above for its arms and below for its bounce.
constexpr QRectF standingDesign{0.0, 0.0, 170.0, 200.0};
// SketchFrame fits each design to the same sheet, so the taller cheering robot comes out slightly
// smaller: within 250 by 211 the standing scale is min(1.47, 1.055) = 1.055 and the cheering one
// min(1.47, 0.995) = 0.995.
constexpr QRectF cheeringDesign{0.0, 0.0, 170.0, 212.0};
// Kept free on each side of the sheet, in sheet units, before the design is scaled into what is
// left.
constexpr qreal margin = 4.0;

// Two mirrored cubic halves run from the bottom point at centre + (0, size) up to the notch at
// centre + (0, -0.4 size) and back, so the path ends on its start and SketchPen wobbles it as a
// closed outline.
QPainterPath heartShape(QPointF centre, qreal size)
{
    QPainterPath path(centre + QPointF(0, size));
    path.cubicTo(centre + QPointF(-size * 1.6, -size * 0.2), centre + QPointF(-size * 0.6, -size * 1.4), centre + QPointF(0, -size * 0.4));
    path.cubicTo(centre + QPointF(size * 0.6, -size * 1.4), centre + QPointF(size * 1.6, -size * 0.2), centre + QPointF(0, size));
    return path;
}

// A limb is a 16-unit filled tube from shoulder to hand; the round hand is drawn after it so that
// it covers the tube's end.
void arm(SketchPen &pen, QPointF shoulder, QPointF hand)
{
    QPainterPath bone(shoulder);
    bone.lineTo(hand);
    pen.shape(thickLine(bone, 16), darkTin, 5.0);
    pen.shape(circle(hand, 10), tin, 5.0);
}

// Painted back to front, since each shape hides what lies under it: antenna, legs and feet, neck,
// torso with its heart and buttons, the two side circles, head, screen, then the face for the
// pose.
void body(SketchPen &pen, bool cheering)
{
    pen.line(QPointF(85, 38), QPointF(85, 18), 5.0);
    pen.shape(circle({85, 14}, 8), bulb, 5.0);

    pen.shape(roundedRect(QRectF(56, 160, 18, 24), 4), darkTin, 5.0);
    pen.shape(roundedRect(QRectF(96, 160, 18, 24), 4), darkTin, 5.0);
    pen.shape(roundedRect(QRectF(46, 180, 34, 14), 6), tin, 5.0);
    pen.shape(roundedRect(QRectF(90, 180, 34, 14), 6), tin, 5.0);

    pen.shape(roundedRect(QRectF(74, 88, 22, 14), 3), darkTin, 5.0);
    // Torso and head keep the heavier default ink width; the smaller parts use 5 or 4.5 so they
    // read lighter.
    pen.shape(roundedRect(QRectF(40, 100, 90, 64), 12), tin);
    pen.shape(heartShape({70, 128}, 10), heart, 4.5);
    pen.shape(circle({102, 120}, 6), buttonYellow, 4.5);
    pen.shape(circle({118, 120}, 6), buttonGreen, 4.5);
    pen.line(QPointF(96, 142), QPointF(122, 142), 4.5);
    pen.line(QPointF(96, 150), QPointF(116, 150), 4.5);

    pen.shape(circle({42, 64}, 7), darkTin, 5.0);
    pen.shape(circle({128, 64}, 7), darkTin, 5.0);
    pen.shape(roundedRect(QRectF(45, 36, 80, 56), 12), tin);
    pen.shape(roundedRect(QRectF(55, 46, 60, 36), 8), screen, 5.0);

    // Cheering gives closed happy eyes and an open mouth. Standing gives dot eyes and an arc from
    // 200 to 340 degrees, the lower half through 270, so it curves as a smile.
    if (cheering) {
        happyClosedEye(pen, {72, 58}, 0.6);
        happyClosedEye(pen, {98, 58}, 0.6);
        pen.shape(ellipse({85, 72}, 8, 6), mouthRed, 4.5);
    } else {
        pen.patch(circle({72, 60}, 5), SketchPen::ink);
        pen.patch(circle({98, 60}, 5), SketchPen::ink);
        pen.line(arc({85, 66}, 10, 7, 200, 140), 4.5);
    }
}

// Body first, then arms, so the hanging arms lie over the torso's sides at x 40 and 130.
void standing(SketchPen &pen)
{
    body(pen, false);
    arm(pen, {32, 108}, {26, 154});
    arm(pen, {138, 108}, {144, 154});
}

// Raised arms go before the body so the torso, spanning x 40 to 130, covers their shoulder ends.
void cheering(SketchPen &pen)
{
    arm(pen, {40, 108}, {14, 52});
    arm(pen, {130, 108}, {156, 52});
    body(pen, true);
    // Bounce lines under the feet: the robot is jumping for joy.
    for (const qreal x : {52.0, 85.0, 118.0})
        pen.line(QPointF(x, 200), QPointF(x + (x - 85) * 0.2, 206), 4.5);
    // Hearts in the upper corners, above the raised hands at y 52; the larger one reaches down
    // only to y 33.
    pen.shape(heartShape({24, 20}, 13), heart, 5.0);
    pen.shape(heartShape({146, 18}, 11), heart, 5.0);
}

} // namespace

// Each frame lives only in its branch, so the painter's transform is restored as soon as that pose
// is drawn.
void RobotDrawing::draw(SketchPen &pen, Pose pose)
{
    if (pose == Pose::Standing) {
        const SketchFrame frame(pen, standingDesign, margin);
        standing(pen);
    } else {
        const SketchFrame frame(pen, cheeringDesign, margin);
        cheering(pen);
    }
}
