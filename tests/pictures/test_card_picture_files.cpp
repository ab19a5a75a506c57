// SPDX-License-Identifier: MIT
#include "bmp_header.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

int paddedRow(int width)
{
    constexpr int alignment = 4;
    // Rounds the 3-byte-per-pixel row up to a multiple of 4: width 239 gives 717 bytes, stored as
    // 720.
    return (width * 3 + alignment - 1) / alignment * alignment;
}

QByteArray readCardFile(int number)
{
    // Names are card followed by a two-digit number, such as card07.
    QFile file(QDir(QStringLiteral(CARD_PICTURE_DIR)).filePath(QStringLiteral("card%1.bmp").arg(number, 2, 10, QLatin1Char('0'))));
    // An unreadable file gives an empty array, which then fails the length comparison rather than
    // stopping the test here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class CardPictureFilesAreUncompressedBottomUpBmps : public QObject
{
    Q_OBJECT

private:
    void cardTable()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fileBytes");

        struct Row
        {
            int width;
            int height;
            int fileBytes;
        };
        // fileBytes is 54 + height × paddedRow(width), so 239 by 240 gives 54 + 240 × 720 =
        // 172854. Widths 159 and 160 both pad to 480, so those files have the same length.
        const Row rows[] = {
            {239, 240, 172854}, {246, 228, 168774}, {272, 280, 228534}, {322, 346, 334982}, {242, 234, 170406},
            {271, 259, 211398}, {297, 274, 244462}, {286, 268, 230534}, {317, 299, 284702}, {361, 384, 416310},
            {272, 285, 232614}, {160, 220, 105654}, {149, 174, 78006},  {160, 220, 105654}, {81, 109, 26650},
            {160, 220, 105654}, {117, 116, 40886},  {160, 220, 105654}, {159, 220, 105654}, {160, 220, 105654},
        };
        int number = 0;
        // Rows are in card order, so each row's position is its card number.
        for (const Row &row : rows) {
            QTest::addRow("card%02d", number) << number << row.width << row.height << row.fileBytes;
            ++number;
        }
    }

private slots:
    void headersCarryTheCardSizeAndNothingElse_data() { cardTable(); }
    void headersCarryTheCardSizeAndNothingElse()
    {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fileBytes);

        const QByteArray bytes = readCardFile(number);
        // Checked before parsing, so trailing data or a cut file fails here.
        QCOMPARE(bytes.size(), fileBytes);
        const std::optional<BmpHeader> header = BmpHeader::parse(bytes);
        QVERIFY(header);

        // Equality with the built header refuses any compression, colour table, resolution or
        // wrong length field.
        QCOMPARE(*header, BmpHeader::uncompressed24Bit(width, height));
    }

    void rowsArePaddedWithZerosAndNothingFollows_data() { cardTable(); }
    void rowsArePaddedWithZerosAndNothingFollows()
    {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, height);

        const QByteArray bytes = readCardFile(number);
        const int rowLength = paddedRow(width);
        QCOMPARE(bytes.size(), BmpHeader::size + height * rowLength);

        const int pixelBytes = width * 3;
        for (int row = 0; row < height; ++row) {
            const int rowStart = BmpHeader::size + row * rowLength;
            // Only the bytes after the width × 3 pixel bytes are padding. row counts in stored
            // order, bottom image row first.
            for (int pad = pixelBytes; pad < rowLength; ++pad) {
                if (bytes.at(rowStart + pad) != '\0')
                    QFAIL(qPrintable(QStringLiteral("padding byte %1 of stored row %2 is not zero").arg(pad).arg(row)));
            }
        }
    }

    void qtReadsThemAtTheirOwnSize_data() { cardTable(); }
    void qtReadsThemAtTheirOwnSize()
    {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, height);

        QImage image;
        // Named as BMP so Qt does not guess the format from the content.
        QVERIFY(image.loadFromData(readCardFile(number), "BMP"));
        QCOMPARE(image.size(), QSize(width, height));
    }
};

QTEST_GUILESS_MAIN(CardPictureFilesAreUncompressedBottomUpBmps)
#include "test_card_picture_files.moc"
