// SPDX-License-Identifier: MIT
#include "runtime/command_button.h"

#include <QKeyEvent>

namespace {

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Enter stands in for Space, so that the button goes down with the key and
// clicks once on its release, and a held key repeats no click. QPushButton
// itself clicks on Enter only as a dialog's button.
template<typename Handler>
void handleEnterAsSpace(QKeyEvent *event, Handler &&handler)
{
    if (!isEnter(*event)) {
        handler(event);
        return;
    }
    QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    handler(&space);
    event->setAccepted(space.isAccepted());
}

} // namespace

CommandButton::CommandButton(QWidget *parent)
    : QPushButton(parent)
{
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    handleEnterAsSpace(event, [this](QKeyEvent *key) { QPushButton::keyPressEvent(key); });
}

void CommandButton::keyReleaseEvent(QKeyEvent *event)
{
    handleEnterAsSpace(event, [this](QKeyEvent *key) { QPushButton::keyReleaseEvent(key); });
}
