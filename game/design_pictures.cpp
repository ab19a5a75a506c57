// SPDX-License-Identifier: MIT
#include "game/design_pictures.h"

namespace {
// The card whose file is read again for the target.
constexpr int TargetDesignCard = 4;

QString cardFile(const QString &folder, int card)
{
    // Zero-pads to two digits: card 4 becomes folder/card04.bmp.
    return QStringLiteral("%1/card%2.bmp").arg(folder).arg(card, 2, 10, QLatin1Char('0'));
}
} // namespace

DesignPictures loadDesignPictures(const QString &folder)
{
    DesignPictures pictures;
    for (int card = 0; card < Form1Design::CardCount; ++card)
        pictures.cards[static_cast<std::size_t>(card)] = Picture::fromFile(cardFile(folder, card));
    // A separate load gives the target its own picture object instead of sharing card 4's.
    pictures.target = Picture::fromFile(cardFile(folder, TargetDesignCard));
    return pictures;
}
