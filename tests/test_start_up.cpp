// SPDX-License-Identifier: MIT
#include "support/game_fixture.h"

#include <QTest>

class StartUpHidesTheGameAndOpensTheSound : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheScoreBoxButtonsAndLabelsAreShown();
    void textsAreEmptyAndTheCountStartsAtOne();
    void theTargetHoldsAPictureOfItsOwn();
    void theSoundIsOpenedAndItsControlHidden();
    void theTimerRunsFromCreationAtItsDesignInterval();
    void hiddenCardsTakeNoClicks();
};

// At start-up only the score box, both buttons and both labels are visible; the target, the
// messages, the tick box, the swap buffer, the sound control and every card stay hidden.
void StartUpHidesTheGameAndOpensTheSound::onlyTheScoreBoxButtonsAndLabelsAreShown()
{
    GameFixture game;
    Form1 &f = game.form();
    QVERIFY(f.isVisible());
    for (QWidget *shown : std::initializer_list<QWidget *>{f.Text2, f.Command1, f.Command2, f.Label1, f.Label2})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    for (QWidget *hidden : std::initializer_list<QWidget *>{f.Image1, f.Text3, f.Text1, f.Image3, f.MMControl1})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    for (ImageControl *card : f.Image2)
        QVERIFY2(!card->isVisible(), qPrintable(card->objectName()));
}

void StartUpHidesTheGameAndOpensTheSound::textsAreEmptyAndTheCountStartsAtOne()
{
    GameFixture game;
    Form1 &f = game.form();
    QCOMPARE(f.Text1->text(), QString());
    QCOMPARE(f.Text2->text(), QString());
    QCOMPARE(f.Text3->text(), QString());
    // The count starts at 1, while the tick box stays empty until the first tick writes it.
    QCOMPARE(f.variables().TickCount, std::int16_t{1});
    // Target and swap indexes hold no value until the first turn draws them.
    QVERIFY(!f.variables().TargetIndex && !f.variables().SwapFrom && !f.variables().SwapTo);
    // The generator is seeded once at creation and has not yet drawn.
    QCOMPARE(game.random().seeds, 1);
    QCOMPARE(game.random().draws, 0);
}

// Cards hold pictures 0 to 19 in design order, so no card holds the target until a turn places it.
void StartUpHidesTheGameAndOpensTheSound::theTargetHoldsAPictureOfItsOwn()
{
    GameFixture game;
    Form1 &f = game.form();
    const std::vector<int> inDesignOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QCOMPARE(game.cardPictureNumbers(), inDesignOrder);
    QCOMPARE(game.cardHoldingTarget(), -1);
    // The target shows the same image as card 4 but under its own handle, so it is a separate
    // picture.
    QCOMPARE(f.Image1->picture()->image(), f.Image2[4]->picture()->image());
    QVERIFY(f.Image1->pictureHandle() != f.Image2[4]->pictureHandle());
    QVERIFY(!f.Image3->picture());
}

void StartUpHidesTheGameAndOpensTheSound::theSoundIsOpenedAndItsControlHidden()
{
    GameFixture game;
    Form1 &f = game.form();
    QCOMPARE(f.MMControl1->deviceType(), QStringLiteral("waveaudio"));
    QCOMPARE(f.MMControl1->fileName(), game.soundFolder() + "/seikaimusic3.wav");
    QCOMPARE(game.soundLog(), QStringList{"open 16 frames"});
}

// The timer is running before any press: one tick writes 1 to the hidden tick box.
void StartUpHidesTheGameAndOpensTheSound::theTimerRunsFromCreationAtItsDesignInterval()
{
    GameFixture game;
    QCOMPARE(game.clock().interval(), std::chrono::milliseconds(300));
    game.tick();
    QCOMPARE(game.form().Text3->text(), QStringLiteral("1"));
}

void StartUpHidesTheGameAndOpensTheSound::hiddenCardsTakeNoClicks()
{
    GameFixture game;
    // Clicking the card that holds the target while it is hidden must set neither the message nor
    // the score.
    game.tickToNextTurn(); // a card now holds the target's picture
    const int correct = game.cardHoldingTarget();
    QVERIFY(correct >= 0);
    game.clickCard(correct);
    QCOMPARE(game.form().Text1->text(), QString());
    QCOMPARE(game.form().Text2->text(), QString());
}

QTEST_MAIN(StartUpHidesTheGameAndOpensTheSound)
#include "test_start_up.moc"
