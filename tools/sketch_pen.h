// SPDX-License-Identifier: MIT
#pragma once

#include "sketch_random.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>

class QPainter;

// Paints with a slightly unsteady hand: every outline is redrawn with a small,
// smooth wobble so the pictures look drawn rather than constructed. The wobble
// comes from a seeded generator, so a picture is the same on every run.
class SketchPen
{
public:
    static constexpr qreal inkWidth = 5.0;
    static const QColor ink;

    SketchPen(QPainter &painter, std::uint64_t seed);

    // Filled, with an ink outline.
    void shape(const QPainterPath &outline, const QColor &fill, qreal width = inkWidth);
    // Filled without an outline: cheeks, bellies, shine.
    void patch(const QPainterPath &outline, const QColor &fill);
    void line(const QPainterPath &path, qreal width = inkWidth, const QColor &colour = ink);
    void line(QPointF from, QPointF to, qreal width = inkWidth, const QColor &colour = ink);

    QPainter &painter() { return m_painter; }

private:
    QPainterPath wobbled(const QPainterPath &path);
    QPainterPath wobbledSubpath(const QPainterPath &path);

    QPainter &m_painter;
    SketchRandom m_random;
};
