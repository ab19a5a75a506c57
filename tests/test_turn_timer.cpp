// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"

#include <QTest>

#include <cfenv>
#include <random>
#include <set>

namespace {
const QString TimeUp = QStringLiteral("時間切れ！！");

// A scripted turn: the target draw, then eleven passes of (from, to).
std::vector<float> turnScript(int targetCard, const std::vector<std::pair<int, int>> &swaps)
{
    std::vector<float> script{drawFor(targetCard)};
    for (const auto &[from, to] : swaps) {
        script.push_back(drawFor(from));
        script.push_back(drawFor(to));
    }
    return script;
}

std::vector<std::pair<int, int>> elevenTimes(std::pair<int, int> swap)
{
    return std::vector<std::pair<int, int>>(11, swap);
}
} // namespace

class TurnTimerCountsAndShuffles : public QObject
{
    Q_OBJECT

private slots:
    void ticksCountSixAndStartATurnAtTheSixth_data();
    void ticksCountSixAndStartATurnAtTheSixth();
    void everyTurnKeepsTheTwentyPicturesAndOneTarget();
    void aSwapOfACardWithItselfChangesNothing();
    void theLargestDrawNamesTheLastCard();
    void theTargetTakesItsPictureBeforeTheShuffle();
    void aFaultFlagLeftByOtherCodeDoesNotEndTheGame();
    void aDrawOutsideTheCardsEndsTheProgramMidTurn();
};

// For ticks 1 to 13, the box shows ((tick - 1) % 6) + 1, so tick 8 shows 2; ticks 5 and 11 show
// TimeUp; tick / 6 turns have run, so tick 13 counts 2.
void TurnTimerCountsAndShuffles::ticksCountSixAndStartATurnAtTheSixth_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("tickBox");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("turns");
    const char *shown[] = {"1", "2", "3", "4", "5", "6"};
    for (int tick = 1; tick <= 13; ++tick) {
        const int phase = (tick - 1) % 6;
        const QString message = tick % 6 == 5 ? TimeUp : QString();
        QTest::addRow("tick %d", tick) << tick << QString::fromLatin1(shown[phase]) << message << tick / 6;
    }
}

void TurnTimerCountsAndShuffles::ticksCountSixAndStartATurnAtTheSixth()
{
    QFETCH(int, tick);
    QFETCH(QString, tickBox);
    QFETCH(QString, message);
    QFETCH(int, turns);
    GameFixture game;
    game.tick(tick);
    QCOMPARE(game.form().Text3->text(), tickBox);
    QCOMPARE(game.form().Text1->text(), message);
    // Each turn uses 23 draws, and a card holds the target only once a turn has run.
    QCOMPARE(game.random().draws, 23 * turns);
    QCOMPARE(game.cardHoldingTarget() >= 0, turns > 0);
    QVERIFY(game.form().variables().TickCount >= 1 && game.form().variables().TickCount <= 6);
}

// A fixed seed makes the 300 turns repeatable; each turn's script is replayed on a plain vector to
// predict where every picture ends up.
void TurnTimerCountsAndShuffles::everyTurnKeepsTheTwentyPicturesAndOneTarget()
{
    GameFixture game;
    std::mt19937 engine(20261212);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int turn = 1; turn <= 300; ++turn) {
        // Replay each pass of the turn on plain numbers and compare.
        std::vector<float> script(23);
        for (float &draw : script)
            draw = unit(engine) * 0.999f;
        game.random().script = script;
        game.random().next = 0;
        std::vector<int> expected = game.cardPictureNumbers();
        // The target is the picture on the first drawn card before any swap.
        const int target = expected[static_cast<std::size_t>(script[0] * 20)];
        int lastThroughBuffer = -1;
        for (int pass = 0; pass < 11; ++pass) {
            const auto from = static_cast<std::size_t>(script[static_cast<std::size_t>(1 + 2 * pass)] * 20);
            const auto to = static_cast<std::size_t>(script[static_cast<std::size_t>(2 + 2 * pass)] * 20);
            // Each swap passes the picture from card from through Image3, so the last pass leaves
            // that picture in the buffer.
            lastThroughBuffer = expected[from];
            std::swap(expected[from], expected[to]);
        }

        game.tickToNextTurn();

        QCOMPARE(game.random().draws, 23 * turn);
        const std::vector<int> held = game.cardPictureNumbers();
        QCOMPARE(held, expected);
        // Twenty distinct pictures and no empty card mean that swapping neither loses nor
        // duplicates a picture.
        QCOMPARE(std::set<int>(held.begin(), held.end()).size(), std::size_t{20});
        QCOMPARE(std::count(held.begin(), held.end(), -1), 0);
        const int holder = game.cardHoldingTarget();
        QVERIFY(holder >= 0);
        QCOMPARE(held[static_cast<std::size_t>(holder)], target);
        QCOMPARE(game.form().Image3->picture(), game.pictures().cards[static_cast<std::size_t>(lastThroughBuffer)]);
    }
    // After 300 turns exactly 21 pictures are alive, so the swaps leave no picture copies behind.
    QCOMPARE(Picture::liveCount(), 21);
}

// Eleven swaps of card 3 with itself keep the design order, and Image3 still holds card 3's
// picture from passing through the buffer.
void TurnTimerCountsAndShuffles::aSwapOfACardWithItselfChangesNothing()
{
    GameFixture game;
    game.random().script = turnScript(7, elevenTimes({3, 3}));
    game.tickToNextTurn();
    QCOMPARE(game.cardPictureNumbers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    QCOMPARE(game.cardHoldingTarget(), 7);
    QCOMPARE(game.form().Image3->picture(), game.pictures().cards[3]);
    // The swap indexes keep the last pass's cards as floats.
    QCOMPARE(*game.form().variables().SwapFrom, 3.0f);
    QCOMPARE(*game.form().variables().SwapTo, 3.0f);
}

void TurnTimerCountsAndShuffles::theLargestDrawNamesTheLastCard()
{
    GameFixture game;
    // The largest float below 1 times 20 floors to 19, so the target is the last card and no error
    // is raised.
    const float largest = std::nextafter(1.0f, 0.0f);
    game.random().script = {largest, largest, largest};
    game.tickToNextTurn();
    QCOMPARE(*game.form().variables().TargetIndex, 19.0f);
    QCOMPARE(game.cardHoldingTarget(), 19);
    QVERIFY(game.errorReports().isEmpty());
}

// Pass 5 swaps cards 2 and 9, and every other pass swaps card 0 with itself: Image1 takes card 2's
// picture, and card 9 holds that picture after the shuffle.
void TurnTimerCountsAndShuffles::theTargetTakesItsPictureBeforeTheShuffle()
{
    GameFixture game;
    // Target card 2, then its picture goes to card 9 and stays there.
    std::vector<std::pair<int, int>> swaps = elevenTimes({0, 0});
    swaps[5] = {2, 9};
    game.random().script = turnScript(2, swaps);
    game.tickToNextTurn();
    QCOMPARE(*game.form().variables().TargetIndex, 2.0f);
    QCOMPARE(game.form().Image1->picture(), game.pictures().cards[2]);
    QCOMPARE(game.cardHoldingTarget(), 9);
}

// Fault flags raised outside the handler before the sixth tick lead to no error and no end; the
// turn still runs and places the target.
void TurnTimerCountsAndShuffles::aFaultFlagLeftByOtherCodeDoesNotEndTheGame()
{
    GameFixture game;
    game.tick(5);
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    game.tick();
    QVERIFY(game.errorReports().isEmpty());
    QVERIFY(game.endRequests().empty());
    QVERIFY(game.cardHoldingTarget() >= 0);
}

void TurnTimerCountsAndShuffles::aDrawOutsideTheCardsEndsTheProgramMidTurn()
{
    GameFixture game;
    // 1.0 * 20 names card 20, one past the last card, so the look-up of the target picture fails.
    game.random().script = {1.0f}; // no generator of ours gives this: it names card 20
    const PictureRef designTarget = game.form().Image1->picture();
    game.tick(6);

    // One error report names the timer handler, and the program asks to end with EXIT_FAILURE.
    QCOMPARE(game.errorReports().size(), 1);
    QVERIFY(game.errorReports().first().contains("Timer1_Timer"));
    QCOMPARE(game.endRequests(), std::vector<int>{EXIT_FAILURE});
    // The steps before the failing look-up stay done; none after it ran.
    QCOMPARE(game.form().variables().TickCount, std::int16_t{1});
    QCOMPARE(game.form().Text1->text(), QString());
    QCOMPARE(*game.form().variables().TargetIndex, 20.0f);
    QCOMPARE(game.form().Image1->picture(), designTarget);
    QCOMPARE(game.random().draws, 1);
    // No handler runs after the error.
    game.tick(3);
    // The tick box still shows 6, so later ticks ran no handler.
    QCOMPARE(game.form().Text3->text(), QStringLiteral("6"));
}

QTEST_MAIN(TurnTimerCountsAndShuffles)
#include "test_turn_timer.moc"
