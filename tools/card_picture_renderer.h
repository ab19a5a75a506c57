// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

// Paints one card picture from the catalogue.
class CardPictureRenderer
{
public:
    // In its file's own size, stretched there from the card's shape so that
    // the game's stretch back to the card shows it as drawn.
    static QImage render(int number);
    // Stretched to any size: undistorted at the proportions of
    // CardPictureCatalogue::shownSize, for an icon, say.
    static QImage render(int number, QSize size);
};
