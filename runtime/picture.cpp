// SPDX-License-Identifier: MIT
#include "runtime/picture.h"

#include "runtime/bmp_reader.h"
#include "runtime/runtime_error.h"

#include <QFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(QStringLiteral("cannot read the picture %1: %2").arg(path, file.errorString()));
    QString failure;
    QImage image = readBmp24(file.readAll(), failure);
    if (image.isNull())
        throw RuntimeError(QStringLiteral("cannot read the picture %1: %2").arg(path, failure));
    return std::make_shared<Picture>(std::move(image));
}

int Picture::liveCount()
{
    return livePictures;
}
