// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QObject>

#include <memory>

class StreamPlayer;

// The output the game plays through: one playback stream on the system's
// sound server (PulseAudio, or PipeWire's pulse service), tagged as an event
// sound of this application. It stays corked while the game is silent, so
// the server does no work for it and the device may sleep. A play uncorks
// it and hands the server the whole sound at once: once asked for, nothing
// heard depends on this process keeping up.
//
// A server that goes away is told once; the next play connects again
// without waiting for it, and is heard as soon as the stream is back, if
// that is soon.
class PulseWaveOutput final : public WaveOutput
{
public:
    PulseWaveOutput();
    ~PulseWaveOutput() override;
    PulseWaveOutput(const PulseWaveOutput &) = delete;
    PulseWaveOutput &operator=(const PulseWaveOutput &) = delete;

    void setEvents(WaveOutputEvents events) override;
    OpenOutcome open(std::shared_ptr<const WaveSound> sound, QString &failure) override;
    void seekToStart() override;
    void play() override;

private:
    // The libpulse side, kept out of this header.
    std::unique_ptr<StreamPlayer> m_player;
    // A "prev" waits for the UI thread to be free: a "play" that follows at
    // once (a correct click gives both) makes it a restart instead.
    bool m_stopPending = false;
    QObject m_pendingStopContext;
};

// The output main() gives the game.
std::unique_ptr<WaveOutput> makeSystemWaveOutput();
