// SPDX-License-Identifier: MIT
#include "support/delivering_wave_output.h"

#include <algorithm>

// Plays a sound into memory on demand. open() either fails with the configured reason and outcome,
// or takes a cursor over the sound. seekToStart() rewinds that cursor and play() starts it. Each
// deliver() then pulls the next frames into a silent buffer and fires reachedEnd once the cursor
// has handed over everything, and counters note how often each step ran.
DeliveringWaveOutput::DeliveringWaveOutput(QString openFailure, OpenOutcome openOutcome)
    : m_openFailure(std::move(openFailure))
    , m_openOutcome(openOutcome)
{
}

void DeliveringWaveOutput::setEvents(WaveOutputEvents events)
{
    m_events = std::move(events);
}

OpenOutcome DeliveringWaveOutput::open(std::shared_ptr<const WaveSound> sound, QString &failure)
{
    ++m_opens;
    if (!m_openFailure.isEmpty()) {
        failure = m_openFailure;
        return m_openOutcome;
    }
    m_sound = sound;
    m_cursor = SoundCursor(std::move(sound));
    return OpenOutcome::Ready;
}

void DeliveringWaveOutput::seekToStart()
{
    ++m_seeks;
    m_cursor.rewind();
}

void DeliveringWaveOutput::play()
{
    ++m_plays;
    m_cursor.start();
}

std::vector<short> DeliveringWaveOutput::deliver(std::size_t frames)
{
    // With no sound opened, frames count as mono. What the cursor takes fills the front of the
    // buffer and the rest stays silence.
    const std::size_t channels = m_sound ? static_cast<std::size_t>(m_sound->channels) : 1;
    std::vector<short> heard(frames * channels, 0);
    const std::span<const short> taken = m_cursor.take(frames);
    std::copy(taken.begin(), taken.end(), heard.begin());
    if (m_cursor.handedOverAll()) {
        m_cursor.finish();
        if (m_events.reachedEnd)
            m_events.reachedEnd();
    }
    return heard;
}

void DeliveringWaveOutput::loseDevice(const QString &reason)
{
    if (m_events.lost)
        m_events.lost(reason);
}
