// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

class SketchPen;

// The little tin robot, who appears on two cards in different poses.
class RobotDrawing
{
public:
    enum class Pose {
        Standing,
        Cheering,
    };

    static QSizeF canvas(Pose pose);
    static void draw(SketchPen &pen, Pose pose);
};
