// SPDX-License-Identifier: MIT
#include "bmp_header.h"

#include <QtEndian>

namespace {

// Reads a little-endian T at offset with no bounds check. parse calls it only after making sure
// all 54 bytes are there, and the last field, at 50, ends exactly at byte 54.
template<typename T>
T at(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

std::optional<BmpHeader> BmpHeader::parse(const QByteArray &bytes)
{
    if (bytes.size() < size)
        return std::nullopt;

    BmpHeader header;
    // Kept as the raw two bytes, so whatever signature the file has is reported rather than
    // rejected here.
    header.magic = bytes.left(2);
    header.fileSize = at<std::uint32_t>(bytes, 2);
    header.reserved1 = at<std::uint16_t>(bytes, 6);
    header.reserved2 = at<std::uint16_t>(bytes, 8);
    header.pixelOffset = at<std::uint32_t>(bytes, 10);
    header.infoSize = at<std::uint32_t>(bytes, 14);
    header.width = at<std::int32_t>(bytes, 18);
    header.height = at<std::int32_t>(bytes, 22);
    header.planes = at<std::uint16_t>(bytes, 26);
    header.bitsPerPixel = at<std::uint16_t>(bytes, 28);
    header.compression = at<std::uint32_t>(bytes, 30);
    header.imageSize = at<std::uint32_t>(bytes, 34);
    header.xPixelsPerMetre = at<std::int32_t>(bytes, 38);
    header.yPixelsPerMetre = at<std::int32_t>(bytes, 42);
    header.coloursUsed = at<std::uint32_t>(bytes, 46);
    header.importantColours = at<std::uint32_t>(bytes, 50);
    return header;
}

BmpHeader BmpHeader::uncompressed24Bit(int width, int height)
{
    // Rows are padded to four bytes: width 5 gives 15 pixel bytes, and (15 + 3) / 4 * 4 = 16.
    const auto paddedRow = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
    const std::uint32_t pixelBytes = paddedRow * static_cast<std::uint32_t>(height);
    BmpHeader header;
    header.magic = QByteArrayLiteral("BM");
    header.fileSize = size + pixelBytes;
    // Pixels start right after the 54 header bytes because there is no colour table. infoSize 40
    // is the info header's own length, and every field not set here stays 0.
    header.pixelOffset = size;
    header.infoSize = 40;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitsPerPixel = 24;
    header.imageSize = pixelBytes;
    return header;
}

// QTest takes the returned string and frees it with delete[], so a qstrdup copy is returned rather
// than a pointer into the temporary QByteArray.
char *toString(const BmpHeader &h)
{
    return qstrdup(QStringLiteral("magic %1 file %2 reserved %3/%4 offset %5 info %6 %7x%8 planes %9 bits %10 "
                                  "compression %11 image %12 resolution %13/%14 colours %15/%16")
                       .arg(QString::fromLatin1(h.magic))
                       .arg(h.fileSize)
                       .arg(h.reserved1)
                       .arg(h.reserved2)
                       .arg(h.pixelOffset)
                       .arg(h.infoSize)
                       .arg(h.width)
                       .arg(h.height)
                       .arg(h.planes)
                       .arg(h.bitsPerPixel)
                       .arg(h.compression)
                       .arg(h.imageSize)
                       .arg(h.xPixelsPerMetre)
                       .arg(h.yPixelsPerMetre)
                       .arg(h.coloursUsed)
                       .arg(h.importantColours)
                       .toUtf8()
                       .constData());
}
