// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writes 24-bit uncompressed bottom-up BMP files byte for byte as the game
// expects them. QImage::save would do for the pixels, but it puts 3780 into the
// resolution fields, and we want those left at zero.
class BmpWriter
{
public:
    static constexpr int fileHeaderSize = 14;
    static constexpr int infoHeaderSize = 40;
    static constexpr int pixelDataOffset = fileHeaderSize + infoHeaderSize;

    // Each row holds three bytes a pixel, padded with zeros to whole 32-bit words.
    static int paddedRowLength(int width);

    // The whole file; empty for a null image or one too large for the format.
    static QByteArray encode(const QImage &image);

    static bool write(const QImage &image, const QString &path);
};
