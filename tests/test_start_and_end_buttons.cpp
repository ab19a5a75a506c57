// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"
#include "support/platform_input.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString TimeUp = QStringLiteral("時間切れ！！");

// What a press of a button could disturb: everything but visibility.
struct GameState
{
    std::int16_t tickCount;
    QString tickBox, message, score;
    std::vector<int> cards;
    // The picture in Image1, compared by reference through PictureRef.
    PictureRef target;
    int draws;
    QStringList sound;
    // The defaulted comparison compares every field, so one changed field makes a press visible to
    // the tests.
    bool operator==(const GameState &) const = default;
};

GameState stateOf(GameFixture &game)
{
    Form1 &f = game.form();
    return {f.variables().TickCount,   f.Text3->text(),     f.Text1->text(),     f.Text2->text(),
            game.cardPictureNumbers(), f.Image1->picture(), game.random().draws, game.soundLog()};
}

// The game counts as shown only when Image1, Text3, Text1 and all twenty cards are visible; the
// swap buffer and the sound control are not part of it.
bool gameElementsShown(Form1 &f)
{
    bool shown = f.Image1->isVisible() && f.Text3->isVisible() && f.Text1->isVisible();
    for (ImageControl *card : f.Image2)
        shown = shown && card->isVisible();
    return shown;
}
} // namespace

class StartShowsTheGameAndEndEndsIt : public QObject
{
    Q_OBJECT

private slots:
    void startShowsTheRunningGameAndChangesNothingElse_data();
    void startShowsTheRunningGameAndChangesNothingElse();
    void aSecondStartChangesNothing();
    void theSwapBufferAndSoundControlStayHidden();
    void endBeforeStartEndsWithSuccessAndShowsNothing();
    void noTickRunsAfterEnd();
    void closingTheWindowEndsTheProgramWithoutAHandler();
    void aDoubleClickOnStartIsTwoClicksThatChangeNothing();
    void aKeyOnAFocusedButtonPressesItOnce_data();
    void aKeyOnAFocusedButtonPressesItOnce();
    void enterInTheScoreBoxPressesNoButton_data();
    void enterInTheScoreBoxPressesNoButton();
};

// The timer runs from creation, so the ticks before the press move the game; tick 8 is the second
// tick of the second turn and shows 2, and after five ticks the TimeUp message is already up.
void StartShowsTheGameAndEndEndsIt::startShowsTheRunningGameAndChangesNothingElse_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QString>("tickBox");
    QTest::addColumn<QString>("message");
    QTest::newRow("before the first tick") << 0 << ""
                                           << "";
    QTest::newRow("before the first turn") << 3 << "3"
                                           << "";
    QTest::newRow("between the fifth and sixth tick") << 5 << "5" << TimeUp;
    QTest::newRow("in a later turn") << 8 << "2"
                                     << "";
}

void StartShowsTheGameAndEndEndsIt::startShowsTheRunningGameAndChangesNothingElse()
{
    QFETCH(int, ticksBefore);
    QFETCH(QString, tickBox);
    QFETCH(QString, message);
    GameFixture game;
    game.tick(ticksBefore);
    // Typed score text must survive the press, so start is shown not to clear the score box.
    game.form().Text2->setText(QStringLiteral("typed"));
    const GameState before = stateOf(game);

    game.pressStart();

    QVERIFY(gameElementsShown(game.form()));
    QVERIFY(stateOf(game) == before);
    QCOMPARE(game.form().Text3->text(), tickBox);
    QCOMPARE(game.form().Text1->text(), message);
    // The target still shows its design picture only while no sixth tick has started a turn.
    QCOMPARE(game.form().Image1->picture() == game.pictures().target, ticksBefore < 6);
}

void StartShowsTheGameAndEndEndsIt::aSecondStartChangesNothing()
{
    GameFixture game;
    game.pressStart();
    game.tick(7);
    const GameState before = stateOf(game);
    game.pressStart();
    QVERIFY(gameElementsShown(game.form()));
    QVERIFY(stateOf(game) == before);
}

void StartShowsTheGameAndEndEndsIt::theSwapBufferAndSoundControlStayHidden()
{
    GameFixture game;
    game.pressStart();
    game.tick(12);
    QVERIFY(!game.form().Image3->isVisible());
    QVERIFY(!game.form().MMControl1->isVisible());
}

// Ending before start asks for exit code 0 with no error; afterwards start shows nothing and the
// sound log holds only the opening from start-up.
void StartShowsTheGameAndEndEndsIt::endBeforeStartEndsWithSuccessAndShowsNothing()
{
    GameFixture game;
    game.pressEnd();
    QCOMPARE(game.endRequests(), std::vector<int>{0});
    QVERIFY(game.errorReports().isEmpty());
    game.pressStart();
    QVERIFY(!game.form().Image1->isVisible());
    QCOMPARE(game.soundLog(), QStringList{"open 16 frames"});
}

// After end, neither ticks nor card clicks run a handler, and no second end is requested.
void StartShowsTheGameAndEndEndsIt::noTickRunsAfterEnd()
{
    GameFixture game;
    game.pressStart();
    game.tick(2);
    game.pressEnd();
    const GameState atEnd = stateOf(game);
    game.tick(10);
    game.clickCard(0);
    QVERIFY(stateOf(game) == atEnd);
    QCOMPARE(game.endRequests(), std::vector<int>{0});
}

// The close runs from the event loop; if it fails to end the program, the 5000 ms timer leaves
// exec with 2, so the comparison with 0 fails.
void StartShowsTheGameAndEndEndsIt::closingTheWindowEndsTheProgramWithoutAHandler()
{
    GameFixture game;
    game.pressStart();
    game.tick(3);
    const GameState before = stateOf(game);
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &game.form(), [&game] { game.form().close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); }); // a close that did not end the program
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(lastWindowClosed.count(), 1);
    // No handler of the game ran on the way out.
    QVERIFY(stateOf(game) == before);
    QVERIFY(game.endRequests().empty());
}

void StartShowsTheGameAndEndEndsIt::aDoubleClickOnStartIsTwoClicksThatChangeNothing()
{
    // A button takes each press of a double-click as a click, and a second start changes nothing.
    GameFixture game;
    game.tick(8);
    game.form().Text2->setText(QStringLiteral("typed"));
    const GameState before = stateOf(game);
    QSignalSpy clicks(game.form().Command1, &QAbstractButton::clicked);
    doubleClick(game.form().Command1);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(gameElementsShown(game.form()));
    QVERIFY(stateOf(game) == before);
}

// One row for each pair of button and key from buttonPressKeys, named after both.
void StartShowsTheGameAndEndEndsIt::aKeyOnAFocusedButtonPressesItOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const char *button : {"Command1", "Command2"}) {
        for (const NamedKey &key : buttonPressKeys())
            QTest::addRow("%s on %s", key.name, button) << QString::fromLatin1(button) << key.key << key.modifiers;
    }
}

void StartShowsTheGameAndEndEndsIt::aKeyOnAFocusedButtonPressesItOnce()
{
    // Enter, keypad Enter and Space press the focused button once: start shows the game, end ends the program.
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    GameFixture game;
    // Three ticks first, so a wrong press would have game state to disturb.
    game.tick(3);
    auto *pressed = game.form().findChild<CommandButton *>(button);
    QVERIFY(pressed);
    pressed->setFocus();
    // Checks that the button really took focus, since the key goes to the focused widget.
    QCOMPARE(game.form().focusWidget(), pressed);
    const GameState before = stateOf(game);
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    pressKey(&game.form(), key, modifiers);
    QCOMPARE(clicks.count(), 1);
    const bool isStart = pressed == game.form().Command1;
    QCOMPARE(gameElementsShown(game.form()), isStart);
    // Start requests no end; end requests exactly one, with code 0, and neither changes the game
    // state.
    QCOMPARE(game.endRequests(), isStart ? std::vector<int>{} : std::vector<int>{0});
    QVERIFY(game.errorReports().isEmpty());
    QVERIFY(stateOf(game) == before);
}

void StartShowsTheGameAndEndEndsIt::enterInTheScoreBoxPressesNoButton_data()
{
    // Rows supply the key and modifiers columns that the test fetches.
    addKeyRows(enterKeys());
}

void StartShowsTheGameAndEndEndsIt::enterInTheScoreBoxPressesNoButton()
{
    // No button is the window's default: Enter in a text box clicks nothing and leaves its text.
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    GameFixture game;
    game.form().Text2->setText(QStringLiteral("41"));
    game.form().Text2->setFocus();
    QCOMPARE(game.form().focusWidget(), game.form().Text2);
    const GameState before = stateOf(game);
    QSignalSpy starts(game.form().Command1, &QAbstractButton::clicked);
    QSignalSpy ends(game.form().Command2, &QAbstractButton::clicked);
    pressKey(&game.form(), key, modifiers);
    QCOMPARE(starts.count() + ends.count(), 0);
    QVERIFY(!game.form().Image1->isVisible());
    QVERIFY(game.endRequests().empty());
    QVERIFY(stateOf(game) == before);
}

QTEST_MAIN(StartShowsTheGameAndEndEndsIt)
#include "test_start_and_end_buttons.moc"
