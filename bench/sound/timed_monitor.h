// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/pulse_handles.h"

#include <QString>

#include <cstdint>
#include <vector>

// Records a monitor source in this process and notes, every few
// milliseconds, which recorded frame the sink was playing at which moment,
// from the record stream's own timing reports. A frame's time comes from
// the report nearest to it, so the sink clock's drift against the system
// clock over a long recording does not add up.
class TimedMonitor
{
public:
    static constexpr int Rate = 44100;

    TimedMonitor() = default;
    ~TimedMonitor();
    TimedMonitor(const TimedMonitor &) = delete;
    TimedMonitor &operator=(const TimedMonitor &) = delete;

    bool start(const QString &source, QString &failure);
    void stop();

    std::vector<short> samples() const;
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
    static void stateChanged(void *self);

    PulseMainloop m_mainloop;
    PulseContext m_context;
    PulseStream m_stream;
    std::vector<short> m_samples;
    std::vector<Anchor> m_anchors;
    bool m_timingPending = false;
};
