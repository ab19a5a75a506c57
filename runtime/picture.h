// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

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

    // Raises a run-time error when the file cannot be read as a picture.
    static std::shared_ptr<Picture> fromFile(const QString &path);

    std::uint32_t handle() const { return m_handle; }
    const QImage &image() const { return m_image; }

    // The image scaled to fill exactly deviceSize pixels. Pictures move between
    // controls of a handful of sizes every turn, so each size is scaled once.
    QPixmap scaledTo(QSize deviceSize) const;

    static int liveCount();

private:
    struct ScaledCopy
    {
        QSize size;
        QPixmap pixmap;
    };

    QImage m_image;
    std::uint32_t m_handle;
    mutable std::vector<ScaledCopy> m_scaledCopies;
};

using PictureRef = std::shared_ptr<Picture>;
