// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

class SketchPen;

// The characters that appear on one card each.
class FriendDrawing
{
public:
    enum class Friend {
        Bear,
        Ghost,
        Penguin,
        Frog,
        Rabbit,
    };

    static constexpr QSizeF canvas{160.0, 220.0};

    static void draw(SketchPen &pen, Friend who);
};
