// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <cstddef>
#include <memory>
#include <span>

// Where a play stands in a sound and what comes next. Both the sound server
// output and the tests' recorder hand frames over through this, so the rules
// for restarting and finishing are the same wherever the sound goes.
class SoundCursor
{
public:
    SoundCursor() = default;
    explicit SoundCursor(std::shared_ptr<const WaveSound> sound);

    // Stops a play and puts the position at the first frame: whatever was
    // handed over before is stale and must not be heard.
    void rewind();
    // Plays on from the position. A play at the end has nothing to hand over.
    void start();
    // The next frames to be heard, at most maxFrames; none unless playing.
    std::span<const short> take(std::size_t maxFrames);
    // Everything up to the end has been handed over; the play ends once the
    // output has let it be heard.
    bool handedOverAll() const;
    // The output heard the last frame: the play is over.
    void finish();

    const WaveSound *sound() const { return m_sound.get(); }
    bool playing() const { return m_playing; }
    std::size_t frameCount() const;
    std::size_t bytesPerFrame() const;

private:
    std::shared_ptr<const WaveSound> m_sound;
    std::size_t m_position = 0; // in frames
    bool m_playing = false;
};
