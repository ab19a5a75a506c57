// SPDX-License-Identifier: MIT
#pragma once

#include "sketch_random.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>

class QPainter;

// Paints with a slightly unsteady hand: every outline is redrawn with a small,
// smooth wobble so the pictures look drawn rather than constructed. The wobble
// comes from a seeded generator, so a picture is the same on every run.
class SketchPen
{
public:
    // Every picture is composed on this sheet, CardPictureCatalogue::shownSize
    // at three units to the pixel, and stretched from it to its file's size.
    // A width here is so about a third of a pixel on screen, whatever the
    // file: a line much under six greys out in the shrinking.
    static constexpr QSizeF sheet{258.0, 219.0};
    static constexpr qreal inkWidth = 6.0;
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

// Lets a drawing keep coordinates of its own: while it lives, what the pen
// draws in design lands in the middle of the sheet, as large as fits within
// margin of its edges and scaled alike both ways. What lies outside design
// may still show where the sheet is wider or taller.
class SketchFrame
{
public:
    SketchFrame(SketchPen &pen, const QRectF &design, qreal margin = 0.0);
    ~SketchFrame();

    SketchFrame(const SketchFrame &) = delete;
    SketchFrame &operator=(const SketchFrame &) = delete;

private:
    QPainter &m_painter;
};
