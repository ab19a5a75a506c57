// SPDX-License-Identifier: MIT
#pragma once

class SketchPen;

// The ginger cat, who appears on two cards in different poses.
class CatDrawing
{
public:
    enum class Pose {
        Sitting,
        Playing,
    };

    static void draw(SketchPen &pen, Pose pose);
};
