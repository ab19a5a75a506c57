// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads an uncompressed 24-bit BMP, the only kind of picture the game has,
// into an image that keeps its 24 bits per pixel. A null image, with the
// reason, for anything else or for bytes that do not add up.
QImage readBmp24(const QByteArray &bytes, QString &failure);
