// SPDX-License-Identifier: MIT
#include "sketch_pen.h"

#include <QPainter>
#include <QPen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

const QColor SketchPen::ink(0x3a, 0x2a, 0x2a);

namespace {

// Tuned by eye at the card size: enough wobble to read as hand drawn, not so
// much that small features such as eyes lose their shape.
constexpr qreal maxWobble = 1.6;
// Short paths wobble less: the amplitude is 3% of the length up to maxWobble, so a 20-unit stroke
// moves at most 0.6.
constexpr qreal wobblePerLength = 0.03;
constexpr qreal wobbleWavelength = 110.0;
// A sample every 1.5 units, but never fewer than minSamples: a 10-unit path gets 12 samples rather
// than 7.
constexpr qreal sampleSpacing = 1.5;
constexpr int minSamples = 12;
constexpr qreal closeTolerance = 0.01;

// Closed means the last point lies within closeTolerance of the first on both axes; a path of
// fewer than three elements never counts as closed.
bool isClosed(const QPainterPath &path)
{
    if (path.elementCount() < 3)
        return false;
    const QPointF start = path.elementAt(0);
    const QPointF end = path.currentPosition();
    return std::abs(start.x() - end.x()) < closeTolerance && std::abs(start.y() - end.y()) < closeTolerance;
}

// Splits at each moveTo and rebuilds lines and cubics; a cubic's three elements are taken
// together, and a first element that is not a moveTo still starts a part.
std::vector<QPainterPath> subpaths(const QPainterPath &path)
{
    std::vector<QPainterPath> parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo() || parts.empty()) {
            parts.emplace_back(QPointF(element));
        } else if (element.isLineTo()) {
            parts.back().lineTo(element);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            parts.back().cubicTo(element, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return parts;
}

} // namespace

// The same seed and the same order of calls give the same wobble. Each open subpath draws three
// numbers and each closed one two, so adding a stroke changes every stroke after it.
SketchPen::SketchPen(QPainter &painter, std::uint64_t seed)
    : m_painter(painter)
    , m_random(seed)
{
}

// Each subpath is wobbled on its own so separate outlines stay separate, and the fill rule is kept
// so holes stay holes.
QPainterPath SketchPen::wobbled(const QPainterPath &path)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const QPainterPath &part : subpaths(path))
        out.addPath(wobbledSubpath(part));
    return out;
}

QPainterPath SketchPen::wobbledSubpath(const QPainterPath &path)
{
    const qreal length = path.length();
    // A zero-length path, such as a lone point, is returned unchanged and draws no random numbers.
    if (length <= 0.0)
        return path;

    const bool closed = isClosed(path);
    const int samples = std::max(minSamples, static_cast<int>(std::ceil(length / sampleSpacing)));
    const qreal amplitude = std::min(maxWobble, length * wobblePerLength);

    // Two waves; on a closed outline whole cycles only, so the ends meet.
    const qreal baseCycles = length / wobbleWavelength;
    // Closed paths get whole cycles, at least one, so the offset at t = 1 matches t = 0: a
    // 330-unit ring gets 3 slow and 7 fast. Open paths get a random extra 0.2 to 1 cycle, so lines
    // of equal length differ.
    const qreal slowCycles = closed ? std::max<qreal>(1.0, std::round(baseCycles)) : baseCycles + m_random.uniform(0.2, 1.0);
    const qreal fastCycles = closed ? slowCycles * 2 + 1 : slowCycles * 2.3;
    const qreal slowPhase = m_random.uniform(0.0, 2 * M_PI);
    const qreal fastPhase = m_random.uniform(0.0, 2 * M_PI);

    QPainterPath out;
    // On a closed path the sample at t = 1 would repeat the start, so it is left out and
    // closeSubpath joins the ends; an open path keeps both end samples.
    const int lastSample = closed ? samples - 1 : samples;
    for (int i = 0; i <= lastSample; ++i) {
        const qreal t = static_cast<qreal>(i) / samples;
        const qreal percent = path.percentAtLength(t * length);
        const QPointF point = path.pointAtPercent(percent);
        const qreal angle = qDegreesToRadians(path.angleAtPercent(percent));
        // Qt's angle counts with y up, so the tangent is (cos, -sin) and (sin, cos) is
        // perpendicular to it.
        const QPointF normal(std::sin(angle), std::cos(angle));
        // The fast wave has half the weight, and dividing by 1.5 keeps the peak offset at the
        // amplitude or below.
        const qreal offset =
            amplitude * (std::sin(2 * M_PI * slowCycles * t + slowPhase) + 0.5 * std::sin(2 * M_PI * fastCycles * t + fastPhase)) / 1.5;
        const QPointF moved = point + normal * offset;
        if (i == 0)
            out.moveTo(moved);
        else
            out.lineTo(moved);
    }
    if (closed)
        out.closeSubpath();
    return out;
}

void SketchPen::shape(const QPainterPath &outline, const QColor &fill, qreal width)
{
    // Fill and ink follow one wobbled path, so they match.
    const QPainterPath drawn = wobbled(outline);
    m_painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(fill);
    m_painter.drawPath(drawn);
}

void SketchPen::patch(const QPainterPath &outline, const QColor &fill)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(fill);
    m_painter.drawPath(wobbled(outline));
}

// No brush is set, so a closed path given here is only outlined.
void SketchPen::line(const QPainterPath &path, qreal width, const QColor &colour)
{
    m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(wobbled(path));
}

void SketchPen::line(QPointF from, QPointF to, qreal width, const QColor &colour)
{
    QPainterPath path(from);
    path.lineTo(to);
    line(path, width, colour);
}

// Example: sheet 258 by 219 less a margin of 4 leaves 250 by 211, centred at (129, 109.5); a 170
// by 200 design gets scale min(1.47, 1.055) = 1.055, and its centre (85, 100) lands on the sheet's
// centre.
SketchFrame::SketchFrame(SketchPen &pen, const QRectF &design, qreal margin)
    : m_painter(pen.painter())
{
    const QRectF place = QRectF(QPointF(), SketchPen::sheet).adjusted(margin, margin, -margin, -margin);
    const qreal scale = std::min(place.width() / design.width(), place.height() / design.height());
    // Pairs with restore in the destructor, so frames nest and the earlier transform returns when
    // the frame ends.
    m_painter.save();
    m_painter.translate(place.center());
    m_painter.scale(scale, scale);
    m_painter.translate(-design.center());
}

SketchFrame::~SketchFrame()
{
    m_painter.restore();
}
