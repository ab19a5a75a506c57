// SPDX-License-Identifier: MIT
#include "runtime/sound/wave_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

bool isWaveContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

bool isFloatingPoint(int format)
{
    const int encoding = format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

// libsndfile quietly plays a cut file up to where it stops, so compare the
// length the RIFF header promises with what is on disk. Writers that stream
// leave the length unknown (0 or all ones); nothing to compare then.
bool isCutShort(const QString &path)
{
    constexpr qint64 RiffHeaderBytes = 8;
    constexpr quint32 UnknownLength = 0xFFFFFFFFu;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(RiffHeaderBytes);
    if (header.size() != RiffHeaderBytes || !header.startsWith("RIFF"))
        return false;
    const quint32 riffLength = qFromLittleEndian<quint32>(header.constData() + 4);
    if (riffLength == 0 || riffLength == UnknownLength)
        return false;
    return RiffHeaderBytes + static_cast<qint64>(riffLength) > file.size();
}

// Floating-point files are read as floats and scaled here: asked for shorts,
// libsndfile would round them unscaled to -1, 0 or 1.
std::vector<short> readFloatingPoint(SNDFILE *file, sf_count_t frames, int channels)
{
    constexpr float FullScale = std::numeric_limits<short>::max();
    std::vector<float> floats(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const sf_count_t read = sf_readf_float(file, floats.data(), frames);
    floats.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(channels));
    std::vector<short> samples(floats.size());
    std::transform(floats.begin(), floats.end(), samples.begin(), [](float value) {
        return static_cast<short>(std::lrint(std::clamp(value, -1.0f, 1.0f) * FullScale));
    });
    return samples;
}

std::vector<short> readInteger(SNDFILE *file, sf_count_t frames, int channels)
{
    std::vector<short> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), frames);
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(channels));
    return samples;
}

} // namespace

std::shared_ptr<const WaveSound> readWaveFile(const QString &path, QString &failure)
{
    if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("there is no file %1").arg(path);
        return nullptr;
    }
    SF_INFO info{};
    const SndFile file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file) {
        failure = QStringLiteral("cannot read %1: %2").arg(path, QString::fromUtf8(sf_strerror(nullptr)).trimmed());
        return nullptr;
    }
    if (!isWaveContainer(info.format)) {
        failure = QStringLiteral("%1 is not a wave file").arg(path);
        return nullptr;
    }
    if (isCutShort(path)) {
        failure = QStringLiteral("%1 is cut short: the file ends before the sound does").arg(path);
        return nullptr;
    }
    if (info.frames <= 0 || info.channels <= 0) {
        failure = QStringLiteral("%1 holds no sound").arg(path);
        return nullptr;
    }

    auto sound = std::make_shared<WaveSound>();
    sound->sampleRate = info.samplerate;
    sound->channels = info.channels;
    sound->samples = isFloatingPoint(info.format) ? readFloatingPoint(file.get(), info.frames, info.channels)
                                                  : readInteger(file.get(), info.frames, info.channels);
    const auto expected = static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels);
    if (sound->samples.size() != expected) {
        failure = QStringLiteral("%1 is cut short: %2 of %3 frames could be read")
                      .arg(path)
                      .arg(sound->samples.size() / static_cast<std::size_t>(info.channels))
                      .arg(info.frames);
        return nullptr;
    }
    return sound;
}
