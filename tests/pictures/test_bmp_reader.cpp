// SPDX-License-Identifier: MIT
#include "bmp_writer.h"
#include "runtime/bmp_reader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

// For the sizes used here (width up to 5, height up to 4), red and green stay within 0–255 and
// blue wraps with % 256. Red changes with x and green with y, so a shifted row or column shows.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 40 * x, 200 - 50 * y, (x * 7 + y * 13) % 256));
    return image;
}

void put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

bool samePixels(const QImage &a, const QImage &b)
{
    // Converted first so a 24-bit result can equal a 32-bit source.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class BmpReaderTakesOnlyWholeUncompressed24BitFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyRowPaddingReadsBackTopRowFirst_data();
    void everyRowPaddingReadsBackTopRowFirst();
    void theCardPicturesReadAsQtReadsThem();
    void anythingElseIsRefusedWithAReason_data();
    void anythingElseIsRefusedWithAReason();
};

void BmpReaderTakesOnlyWholeUncompressed24BitFiles::everyRowPaddingReadsBackTopRowFirst_data()
{
    QTest::addColumn<QSize>("size");
    // Widths 1 to 4 give 3, 6, 9 and 12 pixel bytes a row, so 1, 2, 3 and 0 bytes of padding.
    for (int width = 1; width <= 4; ++width)
        QTest::addRow("%d x 3", width) << QSize(width, 3);
}

void BmpReaderTakesOnlyWholeUncompressed24BitFiles::everyRowPaddingReadsBackTopRowFirst()
{
    QFETCH(QSize, size);
    const QImage source = gradient(size.width(), size.height());
    QString failure;
    const QImage read = readBmp24(BmpWriter::encode(source), failure);
    QVERIFY2(!read.isNull(), qPrintable(failure));
    QCOMPARE(read.depth(), 24);
    QVERIFY(samePixels(read, source));
}

void BmpReaderTakesOnlyWholeUncompressed24BitFiles::theCardPicturesReadAsQtReadsThem()
{
    const QStringList files = QDir(QStringLiteral(CARD_PICTURE_DIR)).entryList({QStringLiteral("card*.bmp")});
    // Exactly 20 card files are expected, and each must decode to the same pixels that Qt's own
    // BMP reader gives.
    QCOMPARE(files.size(), 20);
    for (const QString &name : files) {
        QFile file(QStringLiteral(CARD_PICTURE_DIR "/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString failure;
        const QImage ours = readBmp24(file.readAll(), failure);
        QVERIFY2(!ours.isNull(), qPrintable(name + QStringLiteral(": ") + failure));
        QVERIFY2(samePixels(ours, QImage(file.fileName())), qPrintable(name));
    }
}

void BmpReaderTakesOnlyWholeUncompressed24BitFiles::anythingElseIsRefusedWithAReason_data()
{
    // A valid 5 by 4 file, 54 + 4 × 16 = 118 bytes. Each row below breaks one thing in a copy of
    // it: bitsPerPixel at offset 28, compression at 30, height at 22, width at 18 and pixelOffset
    // at 10.
    const QByteArray good = BmpWriter::encode(gradient(5, 4));
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a bitmap") << QByteArray("GIF89a").leftJustified(100, '\0');
    QTest::newRow("headers only") << good.left(54);
    // One byte short, so the final stored row is incomplete.
    QTest::newRow("last row cut") << good.chopped(1);
    QByteArray bits32 = good;
    qToLittleEndian<quint16>(32, bits32.data() + 28);
    QTest::newRow("32 bits a pixel") << bits32;
    QByteArray compressed = good;
    put32(compressed, 30, 1);
    QTest::newRow("compressed") << compressed;
    QByteArray topDown = good;
    // A negative height marks rows stored top row first.
    put32(topDown, 22, static_cast<quint32>(-4));
    QTest::newRow("rows top first") << topDown;
    QByteArray huge = good;
    put32(huge, 18, 0x7fffffff);
    QTest::newRow("width beyond reason") << huge;
    QByteArray farOffset = good;
    // Far past the 118 bytes, so the pixels would lie outside the data.
    put32(farOffset, 10, 0xfffffff0u);
    QTest::newRow("pixels beyond the end") << farOffset;
}

void BmpReaderTakesOnlyWholeUncompressed24BitFiles::anythingElseIsRefusedWithAReason()
{
    QFETCH(QByteArray, bytes);
    QString failure;
    // Each refusal must come with a reason, not only a null image.
    QVERIFY(readBmp24(bytes, failure).isNull());
    QVERIFY(!failure.isEmpty());
}

QTEST_MAIN(BmpReaderTakesOnlyWholeUncompressed24BitFiles)
#include "test_bmp_reader.moc"
