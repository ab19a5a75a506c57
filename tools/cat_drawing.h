// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

class SketchPen;

// The ginger cat, who appears on two cards in different poses.
class CatDrawing
{
public:
    enum class Pose {
        Sitting,
        Playing,
    };

    static QSizeF canvas(Pose pose);
    static void draw(SketchPen &pen, Pose pose);
};
