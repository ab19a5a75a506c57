// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The 14-byte file header and 40-byte info header of a BMP file, read
// straight from the bytes so the tests do not lean on any image library.
struct BmpHeader
{
    static constexpr int size = 54;

    QByteArray magic;
    std::uint32_t fileSize = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t importantColours = 0;

    // Empty when the bytes are too short to hold both headers.
    static std::optional<BmpHeader> parse(const QByteArray &bytes);

    // The only header our pictures may have: the size, one plane, 24 bits,
    // no compression, no colour table, no resolution, and lengths that add up.
    static BmpHeader uncompressed24Bit(int width, int height);

    bool operator==(const BmpHeader &) const = default;
};

// Lets QCOMPARE show which field differs.
char *toString(const BmpHeader &header);
