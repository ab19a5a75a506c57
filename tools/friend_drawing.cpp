// SPDX-License-Identifier: MIT
#include "friend_drawing.h"

#include "sketch_features.h"
#include "sketch_pen.h"
#include "sketch_shapes.h"

#include <QPainter>

using namespace SketchShapes;
using namespace SketchFeatures;

namespace {

const QColor white(Qt::white);

constexpr qreal margin = 4.0;

// The feet, body, ears and head come first. The pot goes over the body, and the two arms come last
// so they lie over its sides as a hug.
void bear(SketchPen &pen)
{
    const QColor fur(0x8d, 0x6e, 0x63);
    const QColor muzzle(0xe6, 0xcf, 0xb8);
    const QColor honey(0xff, 0xb3, 0x00);
    const QColor pot(0xd8, 0x7a, 0x3c);

    pen.shape(ellipse({52, 206}, 20, 11), fur);
    pen.shape(ellipse({108, 206}, 20, 11), fur);
    pen.shape(ellipse({80, 160}, 52, 50), fur);

    const QPointF head(80, 80);
    // The ears are drawn before the head so the head covers their inner halves; each gets a
    // smaller muzzle-coloured circle inside.
    for (const qreal side : {-1.0, 1.0}) {
        pen.shape(circle(head + QPointF(side * 40, -36), 17), fur);
        pen.patch(circle(head + QPointF(side * 40, -36), 9), muzzle);
    }
    pen.shape(circle(head, 50), fur);
    pen.shape(ellipse(head + QPointF(0, 18), 24, 17), muzzle, 5.0);
    pen.patch(ellipse(head + QPointF(0, 10), 10, 7), SketchPen::ink);
    pen.line(arc(head + QPointF(-6, 22), 6, 6, 200, 140), 4.5);
    pen.line(arc(head + QPointF(6, 22), 6, 6, 200, 140), 4.5);
    dotEye(pen, head + QPointF(-20, -10), 0.8);
    dotEye(pen, head + QPointF(20, -10), 0.8);
    cheek(pen, head + QPointF(-34, 10), 0.7);
    cheek(pen, head + QPointF(34, 10), 0.7);

    // A pot of honey, hugged.
    pen.shape(ellipse({80, 170}, 30, 26), pot);
    // The lid is a darker shade of the pot; the honey drop and honey band are patches painted over
    // it.
    pen.shape(roundedRect(QRectF(52, 140, 56, 12), 5), pot.darker(115), 5.0);
    pen.patch(drop({70, 150}, 6), honey);
    pen.patch(roundedRect(QRectF(62, 146, 36, 6), 3), honey);
    pen.shape(ellipse({44, 164}, 14, 20), fur);
    pen.shape(ellipse({116, 164}, 14, 20), fur);
}

void ghost(SketchPen &pen)
{
    const QColor sheet(0xf4, 0xf1, 0xff);
    const QColor starYellow(0xff, 0xf1, 0x76);
    // The first star's centre, at x -12, lies left of the ghost's design frame, which starts at x
    // 0.
    pen.shape(star({-12, 52}, 15, 8), starYellow, 4.5);
    pen.shape(star({178, 184}, 12, 6), starYellow, 4.5);

    // Round head, hands held up, and a wavy hem that never touches the ground.
    QPainterPath body(QPointF(28, 176));
    body.lineTo(28, 96);
    body.arcTo(QRectF(28, 30, 104, 130), 180, -180);
    body.lineTo(132, 176);
    constexpr int waves = 4;
    constexpr qreal waveWidth = 104.0 / waves;
    // Four 26-unit waves run right to left from x 132 to 28, each bulging down to y 204 or 198 in
    // turn. The last one ends at the path's starting x, and closeSubpath shuts the outline.
    for (int i = 0; i < waves; ++i) {
        const qreal right = 132 - waveWidth * i;
        body.quadTo(right - waveWidth / 2, 204 - (i % 2) * 6, right - waveWidth, 176);
    }
    body.closeSubpath();

    // The hands are drawn before the body so the body hides their inner ends; they turn 25 degrees
    // in opposite directions about their own centres.
    pen.shape(rotated(ellipse({20, 114}, 19, 12), {20, 114}, 25), sheet);
    pen.shape(rotated(ellipse({140, 114}, 19, 12), {140, 114}, -25), sheet);
    pen.shape(body, sheet);
    // Dark oval eyes first, then white highlights up and to the left on top of them.
    pen.patch(ellipse({62, 90}, 9, 14), SketchPen::ink);
    pen.patch(ellipse({98, 90}, 9, 14), SketchPen::ink);
    pen.patch(circle({59, 84}, 4), white);
    pen.patch(circle({95, 84}, 4), white);
    pen.shape(ellipse({80, 122}, 10, 13), mouthRed, 5.0);
    cheek(pen, {46, 110}, 0.8);
    cheek(pen, {114, 110}, 0.8);
}

void penguin(SketchPen &pen)
{
    const QColor feathers(0x37, 0x47, 0x4f);
    const QColor orange(0xff, 0x98, 0x00);
    const QColor scarf(0xe5, 0x39, 0x35);

    pen.shape(ellipse({48, 206}, 18, 9), orange);
    pen.shape(ellipse({112, 206}, 18, 9), orange);
    // Each flipper is a 12 by 36 ellipse centred at y 136, with its top at 100. It turns 20
    // degrees about a point at y 110 near its top, so its lower end swings out.
    pen.shape(rotated(ellipse({28, 136}, 12, 36), {28, 110}, 20), feathers);
    pen.shape(rotated(ellipse({132, 136}, 12, 36), {132, 110}, -20), feathers);
    pen.shape(ellipse({80, 122}, 56, 84), feathers);
    // The belly and face patches go on the body before the eyes, cheeks and beak that sit on them.
    pen.patch(ellipse({80, 146}, 38, 56), white);
    pen.patch(ellipse({80, 78}, 40, 30), white);

    dotEye(pen, {62, 74}, 0.8);
    dotEye(pen, {98, 74}, 0.8);
    cheek(pen, {50, 92}, 0.6);
    cheek(pen, {110, 92}, 0.6);
    pen.shape(polygon({{68, 88}, {92, 88}, {80, 102}}), orange, 5.0);

    // The scarf band, then its hanging end, are drawn last so they lie over the body and the
    // belly.
    pen.shape(roundedRect(QRectF(30, 106, 100, 16), 8), scarf);
    pen.shape(roundedRect(QRectF(96, 112, 16, 40), 6), scarf, 5.0);
}

void frog(SketchPen &pen)
{
    const QColor green(0x8b, 0xc3, 0x4a);
    const QColor belly(0xdc, 0xed, 0xc8);
    const QColor pad(0x38, 0x8e, 0x3c);
    const QColor flower(0xf4, 0x8f, 0xb1);

    // The path starts at the ellipse's centre, so arcTo first draws a line to the 80-degree point,
    // then sweeps 340 degrees round to 60 degrees. Closing back to the centre leaves a 20-degree
    // notch cut out of the pad.
    QPainterPath lilyPad;
    lilyPad.moveTo(80, 186);
    lilyPad.arcTo(QRectF(6, 160, 148, 52), 80, 340);
    lilyPad.closeSubpath();
    pen.shape(lilyPad, pad);
    pen.shape(star({132, 178}, 11, 6), flower, 4.5);

    pen.shape(ellipse({36, 178}, 20, 10), green);
    pen.shape(ellipse({124, 178}, 20, 10), green);
    pen.shape(ellipse({80, 140}, 62, 44), green);
    pen.patch(ellipse({80, 156}, 34, 24), belly);

    // The eyes sit 32 either side of x 80 at y 94. Their 24-unit bumps reach up to y 70, above the
    // body, with the white, pupil and highlight layered inside.
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF eye(80 + side * 32, 94);
        pen.shape(circle(eye, 24), green);
        pen.shape(circle(eye, 14), white, 5.0);
        pen.patch(circle(eye + QPointF(0, 2), 7), SketchPen::ink);
        pen.patch(circle(eye + QPointF(-2, -1), 3.5), white);
    }
    pen.line(arc({80, 112}, 44, 26, 205, 130), 5.5);
    cheek(pen, {36, 138}, 0.8);
    cheek(pen, {124, 138}, 0.8);
}

void rabbit(SketchPen &pen)
{
    const QColor fur(0xfa, 0xfa, 0xfa);
    const QColor earPink(0xff, 0xab, 0xc4);
    const QColor carrot(0xff, 0x8f, 0x00);
    const QColor leaves(0x43, 0xa0, 0x47);

    // Each ear is an ellipse spanning y 4 to 92 that turns 10 degrees outward about a point at y
    // 88, near its base. The pink lining turns about the same point so it stays inside the ear.
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF ear(80 + side * 22, 48);
        pen.shape(rotated(ellipse(ear, 14, 44), ear + QPointF(0, 40), side * 10), fur);
        pen.patch(rotated(ellipse(ear + QPointF(0, 4), 6, 32), ear + QPointF(0, 40), side * 10), earPink);
    }
    pen.shape(ellipse({80, 180}, 44, 36), fur);
    pen.shape(ellipse({52, 210}, 18, 9), fur);
    pen.shape(ellipse({108, 210}, 18, 9), fur);

    const QPointF head(80, 112);
    pen.shape(ellipse(head, 46, 40), fur);
    dotEye(pen, head + QPointF(-18, -6), 0.85);
    dotEye(pen, head + QPointF(18, -6), 0.85);
    cheek(pen, head + QPointF(-30, 12), 0.75);
    cheek(pen, head + QPointF(30, 12), 0.75);
    pen.patch(ellipse(head + QPointF(0, 8), 6, 4), earPink);
    pen.line(arc(head + QPointF(-5, 14), 5, 5, 200, 150), 4.5);
    pen.line(arc(head + QPointF(5, 14), 5, 5, 190, 150), 4.5);

    // A carrot held across the tummy, leaves up by the cheek.
    const QPointF top(120, 146);
    const QPointF tip(56, 200);
    for (const qreal turn : {-35.0, 0.0, 35.0})
        pen.shape(rotated(ellipse(top + QPointF(4, -16), 5, 14), top, turn), leaves, 4.5);
    pen.shape(polygon({top + QPointF(-14, -10), top + QPointF(14, 10), tip}), carrot, 5.0);
    // The ridges sit 30% and 55% of the way from top to tip; at 0.3 the point is (100.8, 162.2).
    for (const qreal t : {0.3, 0.55})
        pen.line(top + (tip - top) * t + QPointF(-6, -2), top + (tip - top) * t + QPointF(2, 4), 4.5);
    // The paws are drawn last, over the carrot, so it looks held.
    pen.shape(ellipse({46, 180}, 13, 11), fur, 5.0);
    pen.shape(ellipse({110, 164}, 13, 11), fur, 5.0);
}

} // namespace

void FriendDrawing::draw(SketchPen &pen, Friend who)
{
    // Each character is designed in a frame around itself, so that it stands
    // in the middle of the sheet as large as it fits.
    struct Design
    {
        QRectF frame;
        void (*draw)(SketchPen &);
    };
    // The table is indexed by the Friend value cast to int, so the nth entry must draw the nth
    // enumerator. The frames differ in height: the frog's starts at y 64 because nothing in it
    // reaches above its eye bumps at 70, and the rabbit's runs to 222 to take in feet that reach
    // 219.
    static constexpr Design designs[] = {
        {{0, 24, 160, 196}, bear}, {{0, 22, 160, 186}, ghost}, {{0, 34, 160, 184}, penguin},
        {{0, 64, 160, 152}, frog}, {{0, 0, 160, 222}, rabbit},
    };
    const Design &design = designs[static_cast<int>(who)];
    // The frame exists only while design.draw runs.
    const SketchFrame frame(pen, design.frame, margin);
    design.draw(pen);
}
