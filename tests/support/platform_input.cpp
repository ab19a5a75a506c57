// SPDX-License-Identifier: MIT
#include "support/platform_input.h"

#include <QTest>
#include <QWidget>

// Sends input through the window's QWindow handle, so Qt routes it as it routes window-system
// events. doubleClick aims at the control's centre mapped into window coordinates, and pressKey
// lets the focused widget receive the key. The key lists are built once as function statics, with
// Space appended to the Enter keys, and addKeyRows turns any list into named data rows.
void doubleClick(QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(window, control->rect().center()));
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

const std::vector<NamedKey> &enterKeys()
{
    static const std::vector<NamedKey> keys{
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    return keys;
}

const std::vector<NamedKey> &buttonPressKeys()
{
    static const std::vector<NamedKey> keys = [] {
        std::vector<NamedKey> all = enterKeys();
        all.push_back({"Space", Qt::Key_Space, Qt::NoModifier});
        return all;
    }();
    return keys;
}

void addKeyRows(const std::vector<NamedKey> &keys)
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const NamedKey &key : keys)
        QTest::newRow(key.name) << key.key << key.modifiers;
}
