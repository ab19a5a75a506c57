// SPDX-License-Identifier: MIT
#include "picture_difference.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

constexpr int cardCount = 20;
// The size a picture is stretched to on the playing card.
constexpr QSize cardSize(89, 73);
// Mean difference per colour channel, out of 255, below which two cards would
// be easy to mix up at a glance. For scale: one picture against itself nudged
// four pixels sideways scores about 21, against a slight hue shift about 9.
constexpr double minimumMeanDifference = 25.0;
// A picture where one colour covers more than this is mostly empty background.
constexpr double maximumBackgroundShare = 0.75;

} // namespace

class CardPicturesLookDistinctAtCardSize : public QObject
{
    Q_OBJECT

    std::array<QImage, cardCount> m_cards;

private slots:
    void initTestCase()
    {
        const QDir folder(QStringLiteral(CARD_PICTURE_DIR));
        for (int number = 0; number < cardCount; ++number) {
            const QString name = QStringLiteral("card%1.bmp").arg(number, 2, 10, QLatin1Char('0'));
            QImage picture(folder.filePath(name));
            QVERIFY2(!picture.isNull(), qPrintable(name));
            m_cards[number] =
                picture.scaled(cardSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        }
    }

    void everyPairDiffersClearly_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        for (int first = 0; first < cardCount; ++first) {
            for (int second = first + 1; second < cardCount; ++second)
                QTest::addRow("card%02d-card%02d", first, second) << first << second;
        }
    }

    void everyPairDiffersClearly()
    {
        QFETCH(int, first);
        QFETCH(int, second);

        const double difference = meanChannelDifference(m_cards[first], m_cards[second]);
        QVERIFY2(difference > minimumMeanDifference, qPrintable(QStringLiteral("mean difference only %1").arg(difference, 0, 'f', 1)));
    }

    void everyPictureHasADrawingOnIt_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 0; number < cardCount; ++number)
            QTest::addRow("card%02d", number) << number;
    }

    void everyPictureHasADrawingOnIt()
    {
        QFETCH(int, number);

        const QImage &card = m_cards[number];
        QHash<QRgb, int> counts;
        for (int y = 0; y < card.height(); ++y) {
            for (int x = 0; x < card.width(); ++x)
                ++counts[card.pixel(x, y)];
        }
        const int commonest = *std::max_element(counts.cbegin(), counts.cend());
        const double share = static_cast<double>(commonest) / (card.width() * card.height());
        QVERIFY2(share < maximumBackgroundShare, qPrintable(QStringLiteral("one colour covers %1 of the card").arg(share, 0, 'f', 2)));
    }
};

QTEST_GUILESS_MAIN(CardPicturesLookDistinctAtCardSize)
#include "test_card_pictures_distinct.moc"
