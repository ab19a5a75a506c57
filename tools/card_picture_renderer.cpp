// SPDX-License-Identifier: MIT
#include "card_picture_renderer.h"

#include "card_picture_catalogue.h"
#include "sketch_pen.h"
#include "sketch_random.h"

#include <QPainter>

#include <algorithm>

namespace {

// Every card has its own seed so no two share the same wobble.
constexpr std::uint64_t seedBase = 0x5eed'cafe'0000ull;
constexpr int confettiCount = 14;

void confetti(QPainter &painter, const QSize &size, const QColor &background, SketchRandom &random)
{
    // Faint dots keep a plain background from looking empty.
    const QColor dot = background.lightness() > 128 ? QColor(255, 255, 255, 70) : QColor(255, 255, 255, 35);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    const qreal scale = std::min(size.width(), size.height()) / 100.0;
    for (int i = 0; i < confettiCount; ++i) {
        const QPointF centre(random.uniform(0, size.width()), random.uniform(0, size.height()));
        const qreal radius = random.uniform(2.0, 6.0) * scale;
        painter.drawEllipse(centre, radius, radius);
    }
}

} // namespace

QImage CardPictureRenderer::render(int number)
{
    const CardPictureCatalogue::Entry entry = CardPictureCatalogue::entry(number);
    QImage image(entry.size, QImage::Format_RGB32);
    image.fill(entry.background);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    SketchRandom random(seedBase + static_cast<std::uint64_t>(number));
    confetti(painter, entry.size, entry.background, random);

    const qreal scale = std::min(entry.size.width() / entry.canvas.width(), entry.size.height() / entry.canvas.height());
    painter.translate((entry.size.width() - entry.canvas.width() * scale) / 2,
                      (entry.size.height() - entry.canvas.height() * scale) / 2);
    painter.scale(scale, scale);

    SketchPen pen(painter, seedBase + static_cast<std::uint64_t>(number) * 7919u);
    entry.draw(pen);
    painter.end();
    return image;
}
