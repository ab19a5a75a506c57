// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

class QKeyEvent;

// A command button: a click of the mouse, Space, Enter or keypad Enter on the
// focused button each give one click. Enter presses only the focused button;
// no button is the window's default.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
