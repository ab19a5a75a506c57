// SPDX-License-Identifier: MIT
#include "support/recording_wave_output.h"

RecordingWaveOutput::RecordingWaveOutput(std::shared_ptr<QStringList> log)
    : m_log(std::move(log))
{
}

OpenOutcome RecordingWaveOutput::open(std::shared_ptr<const WaveSound> sound, QString &)
{
    // Logs frames, not samples: 32 stereo samples give "open 16 frames". Opening never fails.
    m_log->append(QStringLiteral("open %1 frames").arg(sound->samples.size() / static_cast<std::size_t>(sound->channels)));
    return OpenOutcome::Ready;
}

void RecordingWaveOutput::seekToStart()
{
    // A seek to the start is logged as "prev".
    m_log->append(QStringLiteral("prev"));
}

void RecordingWaveOutput::play()
{
    m_log->append(QStringLiteral("play"));
}
