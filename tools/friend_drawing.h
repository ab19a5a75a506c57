// SPDX-License-Identifier: MIT
#pragma once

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

    static void draw(SketchPen &pen, Friend who);
};
