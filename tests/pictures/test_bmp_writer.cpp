// SPDX-License-Identifier: MIT
#include "bmp_header.h"
#include "bmp_writer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every pixel a different colour, with red, green and blue all apart, so a
// flipped image, a swapped channel or a shifted row cannot go unnoticed.
QImage fixture(int width, int height)
{
    // At 5 by 3, the largest size used, red reaches 210, green reaches 240 and blue falls to 100,
    // so no channel leaves 0–255.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 50 * x, 120 + 60 * y, 240 - 20 * x - 30 * y));
    }
    return image;
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The format is named so Qt reads the bytes as BMP without guessing. Converting to RGB32 lets
    // the pixels compare with the source.
    QImageReader reader(&buffer, "BMP");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class BmpWriterOutputReadsBackExactly : public QObject
{
    Q_OBJECT

private:
    // Widths covering each amount of row padding: 1, 2, 3 and 0 bytes.
    void sizes()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("paddedRow");
        // paddedRow is the stored row length: width 2 has 6 pixel bytes, padded to 8.
        QTest::newRow("1x1") << 1 << 1 << 4;
        QTest::newRow("2x1") << 2 << 1 << 8;
        QTest::newRow("3x2") << 3 << 2 << 12;
        QTest::newRow("4x3") << 4 << 3 << 12;
        QTest::newRow("5x2") << 5 << 2 << 16;
    }

private slots:
    void qtReadsBackTheSamePixels_data() { sizes(); }
    void qtReadsBackTheSamePixels()
    {
        QFETCH(int, width);
        QFETCH(int, height);

        const QImage source = fixture(width, height);
        const QImage decoded = decode(BmpWriter::encode(source));
        // The sizes are checked first so the loop never reads a pixel outside the decoded image.
        QCOMPARE(decoded.size(), source.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                QCOMPARE(QColor(decoded.pixel(x, y)), QColor(source.pixel(x, y)));
        }
    }

    void headerIsExact_data() { sizes(); }
    void headerIsExact()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, paddedRow);

        const QByteArray bytes = BmpWriter::encode(fixture(width, height));
        // For 5 by 2 this is 54 + 2 × 16 = 86 bytes, with nothing after the last row.
        const int expectedLength = BmpHeader::size + height * paddedRow;
        QCOMPARE(bytes.size(), expectedLength);

        const std::optional<BmpHeader> header = BmpHeader::parse(bytes);
        QVERIFY(header);
        // The whole header must match, including the reserved, resolution and colour fields, and
        // BmpHeader's toString shows the differing field on failure.
        QCOMPARE(*header, BmpHeader::uncompressed24Bit(width, height));
    }

    // Checked byte by byte, as a lenient reader could forgive a wrong layout.
    void storesTheBottomRowFirstInBlueGreenRedOrder()
    {
        const QImage image = fixture(3, 2);
        const QByteArray bytes = BmpWriter::encode(image);
        // Width 3 gives 9 pixel bytes plus 3 bytes of padding.
        constexpr int rowLength = 12;
        QCOMPARE(bytes.size(), BmpHeader::size + 2 * rowLength);

        for (int stored = 0; stored < 2; ++stored) {
            // Stored row 0 is the image's bottom row, y = 1.
            const int y = 1 - stored;
            const int rowStart = BmpHeader::size + stored * rowLength;
            for (int x = 0; x < 3; ++x) {
                const QRgb pixel = image.pixel(x, y);
                QCOMPARE(uchar(bytes.at(rowStart + 3 * x)), uchar(qBlue(pixel)));
                QCOMPARE(uchar(bytes.at(rowStart + 3 * x + 1)), uchar(qGreen(pixel)));
                QCOMPARE(uchar(bytes.at(rowStart + 3 * x + 2)), uchar(qRed(pixel)));
            }
            // Bytes 9, 10 and 11 of each row are padding and must be zero.
            for (int pad = 9; pad < rowLength; ++pad)
                QCOMPARE(bytes.at(rowStart + pad), '\0');
        }
    }

    void encodesTheSameWhateverTheSourceFormat_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("ARGB32") << QImage::Format_ARGB32;
        QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("RGB888") << QImage::Format_RGB888;
        QTest::newRow("BGR888") << QImage::Format_BGR888;
        QTest::newRow("RGBA8888") << QImage::Format_RGBA8888;
    }

    void encodesTheSameWhateverTheSourceFormat()
    {
        QFETCH(QImage::Format, format);

        const QImage source = fixture(5, 3);
        // The bytes must be identical, so the output depends only on the pixels. The fixture is
        // opaque, so the alpha formats hold the same colours.
        QCOMPARE(BmpWriter::encode(source.convertToFormat(format)), BmpWriter::encode(source));
    }

    void writesTheEncodedBytesToAFile()
    {
        // The folder and everything in it are removed when folder goes out of scope.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QImage image = fixture(3, 2);
        const QString path = folder.filePath(QStringLiteral("picture.bmp"));

        QVERIFY(BmpWriter::write(image, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), BmpWriter::encode(image));
    }

    void reportsAFileItCannotWrite()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The subfolder does not exist, so write must return false and leave no file behind.
        const QString path = folder.filePath(QStringLiteral("missing/picture.bmp"));

        QVERIFY(!BmpWriter::write(fixture(3, 2), path));
        QVERIFY(!QFile::exists(path));
    }

    // A null image encodes to an empty array, not to a header for 0 by 0.
    void refusesANullImage() { QVERIFY(BmpWriter::encode(QImage()).isEmpty()); }
};

// QImage works without a GUI application, so the guiless main is enough.
QTEST_GUILESS_MAIN(BmpWriterOutputReadsBackExactly)
#include "test_bmp_writer.moc"
