// SPDX-License-Identifier: MIT
#include "runtime/sound/sound_cursor.h"

#include <algorithm>

SoundCursor::SoundCursor(std::shared_ptr<const WaveSound> sound)
    : m_sound(std::move(sound))
{
}

void SoundCursor::rewind()
{
    m_position = 0;
    m_playing = false;
}

void SoundCursor::start()
{
    m_playing = m_sound != nullptr;
}

std::span<const short> SoundCursor::take(std::size_t maxFrames)
{
    if (!m_playing)
        return {};
    // Never more than what remains: with 100 frames at position 90 and maxFrames 32, 10 frames are
    // taken; at the end the span is empty.
    const std::size_t frames = std::min(maxFrames, frameCount() - m_position);
    const auto channels = static_cast<std::size_t>(m_sound->channels);
    const std::span<const short> next(m_sound->samples.data() + m_position * channels, frames * channels);
    m_position += frames;
    return next;
}

bool SoundCursor::handedOverAll() const
{
    // Holds as soon as the last frame is taken, before finish() is called; a play started at the
    // end holds it at once.
    return m_playing && m_position == frameCount();
}

void SoundCursor::finish()
{
    m_playing = false;
}

std::size_t SoundCursor::frameCount() const
{
    // No sound, or a channel count of zero or less, gives zero frames and avoids the division.
    if (!m_sound || m_sound->channels <= 0)
        return 0;
    return m_sound->samples.size() / static_cast<std::size_t>(m_sound->channels);
}

std::size_t SoundCursor::bytesPerFrame() const
{
    return m_sound ? sizeof(short) * static_cast<std::size_t>(m_sound->channels) : 0;
}
