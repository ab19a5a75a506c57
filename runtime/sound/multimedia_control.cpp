// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"

#include <QFile>

#include <sndfile.h>

#include <cstdio>

namespace {

std::shared_ptr<const WaveSound> decode(const QString &fileName, QString &failure)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &info);
    if (!file) {
        failure = QStringLiteral("cannot open %1: %2").arg(fileName, QString::fromUtf8(sf_strerror(nullptr)));
        return nullptr;
    }
    auto sound = std::make_shared<WaveSound>();
    sound->sampleRate = info.samplerate;
    sound->channels = info.channels;
    sound->samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_readf_short(file, sound->samples.data(), info.frames);
    sf_close(file);
    return sound;
}

} // namespace

MultimediaControl::MultimediaControl(std::unique_ptr<WaveOutput> output, QWidget *parent)
    : QWidget(parent)
    , m_output(std::move(output))
{
    setFocusPolicy(Qt::NoFocus);
}

MultimediaControl::~MultimediaControl() = default;

void MultimediaControl::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

void MultimediaControl::setDeviceType(const QString &deviceType)
{
    m_deviceType = deviceType;
}

void MultimediaControl::setCommand(const QString &command)
{
    if (command == QLatin1String("open"))
        open();
    else if (command == QLatin1String("prev") && m_opened)
        m_output->seekToStart();
    else if (command == QLatin1String("play") && m_opened)
        m_output->play();
}

void MultimediaControl::open()
{
    QString failure;
    const auto sound = decode(m_fileName, failure);
    m_opened = sound && m_output->open(sound, failure);
    if (!m_opened)
        recordFailure(failure);
}

void MultimediaControl::recordFailure(const QString &failure)
{
    std::fprintf(stderr, "matching-game: no reward sound: %s\n", qPrintable(failure));
}
