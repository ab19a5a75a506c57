// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

// A picture object. Controls share one object by reference; the game tells
// pictures apart by handle, never by pixels, so two objects made from the same
// image are still two different pictures.
class Picture
{
public:
    explicit Picture(QImage image);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // Reads an uncompressed 24-bit BMP; raises a run-time error for anything else.
    static std::shared_ptr<Picture> fromFile(const QString &path);

    std::uint32_t handle() const { return m_handle; }
    const QImage &image() const { return m_image; }

    static int liveCount();

private:
    QImage m_image;
    std::uint32_t m_handle;
};

using PictureRef = std::shared_ptr<Picture>;
