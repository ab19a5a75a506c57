// SPDX-License-Identifier: MIT
#include "game_icon.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

// As with the card pictures, another processor may round an antialiased
// shade differently; a changed drawing or a different card moves far more.
constexpr double maximumMeanDrift = 1.0;

double meanDrift(const QImage &committed, const QImage &drawn)
{
    qint64 total = 0;
    for (int y = 0; y < committed.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(committed.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        for (int x = 0; x < committed.width(); ++x) {
            total += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) + std::abs(qBlue(a[x]) - qBlue(b[x]))
                     + std::abs(qAlpha(a[x]) - qAlpha(b[x]));
        }
    }
    return static_cast<double>(total) / (4.0 * committed.width() * committed.height());
}

QImage committedIcon(int size)
{
    return QImage(QDir(QStringLiteral(GAME_ICON_DIR)).filePath(GameIcon::fileName(size))).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class CommittedGameIconFiles : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : GameIcon::sizes)
            QTest::addRow("%dx%d", size, size) << size;
    }

    // The icon theme takes a file of another size for its folder as broken.
    void isSquareOfItsSize_data() { sizes_data(); }
    void isSquareOfItsSize()
    {
        QFETCH(int, size);
        const QImage icon = committedIcon(size);
        QVERIFY2(!icon.isNull(), qPrintable(GameIcon::fileName(size) + QStringLiteral(" is missing or unreadable")));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    // A card on a clear ground: the corners let the desktop show through,
    // the middle is the picture.
    void cornersAreClearAndMiddleIsOpaque_data() { sizes_data(); }
    void cornersAreClearAndMiddleIsOpaque()
    {
        QFETCH(int, size);
        const QImage icon = committedIcon(size);
        QVERIFY(!icon.isNull());
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }

    // Fails when the card's drawing was changed but the icon was not drawn again.
    void committedFileIsTheCurrentDrawing_data() { sizes_data(); }
    void committedFileIsTheCurrentDrawing()
    {
        QFETCH(int, size);
        const QImage committed = committedIcon(size);
        QVERIFY(!committed.isNull());
        const QImage drawn = GameIcon::render(size);
        QCOMPARE(committed.size(), drawn.size());
        const double drift = meanDrift(committed, drawn);
        QVERIFY2(drift <= maximumMeanDrift, qPrintable(QStringLiteral("mean drift %1; run draw_game_icon").arg(drift, 0, 'f', 2)));
    }
};

QTEST_GUILESS_MAIN(CommittedGameIconFiles)
#include "test_game_icon_files.moc"
