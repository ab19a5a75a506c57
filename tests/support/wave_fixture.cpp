// SPDX-License-Identifier: MIT
#include "support/wave_fixture.h"

#include <QFile>

#include <sndfile.h>

#include <memory>
#include <vector>

namespace {

// The deleter lets sf_close run on every return path; a null handle never reaches it.
struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};

} // namespace

WaveSound WaveFixture::distinctSamples(int frames, int sampleRate)
{
    constexpr int Channels = 2;
    // Left samples take even offsets and right samples odd ones: frame 1 gives -29998 and -29997.
    // Up to 31384 frames stay within short.
    constexpr int FirstValue = -30000; // leaves room for 2 * frames distinct values
    WaveSound sound;
    sound.sampleRate = sampleRate;
    sound.channels = Channels;
    for (int frame = 0; frame < frames; ++frame) {
        sound.samples.push_back(static_cast<short>(FirstValue + 2 * frame));
        sound.samples.push_back(static_cast<short>(FirstValue + 2 * frame + 1));
    }
    return sound;
}

QString WaveFixture::path(const QString &name) const
{
    return m_folder.filePath(name);
}

QString WaveFixture::writeSound(const QString &name, const WaveSound &sound, int format)
{
    // When writing, libsndfile takes the sample rate, channels and format from this struct.
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format;
    const QString file = path(name);
    const std::unique_ptr<SNDFILE, SndFileCloser> out(sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info));
    // sf_open gives null for an unwritable path or a container and encoding that do not go
    // together.
    if (!out)
        return {};
    const auto frames = static_cast<sf_count_t>(sound.samples.size()) / sound.channels;
    // The submask keeps only the encoding bits of format.
    const int encoding = format & SF_FORMAT_SUBMASK;
    if (encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE) {
        // Given shorts, libsndfile would store them unscaled, far beyond full scale.
        constexpr float ShortScale = 32768.0f;
        // Each short is divided by 32768, so -32768 becomes -1.0 and a full-scale sound stays
        // within [-1, 1).
        std::vector<float> floats(sound.samples.begin(), sound.samples.end());
        for (float &value : floats)
            value /= ShortScale;
        // A short write returns an empty string, the same as a failure to open.
        return sf_writef_float(out.get(), floats.data(), frames) == frames ? file : QString();
    }
    return sf_writef_short(out.get(), sound.samples.data(), frames) == frames ? file : QString();
}

QString WaveFixture::writeText(const QString &name, const QByteArray &text)
{
    QFile file(path(name));
    // Either a failure to open or a partial write returns an empty string.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return file.fileName();
}

QString WaveFixture::writeCutCopy(const QString &name, const QString &original, qint64 bytes)
{
    QFile in(original);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // read stops at the end of the file, so a cut longer than the file copies all of it.
    return writeText(name, in.read(bytes));
}
