// SPDX-License-Identifier: MIT
#pragma once

#include "game/form1_design.h"
#include "runtime/image_control.h"

#include <QWidget>

// Gives a freshly made control what its design holds: name, place and size,
// caption, colours, font and whether it takes the focus.
void applyDesign(QWidget &control, const Form1Design::Control &design);

template<typename Control>
Control *built(Control *control, const char *name)
{
    applyDesign(*control, Form1Design::control(name));
    return control;
}

ImageControl *buildCard(QWidget *form, int card, PictureRef picture);
