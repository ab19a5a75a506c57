// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

class SketchPen;

// The round faces of card pictures 0 to 10, one expression each.
class FaceDrawing
{
public:
    enum class Expression {
        Laughing,
        Sad,
        Angry,
        Surprised,
        Smiling,
        Sleepy,
        Winking,
        Crying,
        TongueOut,
        Worried,
        Proud,
    };

    // Faces are drawn on a square canvas of this size.
    static constexpr QSizeF canvas{200.0, 200.0};

    static void draw(SketchPen &pen, Expression expression);
};
