// SPDX-License-Identifier: MIT
#include "runtime/bmp_reader.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype InfoHeaderSize = 40;
constexpr int BitsPerPixel = 24;
constexpr qint32 LargestSide = 16384;

template<typename T>
T field(const QByteArray &bytes, qsizetype offset)
{
    // Callers must have checked that the bytes reach offset plus the field's size; the 54-byte
    // header check covers every field read here, the last ending at byte 34.
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

QImage readBmp24(const QByteArray &bytes, QString &failure)
{
    // At least both headers must be present before any field is read.
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || !bytes.startsWith("BM")) {
        failure = QStringLiteral("not a BMP file");
        return {};
    }
    const auto pixelOffset = field<quint32>(bytes, 10);
    const auto infoSize = field<quint32>(bytes, 14);
    const auto width = field<qint32>(bytes, 18);
    const auto height = field<qint32>(bytes, 22);
    const auto bits = field<quint16>(bytes, 28);
    const auto compression = field<quint32>(bytes, 30);
    if (infoSize < InfoHeaderSize || bits != BitsPerPixel || compression != 0) {
        failure = QStringLiteral("not an uncompressed 24-bit BMP");
        return {};
    }
    // A negative height would mean rows stored top first; ours never are.
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide) {
        failure = QStringLiteral("a BMP of %1 x %2 pixels").arg(width).arg(height);
        return {};
    }
    // The size check can use 64-bit sums without overflow because each side is capped at 16384
    // pixels.
    const qsizetype rowBytes = qsizetype{width} * 3;
    // Each stored row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as
    // 16.
    const qsizetype paddedRow = (rowBytes + 3) / 4 * 4;
    const qint64 pixelsStart = pixelOffset;
    // The pixels must start after both headers and every padded row must lie inside the bytes.
    if (pixelsStart < FileHeaderSize + qint64{infoSize} || pixelsStart + paddedRow * height > bytes.size()) {
        failure = QStringLiteral("a BMP shorter than its pixels");
        return {};
    }

    // BMP stores blue, green, red: exactly QImage's BGR888, so each row is copied as it stands.
    QImage image(width, height, QImage::Format_BGR888);
    // Rows are stored bottom first, so stored row 0 fills the image's last scan line.
    const char *bottomRow = bytes.constData() + pixelOffset;
    for (int stored = 0; stored < height; ++stored)
        std::memcpy(image.scanLine(height - 1 - stored), bottomRow + stored * paddedRow, static_cast<std::size_t>(rowBytes));
    return image;
}
