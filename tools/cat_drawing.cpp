// SPDX-License-Identifier: MIT
#include "cat_drawing.h"

#include "sketch_features.h"
#include "sketch_pen.h"
#include "sketch_shapes.h"

using namespace SketchShapes;
using namespace SketchFeatures;

namespace {

// Colours shared by both poses; stripe is the darker shade for the markings drawn with pen.line.
const QColor ginger(0xff, 0xa7, 0x26);
const QColor stripe(0xe0, 0x6c, 0x00);
const QColor cream(0xff, 0xf3, 0xd6);
const QColor earPink(0xff, 0x9e, 0xb0);
const QColor yarn(0xec, 0x40, 0x7a);

// Sitting, the cat is designed upright; playing, it lies stretched out.
constexpr QRectF sittingDesign{0.0, 0.0, 160.0, 220.0};
// 196 units wide so that the yarn ball, centred at x 166 with radius 24, ends at x 190 inside the
// frame.
constexpr QRectF playingDesign{0.0, 10.0, 196.0, 190.0};
constexpr qreal margin = 4.0;

// Draws one mirrored ear for each side. With headCentre (80, 86), spread 32 and tilt 0, the left
// ear has its base at (48, 64), its tip at (42, 18) and its inner corner at (78, 72). Callers draw
// the ears before the head so that the head covers their lower edges.
void ears(SketchPen &pen, QPointF headCentre, qreal spread, qreal tilt)
{
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF base = headCentre + QPointF(side * spread, -22);
        const QPointF tip = base + QPointF(side * (6 + tilt), -46);
        const QPointF inner = base + QPointF(-side * 30, 8);
        pen.shape(polygon({base, tip, inner}), ginger);
        // The pink lining pulls each corner in toward the ear's middle, so a rim of ginger shows
        // around it.
        pen.patch(polygon({base + QPointF(-side * 6, -4), tip + QPointF(-side * 2, 14), inner + QPointF(side * 14, -6)}), earPink);
    }
}

// Draws two strokes on each side, each reaching 30 units outward from spread; the upper one rises
// 8 and the lower one drops from 6 to 12 below the nose.
void whiskers(SketchPen &pen, QPointF nose, qreal spread)
{
    for (const qreal side : {-1.0, 1.0}) {
        pen.line(nose + QPointF(side * spread, 0), nose + QPointF(side * (spread + 30), -8), 4.5);
        pen.line(nose + QPointF(side * spread, 6), nose + QPointF(side * (spread + 30), 12), 4.5);
    }
}

// A pink triangle for the nose, then two small arcs side by side under it for the mouth.
void catMouth(SketchPen &pen, QPointF nose)
{
    pen.patch(polygon({nose + QPointF(-6, -4), nose + QPointF(6, -4), nose + QPointF(0, 3)}), earPink);
    pen.line(arc(nose + QPointF(-5, 5), 5, 5, 200, 150), 4.5);
    pen.line(arc(nose + QPointF(5, 5), 5, 5, 190, 150), 4.5);
}

// Draws the tail, then the body, belly and feet, then the head. Each later shape is painted over
// the earlier ones, so the body hides the tail's root.
void sitting(SketchPen &pen)
{
    QPainterPath tail(QPointF(112, 196));
    tail.cubicTo(150, 200, 158, 150, 138, 124);
    pen.shape(thickLine(tail, 18), ginger);

    pen.shape(ellipse({80, 166}, 46, 46), ginger);
    pen.patch(ellipse({80, 176}, 24, 30), cream);
    pen.shape(ellipse({62, 208}, 13, 9), cream, 5.0);
    pen.shape(ellipse({98, 208}, 13, 9), cream, 5.0);

    const QPointF head(80, 86);
    ears(pen, head, 32, 0);
    pen.shape(ellipse(head, 52, 42), ginger);
    // Three forehead stripes run from 38 to 26 above the head's centre, with their lower ends
    // pulled in by 0.8: the dx -12 stripe ends at -9.6.
    for (const qreal dx : {-12.0, 0.0, 12.0})
        pen.line(head + QPointF(dx, -38), head + QPointF(dx * 0.8, -26), 4.5, stripe);

    dotEye(pen, head + QPointF(-20, -2), 0.9);
    dotEye(pen, head + QPointF(20, -2), 0.9);
    cheek(pen, head + QPointF(-32, 14), 0.7);
    cheek(pen, head + QPointF(32, 14), 0.7);
    const QPointF nose = head + QPointF(0, 12);
    catMouth(pen, nose);
    whiskers(pen, nose, 22);
}

void playing(SketchPen &pen)
{
    // The tail, feet, body and reaching arm come before the ball and head, so those two lie on
    // top.
    QPainterPath tail(QPointF(42, 136));
    tail.cubicTo(12, 120, 10, 80, 30, 60);
    pen.shape(thickLine(tail, 16), ginger);

    pen.shape(ellipse({46, 164}, 16, 11), ginger, 5.0);
    pen.shape(ellipse({84, 140}, 52, 30), ginger);
    for (const qreal x : {62.0, 80.0, 98.0})
        pen.line(QPointF(x, 112), QPointF(x + 4, 126), 4.5, stripe);
    pen.shape(ellipse({112, 168}, 14, 9), ginger, 5.0);

    // The paw reaching out for the ball.
    QPainterPath arm(QPointF(118, 132));
    arm.quadTo(140, 126, 150, 110);
    pen.shape(thickLine(arm, 16), ginger);

    const QPointF ball(166, 150);
    pen.shape(circle(ball, 24), yarn);
    pen.line(arc(ball + QPointF(-12, 0), 18, 22, 300, 120), 4.5);
    pen.line(arc(ball + QPointF(10, -4), 20, 18, 120, 120), 4.5);
    // The loose thread starts 23 below the ball's centre, just inside its radius of 24, and trails
    // back under the cat.
    QPainterPath thread(ball + QPointF(-6, 23));
    thread.cubicTo(130, 190, 110, 180, 80, 192);
    pen.line(thread, 3.0, yarn.darker(130));

    const QPointF head(122, 90);
    ears(pen, head, 24, 4);
    pen.shape(circle(head, 38), ginger);
    happyClosedEye(pen, head + QPointF(-15, -6), 0.85);
    happyClosedEye(pen, head + QPointF(15, -6), 0.85);
    const QPointF nose = head + QPointF(0, 10);
    catMouth(pen, nose);
    whiskers(pen, nose, 18);
}

} // namespace

// The SketchFrame is created before the pose is drawn and lives until its branch ends, so all of
// that pose's drawing happens while it exists.
void CatDrawing::draw(SketchPen &pen, Pose pose)
{
    if (pose == Pose::Sitting) {
        const SketchFrame frame(pen, sittingDesign, margin);
        sitting(pen);
    } else {
        const SketchFrame frame(pen, playingDesign, margin);
        playing(pen);
    }
}
