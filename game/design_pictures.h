// SPDX-License-Identifier: MIT
#pragma once

#include "game/form1_design.h"
#include "runtime/picture.h"

#include <QString>

#include <array>

// The pictures that the window is built with: one for each card, and the
// target's own, which shows card 4's image but is an object of its own.
struct DesignPictures
{
    std::array<PictureRef, Form1Design::CardCount> cards;
    PictureRef target;
};

// Reads card00.bmp ... card19.bmp from folder, and card04.bmp a second time for
// the target. Raises a run-time error when a picture cannot be read.
DesignPictures loadDesignPictures(const QString &folder);
