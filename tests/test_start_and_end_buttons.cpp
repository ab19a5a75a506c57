// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"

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
    PictureRef target;
    int draws;
    QStringList sound;
    bool operator==(const GameState &) const = default;
};

GameState stateOf(GameFixture &game)
{
    Form1 &f = game.form();
    return {f.variables().TickCount, f.Text3->text(), f.Text1->text(), f.Text2->text(),
            game.cardPictureNumbers(), f.Image1->picture(), game.random().draws, game.soundLog()};
}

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
};

void StartShowsTheGameAndEndEndsIt::startShowsTheRunningGameAndChangesNothingElse_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QString>("tickBox");
    QTest::addColumn<QString>("message");
    QTest::newRow("before the first tick") << 0 << "" << "";
    QTest::newRow("before the first turn") << 3 << "3" << "";
    QTest::newRow("between the fifth and sixth tick") << 5 << "5" << TimeUp;
    QTest::newRow("in a later turn") << 8 << "2" << "";
}

void StartShowsTheGameAndEndEndsIt::startShowsTheRunningGameAndChangesNothingElse()
{
    QFETCH(int, ticksBefore);
    QFETCH(QString, tickBox);
    QFETCH(QString, message);
    GameFixture game;
    game.tick(ticksBefore);
    game.form().Text2->setText(QStringLiteral("typed"));
    const GameState before = stateOf(game);

    game.pressStart();

    QVERIFY(gameElementsShown(game.form()));
    QVERIFY(stateOf(game) == before);
    QCOMPARE(game.form().Text3->text(), tickBox);
    QCOMPARE(game.form().Text1->text(), message);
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

QTEST_MAIN(StartShowsTheGameAndEndEndsIt)
#include "test_start_and_end_buttons.moc"
