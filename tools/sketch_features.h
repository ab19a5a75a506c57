// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class SketchPen;

// Eyes, cheeks and small marks shared by the faces and the characters, so the
// whole set keeps one drawing hand.
namespace SketchFeatures {

extern const QColor mouthRed;
extern const QColor tonguePink;
extern const QColor cheekPink;
extern const QColor tearBlue;

QPainterPath star(QPointF centre, qreal outerRadius, qreal innerRadius);
// A drop hanging from its pointed tip.
QPainterPath drop(QPointF tip, qreal radius);

void dotEye(SketchPen &pen, QPointF centre, qreal scale = 1.0);
void happyClosedEye(SketchPen &pen, QPointF centre, qreal scale = 1.0);
void cheek(SketchPen &pen, QPointF centre, qreal scale = 1.0);

} // namespace SketchFeatures
