// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <array>

// The game's icon is one of its own cards, whole and in the shape the game
// shows it, with rounded corners on a clear ground.
class GameIcon
{
public:
    // The sizes the hicolor icon theme is given, in pixels a side.
    static constexpr std::array<int, 4> sizes{48, 64, 128, 256};

    static QImage render(int size);
    static QString fileName(int size);
};
