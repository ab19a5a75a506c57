// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/pulse_connection.h"

#include <QString>

#include <cstdint>
#include <vector>

// Records what a sink plays, from its monitor source, in this process. The
// server holds up to a minute of it for us, so nothing is lost while this
// process waits, is busy or is stopped: a recording that misses a sample
// shows a fault of what played, never of the recorder.
//
// It also notes, every few milliseconds, which recorded frame the sink was
// playing at which moment, from the stream's own timing reports. A frame's
// time comes from the report nearest to it, so the sink clock's drift
// against the system clock over a long recording does not add up.
class MonitorRecorder
{
public:
    // The sink's format: one channel of 16-bit samples.
    static constexpr int Rate = 44100;

    MonitorRecorder() = default;
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    // Starts recording and waits until the first samples arrive, so that
    // whatever plays from now on is in the recording.
    bool start(const QString &source, QString &failure);
    // Waits until what the sink has played so far is in the recording.
    bool catchUp(QString &failure);
    void stop();

    std::vector<short> samples() const;
    std::size_t sampleCount() const;
    // When the sink played this recorded frame, in microseconds of the
    // system clock (the clock of the timing reports); NaN without reports.
    double heardAtMicroseconds(std::size_t frame) const;

private:
    struct Anchor
    {
        double wallMicroseconds;
        double playingFrame;
    };

    static void readable(pa_stream *stream, std::size_t bytes, void *self);
    static void timingUpdated(pa_stream *stream, int success, void *self);

    std::vector<short> m_samples;
    std::vector<Anchor> m_anchors;
    bool m_timingPending = false;
    PulseStream m_stream;
    // Last, so that its thread is gone before the rest.
    PulseConnection m_connection;
};
