// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

#include <vector>

class QWidget;

// Input handed to Qt as the window system hands it over, so that Qt makes of
// it what it makes of a real mouse and keyboard: the second press of a
// double-click reaches the control as a double-click, and a key goes to the
// window's focused control.
void doubleClick(QWidget *control);
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

struct NamedKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Enter and keypad Enter, as a keyboard sends them.
const std::vector<NamedKey> &enterKeys();
// Every key that presses a focused button: both Enters and Space.
const std::vector<NamedKey> &buttonPressKeys();
// Columns "key" and "modifiers" of a test's data table, and a row for each key.
void addKeyRows(const std::vector<NamedKey> &keys);
