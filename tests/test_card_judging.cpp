// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"
#include "support/platform_input.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// These are the texts the game writes into Text1 for a right card, a wrong card and the end of the
// time.
const QString Correct = QStringLiteral("正解★");
const QString Wrong = QStringLiteral("間違い！！");
const QString TimeUp = QStringLiteral("時間切れ！！");
// After the fixture is set up, the sound log holds just the open of a 16-frame sound; each scoring
// click adds "prev" then "play".
const QStringList OpenedOnly{QStringLiteral("open 16 frames")};

// A game that shows its cards and has started its first turn.
struct PlayingGame : GameFixture
{
    // PlayingGame first presses start and then ticks until the first turn begins.
    PlayingGame()
    {
        pressStart();
        tickToNextTurn();
    }
    int correctCard() const { return cardHoldingTarget(); }
    // Taking the next card, modulo the count, never gives the holder as long as there is more than
    // one card.
    int someWrongCard() const { return (cardHoldingTarget() + 1) % Form1Design::CardCount; }
};
} // namespace

class CardJudgingGoesByPictureIdentity : public QObject
{
    Q_OBJECT

private slots:
    void aCorrectClickAddsOneToWhateverTheScoreBoxHolds_data();
    void aCorrectClickAddsOneToWhateverTheScoreBoxHolds();
    void everyCorrectClickScoresAndRestartsTheSound();
    void beforeTheFirstTurnEveryClickIsWrongEvenOnCardFour();
    void aCorrectClickAfterTheTimeUpTextStillScores();
    void theCardHoldingThePictureDecidesNotTheDrawnIndex();
    void aWrongClickChangesOnlyTheMessage();
    void aDoubleClickOnACardIsOneClick_data();
    void aDoubleClickOnACardIsOneClick();
};

void CardJudgingGoesByPictureIdentity::aCorrectClickAddsOneToWhateverTheScoreBoxHolds_data()
{
    // typed is what sits in the score box before a correct click, and written is what it should
    // hold after the click.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The formatter would break every row of two texts in two.
    // clang-format off
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("a number") << "41" << "42";
    QTest::newRow("number then letters") << "12abc" << "13";
    QTest::newRow("letters") << "abc" << "1";
    QTest::newRow("negative") << "-3" << "-2";
    QTest::newRow("decimal") << "2.5" << "3.5";
    QTest::newRow("blanks around") << "  7  " << "8";
    QTest::newRow("beyond a double") << "1e999" << "1";
    QTest::newRow("infinity word") << "inf" << "1";
    QTest::newRow("very long text") << QString(5000, QLatin1Char('x')) << "1";
    QTest::newRow("very long number") << QString(400, QLatin1Char('9')) << "1";
    QTest::newRow("full-width digits") << "４１" << "1";
    QTest::newRow("emoji") << "🎉" << "1";
    // clang-format on
}

void CardJudgingGoesByPictureIdentity::aCorrectClickAddsOneToWhateverTheScoreBoxHolds()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    PlayingGame game;
    game.form().Text2->setText(typed);
    game.clickCard(game.correctCard());
    QCOMPARE(game.form().Text1->text(), Correct);
    QCOMPARE(game.form().Text2->text(), written);
    // A correct click rewinds the sound and then plays it, in that order.
    QCOMPARE(game.soundLog(), (OpenedOnly + QStringList{"prev", "play"}));
    // Scoring never asks the game to end.
    QVERIFY(game.endRequests().empty());
}

void CardJudgingGoesByPictureIdentity::everyCorrectClickScoresAndRestartsTheSound()
{
    PlayingGame game;
    // Starting from an empty box, three correct clicks give 1, 2 and 3, and each one restarts the
    // sound.
    for (const char *score : {"1", "2", "3"}) {
        game.clickCard(game.correctCard());
        QCOMPARE(game.form().Text1->text(), Correct);
        QCOMPARE(game.form().Text2->text(), QString::fromLatin1(score));
    }
    QCOMPARE(game.soundLog(), (OpenedOnly + QStringList{"prev", "play", "prev", "play", "prev", "play"}));
}

void CardJudgingGoesByPictureIdentity::beforeTheFirstTurnEveryClickIsWrongEvenOnCardFour()
{
    GameFixture game;
    game.pressStart();
    // Five ticks after start are not enough to reach the first turn.
    game.tick(5);
    for (int card = 0; card < Form1Design::CardCount; ++card) {
        // The message is cleared before each click, so the check sees that click's own verdict.
        game.form().Text1->clear();
        game.clickCard(card);
        QCOMPARE(game.form().Text1->text(), Wrong);
    }
    // No click scored and no sound played.
    QCOMPARE(game.form().Text2->text(), QString());
    QCOMPARE(game.soundLog(), OpenedOnly);
}

void CardJudgingGoesByPictureIdentity::aCorrectClickAfterTheTimeUpTextStillScores()
{
    PlayingGame game;
    // Five ticks into the turn, the time-up text is showing.
    game.tick(5);
    QCOMPARE(game.form().Text1->text(), TimeUp);
    game.clickCard(game.correctCard());
    QCOMPARE(game.form().Text1->text(), Correct);
    QCOMPARE(game.form().Text2->text(), QStringLiteral("1"));
    // The next tick starts the next turn.
    game.tick();
    QCOMPARE(game.form().Text1->text(), QString()); // the next turn's start clears it
}

void CardJudgingGoesByPictureIdentity::theCardHoldingThePictureDecidesNotTheDrawnIndex()
{
    GameFixture game;
    game.pressStart();
    // The target takes card 2's picture; the first swap moves it to card 9.
    std::vector<float> script{drawFor(2), drawFor(2), drawFor(9)};
    // Ten more pairs of draws make 3 + 20 = 23 draws, the number a turn takes.
    for (int pass = 1; pass < 11; ++pass)
        script.insert(script.end(), {drawFor(0), drawFor(0)});
    game.random().script = script;
    game.tickToNextTurn();
    // The drawn index stays 2 even though the picture now sits on card 9, so clicking card 2 is
    // judged wrong.
    QCOMPARE(*game.form().variables().TargetIndex, 2.0f);
    game.clickCard(2);
    QCOMPARE(game.form().Text1->text(), Wrong);
    game.clickCard(9);
    QCOMPARE(game.form().Text1->text(), Correct);
}

void CardJudgingGoesByPictureIdentity::aWrongClickChangesOnlyTheMessage()
{
    PlayingGame game;
    game.form().Text2->setText(QStringLiteral("typed 12"));
    // Pictures and variables are recorded first, so the checks below can show the wrong click left
    // them alone.
    const std::vector<int> before = game.cardPictureNumbers();
    const auto variablesBefore = game.form().variables();
    game.clickCard(game.someWrongCard());
    QCOMPARE(game.form().Text1->text(), Wrong);
    QCOMPARE(game.form().Text2->text(), QStringLiteral("typed 12"));
    QCOMPARE(game.soundLog(), OpenedOnly);
    QCOMPARE(game.cardPictureNumbers(), before);
    // The wrong click did not move the turn's tick count.
    QCOMPARE(game.form().variables().TickCount, variablesBefore.TickCount);
}

void CardJudgingGoesByPictureIdentity::aDoubleClickOnACardIsOneClick_data()
{
    QTest::addColumn<bool>("onTheRightCard");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QStringList>("sound");
    // The right card scores 1 and plays the sound; a wrong card leaves the score empty and plays
    // nothing.
    QTest::newRow("the right card") << true << Correct << "1" << (OpenedOnly + QStringList{"prev", "play"});
    QTest::newRow("a wrong card") << false << Wrong << "" << OpenedOnly;
}

void CardJudgingGoesByPictureIdentity::aDoubleClickOnACardIsOneClick()
{
    // The game binds no double-click, so a double-click on a card is judged once, as its first click.
    QFETCH(bool, onTheRightCard);
    QFETCH(QString, message);
    QFETCH(QString, score);
    QFETCH(QStringList, sound);
    PlayingGame game;
    const int clicked = onTheRightCard ? game.correctCard() : game.someWrongCard();
    ImageControl *card = game.form().Image2.at(static_cast<std::size_t>(clicked));
    // The spy counts the card's clicked signals during the double-click.
    QSignalSpy clicks(card, &ImageControl::clicked);
    doubleClick(card);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(game.form().Text1->text(), message);
    QCOMPARE(game.form().Text2->text(), score);
    QCOMPARE(game.soundLog(), sound);
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(CardJudgingGoesByPictureIdentity)
#include "test_card_judging.moc"
