// SPDX-License-Identifier: MIT
#include "card_picture_catalogue.h"
#include "card_picture_renderer.h"
#include "card_rows.h"
#include "picture_difference.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// Antialiasing may round a shade differently on another processor, so the
// committed files are allowed a whisker of drift; a changed drawing moves far more.
constexpr double maximumMeanDrift = 1.0;

} // namespace

class CommittedCardPicturesMatchTheirDrawings : public QObject
{
    Q_OBJECT

private slots:
    void drawingTheSameCardTwiceGivesTheSamePixels_data() { addCardRows(); }
    void drawingTheSameCardTwiceGivesTheSamePixels()
    {
        QFETCH(int, number);
        QCOMPARE(CardPictureRenderer::render(number), CardPictureRenderer::render(number));
    }

    // Fails when a drawing was changed but the pictures were not drawn again.
    void committedFileIsTheCurrentDrawing_data() { addCardRows(); }
    void committedFileIsTheCurrentDrawing()
    {
        QFETCH(int, number);

        const QImage committed = QImage(QDir(QStringLiteral(CARD_PICTURE_DIR)).filePath(CardPictureCatalogue::fileName(number)))
                                     .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!committed.isNull());
        const QImage drawn = CardPictureRenderer::render(number);
        QCOMPARE(committed.size(), drawn.size());
        const double drift = meanChannelDifference(committed, drawn);
        QVERIFY2(drift <= maximumMeanDrift, qPrintable(QStringLiteral("mean drift %1; run draw_card_pictures").arg(drift, 0, 'f', 2)));
    }
};

QTEST_GUILESS_MAIN(CommittedCardPicturesMatchTheirDrawings)
#include "test_card_pictures_match_drawings.moc"
