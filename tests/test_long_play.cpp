// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"

#include <QTest>

#include <random>
#include <set>

namespace {

// Texts a player might type into the score box, with the score each stands for.
struct TypedScore
{
    // The text typed into the score box.
    const char *text;
    // The score the game is expected to read from that text.
    double value;
};
// Only a leading number counts: "1e3" is 1000, "12abc" is 12, and "x9" and full-width digits are
// 0.
constexpr TypedScore typedScores[] = {{"", 0},   {"abc", 0},   {"7", 7},      {"-2", -2}, {"1e3", 1000},
                                      {"x9", 0}, {" 41 ", 41}, {"12abc", 12}, {"１２", 0}};

} // namespace

class LongPlayKeepsEveryInvariant : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandTurnsWithClicksAndTyping();
};

void LongPlayKeepsEveryInvariant::tenThousandTurnsWithClicksAndTyping()
{
    constexpr int Turns = 10000;
    constexpr int Clicks = 100000;
    GameFixture game;
    std::mt19937 engine(1212);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A long script of draws, not a multiple of a turn's 23, so no two turns repeat in step.
    game.random().script.resize(23 * 101 + 7);
    for (float &draw : game.random().script)
        draw = std::nextafter(unit(engine), 0.0f);
    game.pressStart();

    std::uniform_int_distribution<int> anyCard(0, Form1Design::CardCount - 1);
    std::uniform_int_distribution<int> anyTyping(0, std::size(typedScores) - 1);
    double score = 0;
    QString scoreText;
    int clicksDone = 0;
    int correctClicks = 0;
    // The run assumes six ticks per turn, so 10000 turns take 60000 ticks.
    const int ticks = Turns * 6;
    for (int tick = 1; tick <= ticks; ++tick) {
        game.tick();
        // Spread the clicks evenly over the ticks.
        const int clicksDue = static_cast<int>(static_cast<long long>(Clicks) * tick / ticks);
        for (; clicksDone < clicksDue; ++clicksDone) {
            // Every 40th click types new text into the score box, and the expected score starts
            // again from that text's value.
            if (clicksDone % 40 == 0) {
                const TypedScore &typed = typedScores[anyTyping(engine)];
                game.form().Text2->setText(QString::fromUtf8(typed.text));
                score = typed.value;
                scoreText = QString::fromUtf8(typed.text);
            }
            const int holder = game.cardHoldingTarget();
            // Each even click goes to the holder when there is one; odd clicks pick any card,
            // which can also be the holder.
            const int card = holder >= 0 && clicksDone % 2 == 0 ? holder : anyCard(engine);
            game.clickCard(card);
            if (card == holder) {
                score += 1;
                // The expected text is a whole number: 1000 plus one click gives "1001".
                scoreText = QString::number(score, 'f', 0);
                ++correctClicks;
            }
            QCOMPARE(game.form().Text1->text(), card == holder ? QStringLiteral("正解★") : QStringLiteral("間違い！！"));
            QCOMPARE(game.form().Text2->text(), scoreText);
        }

        const std::vector<int> held = game.cardPictureNumbers();
        // All 20 cards hold different pictures, and none is empty (-1).
        QCOMPARE(std::set<int>(held.begin(), held.end()).size(), std::size_t{20});
        QVERIFY(std::find(held.begin(), held.end(), -1) == held.end());
        // From the sixth tick on, some card always holds the target.
        if (tick >= 6)
            QVERIFY(game.cardHoldingTarget() >= 0);
        // The count of live pictures stays at 21 on every tick, so none is leaked or lost.
        QCOMPARE(Picture::liveCount(), 21);
    }
    QCOMPARE(clicksDone, Clicks);
    // Each turn takes exactly 23 draws.
    QCOMPARE(game.random().draws, Turns * 23);
    // The log holds the single open plus a "prev" and a "play" for each correct click.
    QCOMPARE(game.soundLog().size(), 1 + 2 * correctClicks);
    QVERIFY(game.errorReports().isEmpty());
}

QTEST_MAIN(LongPlayKeepsEveryInvariant)
#include "test_long_play.moc"
