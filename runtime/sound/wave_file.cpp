// SPDX-License-Identifier: MIT
#include "runtime/sound/wave_file.h"

#include "runtime/sound/riff_header.h"

#include <QFile>
#include <QFileInfo>

#include <pulse/sample.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <new>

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

// Bytes a frame takes where every frame takes the same; 0 for encodings that
// pack frames into blocks.
qint64 bytesPerFrame(const SF_INFO &info)
{
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return info.channels;
    case SF_FORMAT_PCM_16:
        return 2 * info.channels;
    case SF_FORMAT_PCM_24:
        return 3 * info.channels;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4 * info.channels;
    case SF_FORMAT_DOUBLE:
        return 8 * info.channels;
    default:
        return 0;
    }
}

// The longer of what libsndfile found and what the header claims: a header
// that claims hours is refused as such, even where the file holds less.
sf_count_t claimedFrames(const SF_INFO &info, const HeaderClaim &claim)
{
    const qint64 frameBytes = bytesPerFrame(info);
    const sf_count_t headerFrames = frameBytes > 0 ? claim.soundBytes / frameBytes : 0;
    return std::max(info.frames, headerFrames);
}

bool isPlayable(const SF_INFO &info)
{
    return info.channels <= static_cast<int>(PA_CHANNELS_MAX) && info.samplerate > 0 && info.samplerate <= static_cast<int>(PA_RATE_MAX);
}

// A reward is a chime, not a soundtrack. A file longer than this is a
// mistake or a lie, and holding it decoded would cost the game hundreds of
// megabytes before its window shows: at the most the server can play
// (PA_CHANNELS_MAX channels at PA_RATE_MAX), one minute is about 1.4 GiB.
constexpr qint64 LongestRewardSeconds = 60;

bool isTooLong(sf_count_t frames, int sampleRate)
{
    return frames > LongestRewardSeconds * sampleRate;
}

// Durations are rounded up, so that a sound over the limit never reads as the
// limit itself.
qint64 secondsRoundedUp(sf_count_t frames, int sampleRate)
{
    return frames / sampleRate + (frames % sampleRate != 0 ? 1 : 0);
}

QString duration(qint64 seconds)
{
    constexpr qint64 Minute = 60;
    constexpr qint64 Hour = 60 * Minute;
    if (seconds >= Hour) {
        const qint64 minutes = seconds / Minute + (seconds % Minute != 0 ? 1 : 0);
        return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    }
    if (seconds < Minute)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds % Minute == 0)
        return QStringLiteral("%1 min").arg(seconds / Minute);
    return QStringLiteral("%1 min %2 s").arg(seconds / Minute).arg(seconds % Minute);
}

std::size_t sampleCount(sf_count_t frames, int channels)
{
    return static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)) * static_cast<std::size_t>(channels);
}

sf_count_t appendInteger(SNDFILE *file, sf_count_t frames, int channels, std::vector<short> &samples)
{
    const std::size_t start = samples.size();
    samples.resize(start + sampleCount(frames, channels));
    const sf_count_t read = sf_readf_short(file, samples.data() + start, frames);
    samples.resize(start + sampleCount(read, channels));
    return read;
}

// Floating-point files are read as floats and scaled here: asked for shorts,
// libsndfile would round them unscaled to -1, 0 or 1.
sf_count_t appendFloatingPoint(SNDFILE *file, sf_count_t frames, int channels, std::vector<short> &samples)
{
    constexpr float FullScale = std::numeric_limits<short>::max();
    std::vector<float> floats(sampleCount(frames, channels));
    const sf_count_t read = sf_readf_float(file, floats.data(), frames);
    floats.resize(sampleCount(read, channels));
    std::transform(floats.begin(), floats.end(), std::back_inserter(samples),
                   [](float value) { return static_cast<short>(std::lrint(std::clamp(value, -1.0f, 1.0f) * FullScale)); });
    return read;
}

// libsndfile reads this many frames at a time, so the sound in memory grows
// with what the file really holds, not with what its header promises.
constexpr sf_count_t ChunkFrames = 64 * 1024;

// Stops at the length that passed the checks even if the decoder would give
// more: what follows may be anything a writer left after the sound, and
// reading on would let a file past the bound a little at a time.
std::vector<short> decode(SNDFILE *file, const SF_INFO &info)
{
    const auto append = isFloatingPoint(info.format) ? appendFloatingPoint : appendInteger;
    std::vector<short> samples;
    sf_count_t decoded = 0;
    while (decoded < info.frames) {
        const sf_count_t read = append(file, std::min(ChunkFrames, info.frames - decoded), info.channels, samples);
        if (read <= 0)
            break;
        decoded += read;
    }
    return samples;
}

// Everything that can be told from the headers, so that nothing is decoded
// from a file that will be refused anyway. Empty when the file may be read.
QString refusalBeforeDecoding(const QString &path, const SF_INFO &info)
{
    if (!isWaveContainer(info.format))
        return QStringLiteral("%1 is not a wave file").arg(path);
    if (!isPlayable(info)) {
        return QStringLiteral("%1 has %2 channels at %3 Hz: the sound server plays at most %4 channels, at most %5 Hz")
            .arg(path)
            .arg(info.channels)
            .arg(info.samplerate)
            .arg(PA_CHANNELS_MAX)
            .arg(PA_RATE_MAX);
    }
    const HeaderClaim claim = readHeaderClaim(path);
    const sf_count_t frames = claimedFrames(info, claim);
    if (isTooLong(frames, info.samplerate)) {
        return QStringLiteral("%1 is too long for a reward sound: %2, the limit is %3")
            .arg(path, duration(secondsRoundedUp(frames, info.samplerate)), duration(LongestRewardSeconds));
    }
    if (endsBeforeClaim(claim, QFileInfo(path).size()))
        return QStringLiteral("%1 is cut short: the file ends before the sound does").arg(path);
    if (info.frames <= 0 || info.channels <= 0)
        return QStringLiteral("%1 holds no sound").arg(path);
    return {};
}

std::shared_ptr<const WaveSound> readChecked(const QString &path, QString &failure)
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
    failure = refusalBeforeDecoding(path, info);
    if (!failure.isEmpty())
        return nullptr;

    auto sound = std::make_shared<WaveSound>();
    sound->sampleRate = info.samplerate;
    sound->channels = info.channels;
    sound->samples = decode(file.get(), info);
    if (sound->samples.size() != sampleCount(info.frames, info.channels)) {
        failure = QStringLiteral("%1 is cut short: %2 of %3 frames could be read")
                      .arg(path)
                      .arg(sound->samples.size() / static_cast<std::size_t>(info.channels))
                      .arg(info.frames);
        return nullptr;
    }
    return sound;
}

} // namespace

std::shared_ptr<const WaveSound> readWaveFile(const QString &path, QString &failure)
{
    // The game goes on without its chime; it must not end over one.
    try {
        return readChecked(path, failure);
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("cannot read %1: there is not enough memory for its sound").arg(path);
    } catch (const std::exception &error) {
        failure = QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(error.what()));
    }
    return nullptr;
}
