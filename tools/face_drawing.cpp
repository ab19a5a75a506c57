// SPDX-License-Identifier: MIT
#include "face_drawing.h"

#include "sketch_features.h"
#include "sketch_pen.h"
#include "sketch_shapes.h"

#include <QPainter>

using namespace SketchShapes;
using namespace SketchFeatures;

namespace {

// Each face is designed around its centre in a square of its own, set on
// the sheet at the sheet's full height; the sheet's greater width leaves the
// corners either side free for the props that tell one yellow face from another.
constexpr QPointF faceCentre{100.0, 106.0};
// The face circle spans x 20 to 180 and y 26 to 186, 15 units inside each side of design.
constexpr qreal faceRadius = 80.0;
// A 190-unit square centred on faceCentre, running from x 5 to 195 and from y 11 to 201.
constexpr QRectF design{faceCentre.x() - 95.0, faceCentre.y() - 95.0, 190.0, 190.0};
// The eyes sit 28 units either side of x 100, mirrored about the face's centre line.
constexpr QPointF leftEye{72.0, 92.0};
constexpr QPointF rightEye{128.0, 92.0};

const QColor sunny(0xff, 0xd5, 0x4f);
const QColor tearBlue(0x4f, 0xc3, 0xf7);
const QColor white(Qt::white);

// Every expression calls this before its features, so the features land on the face; only sleepy
// paints its sky first, so the face covers any overlap.
void face(SketchPen &pen, const QColor &skin)
{
    pen.shape(circle(faceCentre, faceRadius), skin, 6.0);
    // A soft shine keeps the flat fill from looking like a sticker.
    pen.patch(ellipse(faceCentre + QPointF(-38, -42), 16, 9), QColor(255, 255, 255, 90));
}

// The cheeks are mirrored about x 100, at 58 and 142.
void cheeks(SketchPen &pen)
{
    cheek(pen, {58, 124});
    cheek(pen, {142, 124});
}

// A closed lid arc with three lashes below it. The lashes' lower ends splay by a factor of 1.3, so
// the outer ones slant away: dx 8 ends at 10.4.
void sleepingEye(SketchPen &pen, QPointF centre)
{
    pen.line(arc(centre + QPointF(0, -4), 14, 9, 200, 140), 5.0);
    for (qreal dx : {-8.0, 0.0, 8.0})
        pen.line(centre + QPointF(dx, 4), centre + QPointF(dx * 1.3, 10), 4.0);
}

// A white ball, then a dark pupil set 2 below the centre, then a small white highlight up and to
// the left, painted last so it sits on the pupil.
void bigEye(SketchPen &pen, QPointF centre)
{
    pen.shape(circle(centre, 17), white, 4.0);
    pen.patch(circle(centre + QPointF(0, 2), 7.5), SketchPen::ink);
    pen.patch(circle(centre + QPointF(-2, -1), 3.5), white);
}

// Draws a chevron whose point lies 9 units to one side of centre. For centre (70, 92) with
// pointsRight true the points are (60, 82), (79, 92) and (60, 102); s flips every x offset for the
// other direction.
void squeezedEye(SketchPen &pen, QPointF centre, bool pointsRight)
{
    const qreal s = pointsRight ? 1.0 : -1.0;
    pen.line(polyline({centre + QPointF(-10 * s, -10), centre + QPointF(9 * s, 0), centre + QPointF(-10 * s, 10)}), 6.0);
}

void smile(SketchPen &pen)
{
    pen.line(arc({100, 116}, 36, 30, 210, 120), 6.0);
}

// The path runs along the top edge, then arcTo sweeps the lower half of an ellipse centred on that
// edge, using the full height as its vertical radius so the curve reaches bounds.bottom(). For
// laughing's (58, 118, 84, 44) the ellipse box is (58, 74, 84, 88): centred at y 118, with its
// bottom at 162.
void openMouth(SketchPen &pen, const QRectF &bounds)
{
    // Flat top, round bottom, with the tongue showing at the back.
    QPainterPath mouth;
    mouth.moveTo(bounds.left(), bounds.top());
    mouth.lineTo(bounds.right(), bounds.top());
    mouth.arcTo(QRectF(bounds.left(), bounds.top() - bounds.height(), bounds.width(), 2 * bounds.height()), 0, -180);
    mouth.closeSubpath();
    pen.shape(mouth, mouthRed, 5.0);

    QPainter &painter = pen.painter();
    // The painter state is saved and restored around the clip so only the tongue is cut to the
    // mouth's shape; without the restore every later shape would be clipped too.
    painter.save();
    painter.setClipPath(mouth);
    // The tongue ellipse is centred 2 above the bottom and overhangs the mouth; the clip trims it
    // to the curve.
    pen.patch(ellipse({bounds.center().x(), bounds.bottom() - 2}, bounds.width() * 0.3, bounds.height() * 0.4), tonguePink);
    painter.restore();
}

// Builds a four-pointed star. Each quadTo bends toward a control point only 0.18 of the radius
// from the centre, so the sides pinch in; radius 24 puts the controls 4.32 off each axis.
QPainterPath sparkle(QPointF centre, qreal radius)
{
    const qreal pinch = radius * 0.18;
    QPainterPath path(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(pinch, -pinch), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(pinch, pinch), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-pinch, pinch), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-pinch, -pinch), centre + QPointF(0, -radius));
    return path;
}

void blossom(SketchPen &pen, QPointF centre)
{
    constexpr int petals = 5;
    // Draws five petals, each a circle 15 above the centre turned 72 degrees further than the
    // last. The orange middle is drawn after them to cover their inner ends.
    for (int i = 0; i < petals; ++i)
        pen.shape(rotated(circle(centre + QPointF(0, -15), 12), centre, 360.0 * i / petals), white, 4.5);
    pen.shape(circle(centre, 9), QColor(0xff, 0xa0, 0x00), 4.5);
}

// The bar narrows from 20 wide at its top to 10 wide at 46 down. The dot, centred at 62 with
// radius 8, leaves a gap from 46 to 54.
void exclamation(SketchPen &pen, QPointF top)
{
    const QPainterPath bar = polygon({top + QPointF(-10, 0), top + QPointF(10, 0), top + QPointF(5, 46), top + QPointF(-5, 46)});
    pen.shape(bar, white, 5.0);
    pen.shape(circle(top + QPointF(0, 62), 8), white, 5.0);
}

void moon(SketchPen &pen, QPointF centre, qreal radius)
{
    // Subtracting a circle 0.8 times as big, shifted right by half the radius and up by a quarter,
    // leaves a crescent lit on the left. Radius 22 cuts with radius 17.6 at offset (11, -5.5).
    const QPainterPath crescent = circle(centre, radius).subtracted(circle(centre + QPointF(radius * 0.5, -radius * 0.25), radius * 0.8));
    pen.shape(crescent, QColor(0xff, 0xf1, 0x76), 4.5);
}

void laughing(SketchPen &pen)
{
    face(pen, sunny);
    happyClosedEye(pen, leftEye);
    happyClosedEye(pen, rightEye);
    cheeks(pen);
    openMouth(pen, QRectF(58, 118, 84, 44));
}

// The brows sit higher at their inner ends, at y 68 against 78 for the left brow. The mouth arc is
// centred low, at y 168, so it bends down.
void sad(SketchPen &pen)
{
    face(pen, QColor(0x9f, 0xd0, 0xf5));
    pen.line(leftEye + QPointF(-14, -14), leftEye + QPointF(10, -24), 5.0);
    pen.line(rightEye + QPointF(14, -14), rightEye + QPointF(-10, -24), 5.0);
    dotEye(pen, leftEye + QPointF(0, 4));
    dotEye(pen, rightEye + QPointF(0, 4));
    pen.line(arc({100, 168}, 30, 24, 35, 110), 6.0);
    pen.shape(drop(leftEye + QPointF(-2, 16), 8), tearBlue, 4.0);
}

void angry(SketchPen &pen)
{
    face(pen, QColor(0xff, 0x70, 0x43));
    // Unlike sad, the brows drop toward the nose: the left one runs from y 70 on the outside to 84
    // on the inside.
    pen.line(leftEye + QPointF(-16, -22), leftEye + QPointF(14, -8), 7.0);
    pen.line(rightEye + QPointF(16, -22), rightEye + QPointF(-14, -8), 7.0);
    dotEye(pen, leftEye + QPointF(0, 4));
    dotEye(pen, rightEye + QPointF(0, 4));

    // Lines at x 83, 100 and 117 split the 68-wide teeth, which run from 66 to 134, into four
    // 17-unit teeth; one more line crosses them at y 141.
    const QRectF teeth(66, 128, 68, 26);
    pen.shape(roundedRect(teeth, 9), white, 5.0);
    pen.line(QPointF(teeth.left() + 2, teeth.center().y()), QPointF(teeth.right() - 2, teeth.center().y()), 4.0);
    for (qreal x : {83.0, 100.0, 117.0})
        pen.line(QPointF(x, teeth.top() + 2), QPointF(x, teeth.bottom() - 2), 4.0);

    // The cross-shaped vein of a cartoon temper, up by the temple.
    const QColor vein(0xc6, 0x28, 0x28);
    const QPointF v(154, 44);
    // One quarter arc is drawn four times, turned 90 degrees each time about v, so the four bows
    // meet in a cross.
    for (int quarter = 0; quarter < 4; ++quarter)
        pen.line(rotated(arc(v + QPointF(9, 9), 7, 7, 90, 90), v, 90.0 * quarter), 5.0, vein);
}

void surprised(SketchPen &pen)
{
    face(pen, QColor(0xff, 0xe0, 0x82));
    pen.line(arc(leftEye + QPointF(0, -22), 14, 8, 30, 120), 5.0);
    pen.line(arc(rightEye + QPointF(0, -22), 14, 8, 30, 120), 5.0);
    bigEye(pen, leftEye);
    bigEye(pen, rightEye);
    pen.shape(ellipse({100, 146}, 15, 19), mouthRed, 5.0);
    // The exclamation mark sits at x 192, in the room the sheet leaves to the right of the face.
    exclamation(pen, {192, 18});
}

void smiling(SketchPen &pen)
{
    face(pen, sunny);
    dotEye(pen, leftEye);
    dotEye(pen, rightEye);
    cheeks(pen);
    smile(pen);
    blossom(pen, {30, 48});
}

void sleepy(SketchPen &pen)
{
    // Night sky around the face.
    const QColor starYellow(0xff, 0xf1, 0x76);
    // The sky is drawn before the face, so the face covers anything that overlaps it.
    moon(pen, {16, 44}, 22);
    pen.shape(star({190, 180}, 11, 5), starYellow, 3.5);
    pen.shape(star({8, 176}, 9, 4), starYellow, 3.5);

    face(pen, QColor(0xd1, 0xb3, 0xe8));
    sleepingEye(pen, leftEye + QPointF(0, 6));
    sleepingEye(pen, rightEye + QPointF(0, 6));
    pen.shape(ellipse({104, 146}, 8, 10), mouthRed, 4.0);

    // Three Zs drifting up and to the right, drawn as strokes.
    const QColor snore(Qt::white);
    qreal size = 10;
    QPointF corner(146, 54);
    // Each Z is one three-stroke polyline. After each Z the corner moves right by size + 2 and up
    // by size + 6, and size grows by 1.3, giving corners (146, 54), (158, 38) and (173, 19) with
    // sizes 10, 13 and 16.9.
    for (int i = 0; i < 3; ++i) {
        pen.line(polyline({corner, corner + QPointF(size, 0), corner + QPointF(0, size), corner + QPointF(size, size)}), 5.5, snore);
        corner += QPointF(size + 2, -size - 6);
        size *= 1.3;
    }
}

void winking(SketchPen &pen)
{
    face(pen, QColor(0xff, 0xca, 0x28));
    dotEye(pen, leftEye);
    // The right eye's chevron points left, toward the nose, to show a squeeze.
    squeezedEye(pen, rightEye, false);
    cheeks(pen);
    pen.line(arc({100, 112}, 38, 34, 205, 130), 6.0);
    pen.shape(sparkle({180, 42}, 24), white, 4.5);
    pen.shape(sparkle({200, 86}, 10), white, 4.0);
}

void crying(SketchPen &pen)
{
    face(pen, QColor(0xff, 0xe5, 0x7f));
    // Both chevrons point inward: the left one points right and the right one points left.
    squeezedEye(pen, leftEye + QPointF(-2, 0), true);
    squeezedEye(pen, rightEye + QPointF(2, 0), false);
    // Streams of tears running off the face.
    pen.shape(roundedRect(QRectF(58, 100, 16, 88), 8), tearBlue, 4.0);
    pen.shape(roundedRect(QRectF(126, 100, 16, 88), 8), tearBlue, 4.0);
    pen.shape(ellipse({100, 148}, 24, 17), mouthRed, 5.0);
    QPainter &painter = pen.painter();
    painter.save();
    // The clip is the mouth's ellipse built again, so the tongue patch stays inside the open
    // mouth.
    painter.setClipPath(ellipse({100, 148}, 24, 17));
    pen.patch(ellipse({100, 162}, 14, 9), tonguePink);
    painter.restore();
}

void tongueOut(SketchPen &pen)
{
    face(pen, QColor(0xff, 0xb7, 0x4d));
    happyClosedEye(pen, leftEye);
    dotEye(pen, rightEye);
    // The outline goes down the left side to y 156; arcTo then takes the lower half of a 28-unit
    // circle round to (130, 156), and the line climbs to 134. The centre line at x 116 is halfway
    // across.
    QPainterPath tongue;
    tongue.moveTo(102, 138);
    tongue.lineTo(102, 156);
    tongue.arcTo(QRectF(102, 142, 28, 28), 180, 180);
    tongue.lineTo(130, 134);
    pen.shape(tongue, tonguePink, 5.0);
    pen.line(QPointF(116, 142), QPointF(116, 158), 4.0);
    pen.line(arc({100, 108}, 38, 32, 210, 120), 6.0);
}

void worried(SketchPen &pen)
{
    face(pen, QColor(0xdc, 0xe7, 0x75));
    pen.line(leftEye + QPointF(-14, -12), leftEye + QPointF(10, -22), 5.0);
    pen.line(rightEye + QPointF(14, -12), rightEye + QPointF(-10, -22), 5.0);
    dotEye(pen, leftEye + QPointF(0, 2));
    dotEye(pen, rightEye + QPointF(0, 2));

    // Four cubic segments, each 17 wide, take the line from x 66 to 134. Each one bends 10 up or
    // down in turn, with its controls at 35% and 65% of the segment.
    QPainterPath wavy(QPointF(66, 146));
    constexpr qreal step = 17;
    for (int i = 0; i < 4; ++i) {
        const qreal x = 66 + step * i;
        const qreal dy = (i % 2 == 0) ? -10 : 10;
        wavy.cubicTo(x + step * 0.35, 146 + dy, x + step * 0.65, 146 + dy, x + step, 146);
    }
    pen.line(wavy, 5.0);
    pen.shape(drop({168, 36}, 12), tearBlue, 4.5);
}

void proud(SketchPen &pen)
{
    face(pen, sunny);
    const QColor lens(0x21, 0x21, 0x2b);
    // The lenses end at x 94 and 106, so the bridge from 92 to 108 overlaps both; the arms run out
    // toward the face's edges.
    pen.shape(roundedRect(QRectF(46, 76, 48, 32), 12), lens, 4.0);
    pen.shape(roundedRect(QRectF(106, 76, 48, 32), 12), lens, 4.0);
    pen.line(QPointF(92, 84), QPointF(108, 84), 5.0);
    pen.line(QPointF(48, 82), QPointF(26, 92), 5.0);
    pen.line(QPointF(152, 82), QPointF(174, 92), 5.0);
    pen.line(QPointF(56, 84), QPointF(66, 94), 3.5, white);
    pen.line(QPointF(116, 84), QPointF(126, 94), 3.5, white);

    QPainterPath smirk(QPointF(70, 142));
    smirk.cubicTo(88, 152, 116, 148, 134, 128);
    pen.line(smirk, 6.0);
    cheeks(pen);
}

} // namespace

void FaceDrawing::draw(SketchPen &pen, Expression expression)
{
    // The frame is made before the switch and lasts while the chosen expression is drawn; a value
    // matching no case draws nothing inside it.
    const SketchFrame frame(pen, design);
    switch (expression) {
    case Expression::Laughing:
        laughing(pen);
        break;
    case Expression::Sad:
        sad(pen);
        break;
    case Expression::Angry:
        angry(pen);
        break;
    case Expression::Surprised:
        surprised(pen);
        break;
    case Expression::Smiling:
        smiling(pen);
        break;
    case Expression::Sleepy:
        sleepy(pen);
        break;
    case Expression::Winking:
        winking(pen);
        break;
    case Expression::Crying:
        crying(pen);
        break;
    case Expression::TongueOut:
        tongueOut(pen);
        break;
    case Expression::Worried:
        worried(pen);
        break;
    case Expression::Proud:
        proud(pen);
        break;
    }
}
