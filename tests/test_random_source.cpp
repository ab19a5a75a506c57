// SPDX-License-Identifier: MIT
#include "runtime/random_source.h"

#include <QTest>

#include <cmath>

class RandomDrawsStayBelowOne : public QObject
{
    Q_OBJECT

private slots:
    void theLargestDrawNamesTheLastCard();
    void drawsFillTheUnitIntervalAndEveryCard();
};

// The bit pattern with every bit set must still give a draw below 1, so floor(draw * 20) names
// card 19 and never a card 20; zero bits give exactly 0.
void RandomDrawsStayBelowOne::theLargestDrawNamesTheLastCard()
{
    const float largest = ClockSeededRandom::drawFromBits(0xFFFFFFFFu);
    QVERIFY(largest < 1.0f);
    // The draw is widened to double before multiplying so that float rounding cannot lift the
    // product to 20.
    QCOMPARE(std::floor(static_cast<double>(largest) * 20.0), 19.0);
    QCOMPARE(ClockSeededRandom::drawFromBits(0u), 0.0f);
}

// The generator is seeded from the clock, so the draws differ between runs; the bounds only fail
// for a strongly skewed generator.
void RandomDrawsStayBelowOne::drawsFillTheUnitIntervalAndEveryCard()
{
    ClockSeededRandom random;
    random.seedFromClock();
    int hits[20] = {};
    for (int draw = 0; draw < 20000; ++draw) {
        const float value = random.nextDraw();
        QVERIFY(value >= 0.0f && value < 1.0f);
        ++hits[static_cast<int>(std::floor(static_cast<double>(value) * 20.0))];
    }
    // Each card expects 1000 hits; a fair generator stays far inside these bounds.
    for (int card = 0; card < 20; ++card)
        QVERIFY2(hits[card] > 700 && hits[card] < 1300, qPrintable(QString::number(card)));
}

QTEST_APPLESS_MAIN(RandomDrawsStayBelowOne)
#include "test_random_source.moc"
