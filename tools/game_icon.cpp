// SPDX-License-Identifier: MIT
#include "game_icon.h"

#include "card_picture_catalogue.h"
#include "card_picture_renderer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The winking face: friendly, and readable at the smallest size.
constexpr int cardNumber = 6;

} // namespace

QImage GameIcon::render(int size)
{
    // The whole card in the shape the game shows it, across the middle of
    // the square, with room at its sides so that it reads as a card.
    const QSize shape = CardPictureCatalogue::shownSize;
    const int margin = std::max(1, size / 32);
    const int width = size - 2 * margin;
    const int height = (width * shape.height() + shape.width() / 2) / shape.width();
    const QRect frame(margin, (size - height) / 2, width, height);

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addRoundedRect(frame, size / 10.0, size / 10.0);
    // Drawn afresh at the icon's own size rather than shrunk, so that its ink
    // lines stay sharp at every size.
    QBrush picture(CardPictureRenderer::render(cardNumber, frame.size()));
    picture.setTransform(QTransform::fromTranslate(frame.x(), frame.y()));
    painter.fillPath(outline, picture);

    // A darker rim of the card's own colour keeps it apart from a ground of the same hue.
    const QColor rim = CardPictureCatalogue::entry(cardNumber).background.darker(160);
    painter.strokePath(outline, QPen(rim, std::max(1.0, size / 64.0)));
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QString GameIcon::fileName(int size)
{
    return QStringLiteral("icon-%1.png").arg(size);
}
