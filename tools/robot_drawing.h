// SPDX-License-Identifier: MIT
#pragma once

class SketchPen;

// The little tin robot, who appears on two cards in different poses.
class RobotDrawing
{
public:
    enum class Pose {
        Standing,
        Cheering,
    };

    static void draw(SketchPen &pen, Pose pose);
};
