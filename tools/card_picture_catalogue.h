// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class SketchPen;

// Which drawing goes on which card, at what size and on what background.
// The sizes are those the game was laid out with; the pictures are stretched
// to the card when shown, so they only need to fill their own frame well.
class CardPictureCatalogue
{
public:
    struct Entry {
        QSize size;
        QColor background;
        // The drawing's own coordinate space, fitted into size without distortion.
        QSizeF canvas;
        std::function<void(SketchPen &)> draw;
    };

    static constexpr int count = 20;

    static Entry entry(int number);
    static QString fileName(int number);
};
