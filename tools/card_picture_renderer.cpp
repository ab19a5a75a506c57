// SPDX-License-Identifier: MIT
#include "card_picture_renderer.h"

#include "card_picture_catalogue.h"
#include "sketch_pen.h"
#include "sketch_random.h"

#include <QPainter>

namespace {

// Every card has its own seed so no two share the same wobble.
constexpr std::uint64_t seedBase = 0x5eed'cafe'0000ull;
constexpr int confettiCount = 14;

void confetti(QPainter &painter, const QColor &background, SketchRandom &random)
{
    // Faint dots keep a plain background from looking empty; in sheet units,
    // so they stay round on the card and big enough to survive its scaling.
    const QColor dot = background.lightness() > 128 ? QColor(255, 255, 255, 70) : QColor(255, 255, 255, 35);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    for (int i = 0; i < confettiCount; ++i) {
        const QPointF centre(random.uniform(0, SketchPen::sheet.width()), random.uniform(0, SketchPen::sheet.height()));
        const qreal radius = random.uniform(5.0, 13.0);
        painter.drawEllipse(centre, radius, radius);
    }
}

} // namespace

QImage CardPictureRenderer::render(int number)
{
    return render(number, CardPictureCatalogue::entry(number).size);
}

QImage CardPictureRenderer::render(int number, QSize size)
{
    const CardPictureCatalogue::Entry entry = CardPictureCatalogue::entry(number);
    QImage image(size, QImage::Format_RGB32);
    image.fill(entry.background);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / SketchPen::sheet.width(), size.height() / SketchPen::sheet.height());

    SketchRandom random(seedBase + static_cast<std::uint64_t>(number));
    confetti(painter, entry.background, random);

    SketchPen pen(painter, seedBase + static_cast<std::uint64_t>(number) * 7919u);
    entry.draw(pen);
    painter.end();
    return image;
}
