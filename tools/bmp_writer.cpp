// SPDX-License-Identifier: MIT
#include "bmp_writer.h"

#include <QImage>
#include <QSaveFile>

#include <cstdint>
#include <limits>

namespace {

// Each pixel takes three bytes, written blue, green, red by the row loop below.
constexpr int bytesPerPixel = 3;
constexpr int rowAlignment = 4;
constexpr std::uint16_t bitsPerPixel = 24;
constexpr std::uint16_t planeCount = 1;
constexpr std::uint32_t uncompressed = 0;

// Writes the value little-endian, low byte first, as the BMP header stores every field: 0x1234
// appends 0x34 then 0x12.
void appendU16(QByteArray &out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xffu));
    out.append(static_cast<char>((value >> 8) & 0xffu));
}

// Writes four bytes, least significant first; shifts of 0, 8, 16 and 24 each take one byte.
void appendU32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xffu));
}

} // namespace

// Rounds the row's byte count up to a multiple of rowAlignment: width 5 gives 15 raw bytes, and
// (15 + 3) / 4 * 4 = 16.
int BmpWriter::paddedRowLength(int width)
{
    const int raw = width * bytesPerPixel;
    return (raw + rowAlignment - 1) / rowAlignment * rowAlignment;
}

QByteArray BmpWriter::encode(const QImage &image)
{
    if (image.isNull())
        return {};

    const int width = image.width();
    const int height = image.height();
    const qint64 rowLength = paddedRowLength(width);
    const qint64 pixelBytes = rowLength * height;
    // The total size has to fit the signed 32-bit size fields of the header; anything larger
    // yields an empty array, which write treats as failure.
    if (pixelDataOffset + pixelBytes > std::numeric_limits<std::int32_t>::max())
        return {};

    // RGB888 keeps the byte order fixed whatever format the caller painted in;
    // any alpha is dropped, as the file has nowhere to keep it.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(pixelDataOffset + pixelBytes));

    // File header: the signature, the total file size, two reserved zero fields, then the offset
    // where the pixels start.
    out.append("BM", 2);
    appendU32(out, static_cast<std::uint32_t>(pixelDataOffset + pixelBytes));
    appendU16(out, 0);
    appendU16(out, 0);
    appendU32(out, pixelDataOffset);

    // The eleven info-header fields written here total 40 bytes, matching infoHeaderSize, so the
    // pixels land at pixelDataOffset.
    appendU32(out, infoHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(width));
    appendU32(out, static_cast<std::uint32_t>(height)); // positive: bottom row first
    appendU16(out, planeCount);
    appendU16(out, bitsPerPixel);
    appendU32(out, uncompressed);
    appendU32(out, static_cast<std::uint32_t>(pixelBytes));
    appendU32(out, 0); // horizontal resolution: not given
    appendU32(out, 0); // vertical resolution: not given
    appendU32(out, 0); // colours used
    appendU32(out, 0); // important colours

    // Zero bytes added to each row to reach rowLength; width 5 gives 16 - 15 = 1.
    const int padding = static_cast<int>(rowLength) - width * bytesPerPixel;
    // Rows go from the image's last scan line up to its first, matching the positive height
    // written above.
    for (int y = height - 1; y >= 0; --y) {
        const uchar *rgbRow = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = rgbRow + x * bytesPerPixel;
            // RGB888 scan lines hold red, green, blue, so each pixel is written reversed because
            // BMP stores blue first.
            out.append(static_cast<char>(pixel[2]));
            out.append(static_cast<char>(pixel[1]));
            out.append(static_cast<char>(pixel[0]));
        }
        out.append(padding, '\0');
    }
    return out;
}

bool BmpWriter::write(const QImage &image, const QString &path)
{
    const QByteArray bytes = encode(image);
    if (bytes.isEmpty())
        return false;

    // A half-written picture must never replace a good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write is abandoned with cancelWriting, which leaves any existing file at path as it
    // was; only commit replaces it.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
