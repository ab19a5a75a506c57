// SPDX-License-Identifier: MIT
#include "card_picture_catalogue.h"
#include "card_picture_renderer.h"
#include "card_rows.h"
#include "game/form1_design.h"
#include "picture_difference.h"
#include "sketch_pen.h"

#include <QList>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

// Mean difference per colour channel, out of 255. Smoothing a large file down
// and drawing small straight away shade an antialiased edge differently, by
// up to about 2.5; a picture kept undistorted in its file, as the old ones
// were, differs by 14 or more.
constexpr double maximumMeanDifference = 4.0;
// How far a control may stretch a picture one way or the other before a
// round face looks like an egg.
constexpr double maximumStretch = 1.08;
// Room all round the sheet, in sheet units, where a drawing that overruns it would show.
constexpr int overrun = 40;

// Every control a picture may be shown in: pictures move between the cards
// during play, and any of them may become the target.
QList<std::pair<QString, QSize>> showingControls()
{
    QList<std::pair<QString, QSize>> controls;
    for (int card = 0; card < Form1Design::CardCount; ++card)
        controls.append({QStringLiteral("card %1").arg(card), Form1Design::toPixels(Form1Design::cardTwips(card)).size()});
    const Form1Design::Control &target = Form1Design::control("Image1");
    controls.append({QStringLiteral("target"), Form1Design::toPixels(QRect(target.left, target.top, target.width, target.height)).size()});
    return controls;
}

double aspect(QSizeF size)
{
    return size.width() / size.height();
}

} // namespace

class CardPicturesAreDrawnForTheCardsThatShowThem : public QObject
{
    Q_OBJECT

private slots:
    void controls_data()
    {
        QTest::addColumn<QSize>("control");
        for (const auto &[name, size] : showingControls())
            QTest::newRow(qPrintable(name)) << size;
    }

    void noControlShowsAPictureFarOutOfShape_data() { controls_data(); }
    void noControlShowsAPictureFarOutOfShape()
    {
        QFETCH(QSize, control);
        const double wider = aspect(control) / aspect(CardPictureCatalogue::shownSize);
        const double stretch = std::max(wider, 1 / wider);
        QVERIFY2(stretch <= maximumStretch, qPrintable(QStringLiteral("out of shape by %1%").arg((stretch - 1) * 100, 0, 'f', 1)));
    }

    void sheetHasTheShownProportions()
    {
        const QSize shown = CardPictureCatalogue::shownSize;
        QCOMPARE(SketchPen::sheet.width() * shown.height(), SketchPen::sheet.height() * shown.width());
    }

    // The file holds the picture stretched to its own shape, so the game's
    // stretch to a control gives back the drawing as made for the controls.
    void fileStretchedToAControlIsTheDrawing_data() { addCardRows(); }
    void fileStretchedToAControlIsTheDrawing()
    {
        QFETCH(int, number);
        const QImage file = CardPictureRenderer::render(number);
        QList<QSize> tried;
        for (const auto &[name, size] : showingControls()) {
            if (tried.contains(size))
                continue;
            tried.append(size);
            const QImage shown = file.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double difference = meanChannelDifference(shown, CardPictureRenderer::render(number, size));
            QVERIFY2(difference <= maximumMeanDifference,
                     qPrintable(QStringLiteral("on %1, mean difference %2").arg(name).arg(difference, 0, 'f', 2)));
        }
    }

    // A figure cut off by the card's edge, feet or ears, looks broken.
    void drawingStaysOnTheSheet_data() { addCardRows(); }
    void drawingStaysOnTheSheet()
    {
        QFETCH(int, number);
        const QSize sheet = SketchPen::sheet.toSize();
        QImage image(sheet + QSize(2 * overrun, 2 * overrun), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(overrun, overrun);
        SketchPen pen(painter, 1);
        CardPictureCatalogue::entry(number).draw(pen);
        painter.end();

        const QRect inside(QPoint(overrun, overrun), sheet);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (inside.contains(x, y) || qAlpha(image.pixel(x, y)) == 0)
                    continue;
                QFAIL(qPrintable(QStringLiteral("drawn at (%1, %2) of the sheet").arg(x - overrun).arg(y - overrun)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(CardPicturesAreDrawnForTheCardsThatShowThem)
#include "test_card_picture_shape.moc"
