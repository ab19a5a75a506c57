// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// Paints one card picture from the catalogue into an image of its own size.
class CardPictureRenderer
{
public:
    static QImage render(int number);
};
