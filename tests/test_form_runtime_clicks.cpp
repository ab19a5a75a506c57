// SPDX-License-Identifier: MIT
#include "runtime/command_button.h"
#include "runtime/image_control.h"
#include "support/platform_input.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A shown window with one control of each kind that takes clicks.
struct ClickableWindow : QWidget
{
    ClickableWindow()
    {
        resize(200, 100);
        image->setGeometry(10, 10, 80, 80);
        button->setGeometry(110, 10, 80, 40);
        show();
    }
    ImageControl *image = new ImageControl(this);
    CommandButton *button = new CommandButton(this);
};

void sendKey(QWidget *control, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(control, &event);
}

} // namespace

class ControlsClickAsTheFormRuntimeDoes : public QObject
{
    Q_OBJECT

private slots:
    void aDoubleClickOnAnImageIsOneClickThenADoubleClick();
    void anImageClickAfterADoubleClickIsAClickAgain();
    void aDoubleClickOnAButtonIsTwoClicks();
    void aKeyOnTheFocusedButtonClicksItOnce_data();
    void aKeyOnTheFocusedButtonClicksItOnce();
    void aHeldKeyHoldsTheButtonDownAndClicksOnceOnItsRelease_data();
    void aHeldKeyHoldsTheButtonDownAndClicksOnceOnItsRelease();
};

void ControlsClickAsTheFormRuntimeDoes::aDoubleClickOnAnImageIsOneClickThenADoubleClick()
{
    // An image takes the second press of a double-click as a double-click, not as a click.
    ClickableWindow window;
    QSignalSpy clicks(window.image, &ImageControl::clicked);
    QSignalSpy doubleClicks(window.image, &ImageControl::doubleClicked);
    doubleClick(window.image);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 1);
}

void ControlsClickAsTheFormRuntimeDoes::anImageClickAfterADoubleClickIsAClickAgain()
{
    // A double-click leaves nothing behind: the next press and release is a click.
    ClickableWindow window;
    doubleClick(window.image);
    QSignalSpy clicks(window.image, &ImageControl::clicked);
    QTest::mouseClick(window.image, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void ControlsClickAsTheFormRuntimeDoes::aDoubleClickOnAButtonIsTwoClicks()
{
    // A command button takes each press of a double-click as a click.
    ClickableWindow window;
    QSignalSpy clicks(window.button, &QAbstractButton::clicked);
    doubleClick(window.button);
    QCOMPARE(clicks.count(), 2);
}

void ControlsClickAsTheFormRuntimeDoes::aKeyOnTheFocusedButtonClicksItOnce_data()
{
    addKeyRows(buttonPressKeys());
}

void ControlsClickAsTheFormRuntimeDoes::aKeyOnTheFocusedButtonClicksItOnce()
{
    // Enter, keypad Enter and Space each press the focused button once.
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ClickableWindow window;
    window.button->setFocus();
    QCOMPARE(window.focusWidget(), window.button);
    QSignalSpy clicks(window.button, &QAbstractButton::clicked);
    pressKey(&window, key, modifiers);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!window.button->isDown());
}

void ControlsClickAsTheFormRuntimeDoes::aHeldKeyHoldsTheButtonDownAndClicksOnceOnItsRelease_data()
{
    addKeyRows(buttonPressKeys());
}

void ControlsClickAsTheFormRuntimeDoes::aHeldKeyHoldsTheButtonDownAndClicksOnceOnItsRelease()
{
    // A key held down repeats no click: the button goes down and clicks when the key comes up.
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ClickableWindow window;
    QSignalSpy clicks(window.button, &QAbstractButton::clicked);
    sendKey(window.button, QEvent::KeyPress, key, modifiers, false);
    // Held keys repeat as a release and a press, both marked as repeats.
    for (int repeat = 0; repeat < 3; ++repeat) {
        sendKey(window.button, QEvent::KeyRelease, key, modifiers, true);
        sendKey(window.button, QEvent::KeyPress, key, modifiers, true);
    }
    QVERIFY(window.button->isDown());
    QCOMPARE(clicks.count(), 0);
    sendKey(window.button, QEvent::KeyRelease, key, modifiers, false);
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(ControlsClickAsTheFormRuntimeDoes)
#include "test_form_runtime_clicks.moc"
