// SPDX-License-Identifier: MIT
#include "timed_monitor.h"

#include <pulse/error.h>
#include <pulse/timeval.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 5 ms of audio per fragment. Each fragment that arrives runs readable(), and readable() asks for
// a timing report, so a new anchor is taken about every 5 ms.
constexpr pa_usec_t FragmentLength = 5 * PA_USEC_PER_MSEC;

} // namespace

TimedMonitor::~TimedMonitor()
{
    // Clears the callbacks that hold this pointer and tears down the stream, context and mainloop
    // before the members are destroyed.
    stop();
}

bool TimedMonitor::start(const QString &source, QString &failure)
{
    m_mainloop.reset(pa_threaded_mainloop_new());
    m_context.reset(pa_context_new(pa_threaded_mainloop_get_api(m_mainloop.get()), "sound bench monitor"));
    // Both state callbacks only signal the mainloop, which wakes the waits further down in
    // start().
    pa_context_set_state_callback(m_context.get(), [](pa_context *, void *self) { stateChanged(self); }, this);
    // Because of the short-circuit, the mainloop thread is started only after the connect request
    // succeeds. On any failure the handles stay set, and stop() releases them later.
    if (pa_context_connect(m_context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(m_mainloop.get()) < 0) {
        failure = QString::fromUtf8(pa_strerror(pa_context_errno(m_context.get())));
        return false;
    }
    // The lock is held for the rest of start(). pa_threaded_mainloop_wait releases it while it
    // sleeps, so the mainloop thread can advance the connection.
    const PulseMainloopLock lock(m_mainloop.get());
    while (pa_context_get_state(m_context.get()) != PA_CONTEXT_READY) {
        // A failed or terminated context ends the wait with libpulse's error text instead of
        // waiting forever.
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context.get()))) {
            failure = QString::fromUtf8(pa_strerror(pa_context_errno(m_context.get())));
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop.get());
    }
    // Mono, native-endian 16-bit, so one short is one frame and a byte index divided by
    // sizeof(short) is a frame index.
    const pa_sample_spec format{PA_SAMPLE_S16NE, Rate, 1};
    m_stream.reset(pa_stream_new(m_context.get(), "sound bench monitor", &format, nullptr));
    // Both callbacks are set before the connect, so no state change or early fragment is missed.
    pa_stream_set_state_callback(m_stream.get(), [](pa_stream *, void *self) { stateChanged(self); }, this);
    pa_stream_set_read_callback(m_stream.get(), readable, this);
    pa_buffer_attr buffer{};
    // -1 leaves the maximum buffer length to the server.
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(FragmentLength, &format));
    const QByteArray device = source.toUtf8();
    // PA_STREAM_ADJUST_LATENCY makes the server size its latency from fragsize, which keeps
    // fragments, and so anchors, small and frequent.
    if (pa_stream_connect_record(m_stream.get(), device.constData(), &buffer, PA_STREAM_ADJUST_LATENCY) < 0) {
        failure = QString::fromUtf8(pa_strerror(pa_context_errno(m_context.get())));
        return false;
    }
    // Same wait as for the context, now for the record stream.
    while (pa_stream_get_state(m_stream.get()) != PA_STREAM_READY) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream.get()))) {
            failure = QString::fromUtf8(pa_strerror(pa_context_errno(m_context.get())));
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop.get());
    }
    return true;
}

void TimedMonitor::stop()
{
    // Returns at once if start() was never called or stop() already ran, so calling it twice does
    // nothing.
    if (!m_mainloop)
        return;
    {
        // The callbacks are cleared under the lock, so the mainloop thread cannot call into this
        // object once the lock is released.
        const PulseMainloopLock lock(m_mainloop.get());
        if (m_stream) {
            pa_stream_set_read_callback(m_stream.get(), nullptr, nullptr);
            pa_stream_set_state_callback(m_stream.get(), nullptr, nullptr);
        }
        pa_context_set_state_callback(m_context.get(), nullptr, nullptr);
        pa_context_disconnect(m_context.get());
    }
    // Stopping the thread must happen outside the lock, because pa_threaded_mainloop_stop joins
    // the thread.
    pa_threaded_mainloop_stop(m_mainloop.get());
    // The stream goes before its context, and the mainloop last, since both use its API.
    m_stream.reset();
    m_context.reset();
    m_mainloop.reset();
}

std::vector<short> TimedMonitor::samples() const
{
    // With no mainloop there is no thread appending samples, so the vector can be copied without a
    // lock.
    if (!m_mainloop)
        return m_samples;
    // readable() appends on the mainloop thread, so the copy is taken under the lock.
    const PulseMainloopLock lock(m_mainloop.get());
    return m_samples;
}

double TimedMonitor::heardAtMicroseconds(std::size_t frame) const
{
    // Linear search for the anchor whose playing frame is nearest. On a tie the first one wins.
    const auto nearest = std::min_element(m_anchors.begin(), m_anchors.end(), [frame](const Anchor &a, const Anchor &b) {
        return std::abs(a.playingFrame - static_cast<double>(frame)) < std::abs(b.playingFrame - static_cast<double>(frame));
    });
    if (nearest == m_anchors.end())
        return std::numeric_limits<double>::quiet_NaN();
    // Steps from that anchor at the nominal rate. For example, an anchor of frame 44100 at
    // 2,000,000 µs puts frame 44541 at 2,000,000 + 441 × 1e6 / 44100 = 2,010,000 µs.
    return nearest->wallMicroseconds + (static_cast<double>(frame) - nearest->playingFrame) * 1e6 / Rate;
}

void TimedMonitor::readable(pa_stream *stream, std::size_t, void *self)
{
    auto *monitor = static_cast<TimedMonitor *>(self);
    const void *data = nullptr;
    std::size_t bytes = 0;
    // Drains every fragment ready now. The loop stops when nothing is readable, when the peek
    // fails, or when the buffer is empty.
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        const std::size_t count = bytes / sizeof(short);
        if (data) {
            const auto *first = static_cast<const short *>(data);
            monitor->m_samples.insert(monitor->m_samples.end(), first, first + count);
        } else {
            // A hole is filled with zeros, so indices into m_samples keep counting frames in step
            // with the server's write index.
            monitor->m_samples.insert(monitor->m_samples.end(), count, 0); // a hole: silence
        }
        // Each peeked fragment must be dropped before the next peek can return new data.
        pa_stream_drop(stream);
    }
    // Only one timing request is in flight at a time. timingUpdated() clears the flag.
    if (!monitor->m_timingPending) {
        PulseOperation update(pa_stream_update_timing_info(stream, timingUpdated, self));
        // If the request could not be made, the flag stays clear and the next fragment tries
        // again.
        monitor->m_timingPending = update != nullptr;
    }
}

// libpulse's own reckoning for a record stream on a monitor: the frame at
// the server's write index, plus what the source still holds, less what the
// sink has mixed ahead, is the one being played at the report's timestamp.
void TimedMonitor::timingUpdated(pa_stream *stream, int success, void *self)
{
    auto *monitor = static_cast<TimedMonitor *>(self);
    monitor->m_timingPending = false;
    const pa_timing_info *timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    // A failed update or a corrupt write index adds no anchor.
    if (!timing || timing->write_index_corrupt)
        return;
    const double frameMicroseconds = 1e6 / Rate;
    const double playing = static_cast<double>(timing->write_index) / sizeof(short)
        + (static_cast<double>(timing->source_usec) - static_cast<double>(timing->sink_usec)) / frameMicroseconds;
    // The report's timestamp as microseconds on the system clock.
    const double wall = static_cast<double>(timing->timestamp.tv_sec) * 1e6 + static_cast<double>(timing->timestamp.tv_usec);
    monitor->m_anchors.push_back({wall, playing});
}

void TimedMonitor::stateChanged(void *self)
{
    // Wakes whichever wait in start() is sleeping. 0 means the callback does not wait for the
    // waiter to accept.
    pa_threaded_mainloop_signal(static_cast<TimedMonitor *>(self)->m_mainloop.get(), 0);
}
