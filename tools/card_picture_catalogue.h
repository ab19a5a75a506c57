// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class SketchPen;

// Which drawing goes on which card, at what size and on what background.
// The file sizes are those the game was laid out with, and the game stretches
// every picture to the control that shows it; so each is drawn for the shape
// of those controls, on SketchPen::sheet, and its file holds it stretched to
// the file's own shape.
class CardPictureCatalogue
{
public:
    struct Entry
    {
        QSize size;
        QColor background;
        // Draws on SketchPen::sheet.
        std::function<void(SketchPen &)> draw;
    };

    static constexpr int count = 20;
    // The shape the pictures are drawn for. The game stretches a picture to
    // whichever control shows it, a card (86 to 92 by 71 to 80 pixels, mostly
    // 89 x 73) or the target (96 x 88), and pictures move between them in
    // play; this shape lies halfway between the squattest and the tallest, so
    // that none shows a picture more than 8% out of shape.
    static constexpr QSize shownSize{86, 73};

    static Entry entry(int number);
    static QString fileName(int number);
};
