// SPDX-License-Identifier: MIT
#pragma once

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

    static void draw(SketchPen &pen, Expression expression);
};
