// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A decoded sound: interleaved 16-bit frames.
struct WaveSound
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<short> samples;
};

// What an output tells its owner after the fact. Either may be called on the
// output's own thread, so the owner must hand it on to its thread itself.
struct WaveOutputEvents
{
    // A play went on to the sound's end without being restarted.
    std::function<void()> reachedEnd;
    // The device went away. Told once for each loss; the output may find a
    // device again at a later play.
    std::function<void(const QString &reason)> lost;
};

// How opening an output went.
enum class OpenOutcome {
    // Plays from now on.
    Ready,
    // No device now (no sound server, say); each later play may look again.
    Unavailable,
    // This sound can never be played here.
    Refused,
};

// Where the multimedia control sends a sound to be heard. The system's sound
// server in the game; a recorder in the tests.
class WaveOutput
{
public:
    virtual ~WaveOutput() = default;
    // Given before open(); an output that never reports may ignore it.
    virtual void setEvents(WaveOutputEvents events) { static_cast<void>(events); }
    // Makes a device ready for this sound; the reason in failure unless Ready.
    virtual OpenOutcome open(std::shared_ptr<const WaveSound> sound, QString &failure) = 0;
    // Puts the play position at the sound's start, also while it plays.
    virtual void seekToStart() = 0;
    // Plays from the position to the end; returns at once.
    virtual void play() = 0;
};
