// SPDX-License-Identifier: MIT
#include "card_picture_catalogue.h"
#include "card_picture_renderer.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

// Antialiasing may round a shade differently on another processor, so the
// committed files are allowed a whisker of drift; a changed drawing moves far more.
constexpr double maximumMeanDrift = 1.0;

double meanChannelDifference(const QImage &a, const QImage &b)
{
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return static_cast<double>(total) / (3.0 * a.width() * a.height());
}

} // namespace

class CommittedCardPicturesMatchTheirDrawings : public QObject
{
    Q_OBJECT

private slots:
    void cards_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 0; number < CardPictureCatalogue::count; ++number)
            QTest::addRow("card%02d", number) << number;
    }

    void drawingTheSameCardTwiceGivesTheSamePixels_data() { cards_data(); }
    void drawingTheSameCardTwiceGivesTheSamePixels()
    {
        QFETCH(int, number);
        QCOMPARE(CardPictureRenderer::render(number), CardPictureRenderer::render(number));
    }

    // Fails when a drawing was changed but the pictures were not drawn again.
    void committedFileIsTheCurrentDrawing_data() { cards_data(); }
    void committedFileIsTheCurrentDrawing()
    {
        QFETCH(int, number);

        const QImage committed =
            QImage(QDir(QStringLiteral(CARD_PICTURE_DIR)).filePath(CardPictureCatalogue::fileName(number)))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!committed.isNull());
        const QImage drawn = CardPictureRenderer::render(number);
        QCOMPARE(committed.size(), drawn.size());
        const double drift = meanChannelDifference(committed, drawn);
        QVERIFY2(drift <= maximumMeanDrift, qPrintable(QStringLiteral("mean drift %1; run draw_card_pictures")
                                                           .arg(drift, 0, 'f', 2)));
    }
};

QTEST_GUILESS_MAIN(CommittedCardPicturesMatchTheirDrawings)
#include "test_card_pictures_match_drawings.moc"
