// SPDX-License-Identifier: MIT
#include "picture_difference.h"

#include <QImage>

#include <cstdlib>

double meanChannelDifference(const QImage &a, const QImage &b)
{
    // Both images are converted to RGB32 so each scanline is QRgb whatever the source format, and
    // alpha plays no part. The loops use a's size, so b must be the same size.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    qint64 total = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            total += std::abs(qRed(rowA[x]) - qRed(rowB[x]));
            total += std::abs(qGreen(rowA[x]) - qGreen(rowB[x]));
            total += std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
        }
    }
    // Black against white gives 3 × 255 per pixel, divided by 3, which is 255.
    return static_cast<double>(total) / (3.0 * first.width() * first.height());
}
