// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/pulse_handles.h"
#include "runtime/sound/sound_cursor.h"
#include "runtime/sound/wave_output.h"

#include <memory>

// The output the game plays through: one playback stream on the system's
// sound server (PulseAudio, or PipeWire's pulse service), kept open for the
// whole game. The stream runs on its own main loop thread; every call from
// the UI thread takes the loop's lock, and the stream's callbacks run with it
// held, so the cursor is only ever touched under that lock.
class PulseWaveOutput final : public WaveOutput
{
public:
    PulseWaveOutput();
    ~PulseWaveOutput() override;
    PulseWaveOutput(const PulseWaveOutput &) = delete;
    PulseWaveOutput &operator=(const PulseWaveOutput &) = delete;

    void setEvents(WaveOutputEvents events) override;
    bool open(std::shared_ptr<const WaveSound> sound, QString &failure) override;
    void seekToStart() override;
    void play() override;

private:
    bool connectContext(QString &failure);
    bool connectStream(QString &failure);
    void close();
    void flush();
    void feed(std::size_t bytes);
    void noteLost(const QString &reason);

    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void streamWantsData(pa_stream *stream, std::size_t bytes, void *self);
    static void streamRanDry(pa_stream *stream, void *self);
    static void waitTimedOut(pa_mainloop_api *api, pa_time_event *event, const struct timeval *when, void *self);

    // Declared first so that it is freed last: its thread must be gone
    // before the context and the stream are let go.
    PulseMainloop m_mainloop;
    PulseContext m_context;
    PulseStream m_stream;

    SoundCursor m_cursor;
    WaveOutputEvents m_events;
    std::size_t m_targetBytes = 0;
    bool m_ready = false;
    bool m_lost = false;
    bool m_timedOut = false;
    bool m_flushed = false;
    bool m_startOfPlay = false;
};

// The output main() gives the game.
std::unique_ptr<WaveOutput> makeSystemWaveOutput();
