// SPDX-License-Identifier: MIT
#include "runtime/picture.h"

#include "runtime/runtime_error.h"

#include <algorithm>
#include <atomic>

namespace {
// Handles are issued once per object for the life of the program; 0 is never
// issued, so an absent picture cannot match a real one.
std::atomic<std::uint32_t> lastHandle{0};
std::atomic<int> livePictures{0};
} // namespace

Picture::Picture(QImage image)
    : m_image(std::move(image))
    , m_handle(++lastHandle)
{
    ++livePictures;
}

Picture::~Picture()
{
    --livePictures;
}

std::shared_ptr<Picture> Picture::fromFile(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        throw RuntimeError(QStringLiteral("cannot read the picture %1").arg(path));
    return std::make_shared<Picture>(std::move(image));
}

QPixmap Picture::scaledTo(QSize deviceSize) const
{
    const auto cached = std::find_if(m_scaledCopies.cbegin(), m_scaledCopies.cend(),
                                     [deviceSize](const ScaledCopy &copy) { return copy.size == deviceSize; });
    if (cached != m_scaledCopies.cend())
        return cached->pixmap;
    QPixmap pixmap = QPixmap::fromImage(
        m_image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_scaledCopies.push_back({deviceSize, pixmap});
    return pixmap;
}

int Picture::liveCount()
{
    return livePictures;
}
