// SPDX-License-Identifier: MIT
#include "support/monitor_recorder.h"

#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Records a PulseAudio monitor source into memory. start() connects, opens a mono 16-bit record
// stream with a large server queue and small fragments, and waits for the first samples. The
// readable callback drains every available fragment into the sample vector, filling holes with
// silence, and asks for a timing update when none is outstanding. timingUpdated turns each report
// into an anchor that pairs a wall-clock time with the frame then playing. Public methods take the
// mainloop lock, because the callbacks share the samples, the anchors and the pending flag.
constexpr pa_usec_t ConnectTimeout = 5 * PA_USEC_PER_SEC;
// Small fragments give timing reports every few milliseconds ...
constexpr pa_usec_t FragmentLength = 5 * PA_USEC_PER_MSEC;
// ... and the server's queue is what keeps every sample: this much may wait there.
constexpr pa_usec_t ServerQueueLength = 60 * PA_USEC_PER_SEC;
// A sink renders ahead of what it plays; a second covers any latency it may choose.
constexpr pa_usec_t CatchUpTimeout = 1 * PA_USEC_PER_SEC;

const pa_sample_spec Format{PA_SAMPLE_S16NE, MonitorRecorder::Rate, 1};

} // namespace

MonitorRecorder::~MonitorRecorder()
{
    stop();
}

bool MonitorRecorder::start(const QString &source, QString &failure)
{
    const PulseMainloopLock locked = m_connection.lock();
    if (!m_connection.beginConnect(QStringLiteral("sound monitor"), nullptr, failure))
        return false;
    // The wait counts as settled once the context is ready or has failed. The ready() check
    // afterwards tells those two apart, and a timeout is reported the same way as a failure.
    const auto settled = [this] { return m_connection.state() == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(m_connection.state()); };
    if (!m_connection.waitUntil(settled, ConnectTimeout) || !m_connection.ready()) {
        failure = QStringLiteral("cannot reach the sound server: %1").arg(m_connection.lastError());
        return false;
    }
    m_stream.reset(pa_stream_new(m_connection.context(), "sound monitor", &Format, nullptr));
    pa_stream_set_state_callback(
        m_stream.get(), [](pa_stream *, void *self) { static_cast<MonitorRecorder *>(self)->m_connection.signal(); }, this);
    pa_stream_set_read_callback(m_stream.get(), readable, this);
    pa_buffer_attr buffer{};
    // At 44100 Hz mono 16-bit, a minute of queue is 5,292,000 bytes, and 5 ms rounds down to 220
    // frames, which is 440 bytes per fragment.
    buffer.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(ServerQueueLength, &Format));
    buffer.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(FragmentLength, &Format));
    const QByteArray device = source.toUtf8();
    // PA_STREAM_ADJUST_LATENCY lets the server fit its latency to fragsize, so data arrives in
    // small pieces.
    if (pa_stream_connect_record(m_stream.get(), device.constData(), &buffer, PA_STREAM_ADJUST_LATENCY) < 0) {
        failure = QStringLiteral("cannot record %1: %2").arg(source, m_connection.lastError());
        return false;
    }
    // Waiting for real data rather than just the ready state shows that the source is flowing. A
    // stream that fails ends the wait early.
    const auto streaming = [this] { return !m_samples.empty() || !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream.get())); };
    if (!m_connection.waitUntil(streaming, ConnectTimeout) || m_samples.empty()) {
        failure = QStringLiteral("%1 sent nothing to record: %2").arg(source, m_connection.lastError());
        return false;
    }
    return true;
}

// The record stream's latency says how much the sink played that has not
// reached us yet; once that much more has arrived, all of it is here.
bool MonitorRecorder::catchUp(QString &failure)
{
    const PulseMainloopLock locked = m_connection.lock();
    if (!m_stream) {
        failure = QStringLiteral("the monitor is not recording");
        return false;
    }
    pa_usec_t behind = 0;
    int negative = 0;
    // When the latency is unknown, the method waits for half the timeout's worth of audio instead.
    if (pa_stream_get_latency(m_stream.get(), &behind, &negative) < 0)
        behind = CatchUpTimeout / 2;
    // For example, being 100 ms behind adds 4410 samples to the count already held.
    const std::size_t wanted = m_samples.size() + pa_usec_to_bytes(behind, &Format) / sizeof(short);
    if (!m_connection.waitUntil([this, wanted] { return m_samples.size() >= wanted; }, CatchUpTimeout)) {
        failure = QStringLiteral("the monitor fell silent: %1 of %2 samples").arg(m_samples.size()).arg(wanted);
        return false;
    }
    return true;
}

void MonitorRecorder::stop()
{
    const PulseMainloopLock locked = m_connection.lock();
    if (m_stream) {
        // Callbacks are cleared first, so nothing calls back into this object while the stream is
        // torn down.
        pa_stream_set_read_callback(m_stream.get(), nullptr, nullptr);
        pa_stream_set_state_callback(m_stream.get(), nullptr, nullptr);
        pa_stream_disconnect(m_stream.get());
    }
    m_stream.reset();
    m_connection.disconnect();
}

std::vector<short> MonitorRecorder::samples() const
{
    const PulseMainloopLock locked = m_connection.lock();
    return m_samples;
}

std::size_t MonitorRecorder::sampleCount() const
{
    const PulseMainloopLock locked = m_connection.lock();
    return m_samples.size();
}

double MonitorRecorder::heardAtMicroseconds(std::size_t frame) const
{
    const PulseMainloopLock locked = m_connection.lock();
    // The method picks the anchor whose playing frame is closest and extrapolates from it at the
    // nominal rate. For example, frame 44100 measured from an anchor at frame 44000 lands
    // 100/44100 s later, about 2268 microseconds.
    const auto nearest = std::min_element(m_anchors.begin(), m_anchors.end(), [frame](const Anchor &a, const Anchor &b) {
        return std::abs(a.playingFrame - static_cast<double>(frame)) < std::abs(b.playingFrame - static_cast<double>(frame));
    });
    if (nearest == m_anchors.end())
        return std::numeric_limits<double>::quiet_NaN();
    return nearest->wallMicroseconds + (static_cast<double>(frame) - nearest->playingFrame) * 1e6 / Rate;
}

void MonitorRecorder::readable(pa_stream *stream, std::size_t, void *self)
{
    auto *recorder = static_cast<MonitorRecorder *>(self);
    const void *data = nullptr;
    std::size_t bytes = 0;
    // Each peeked fragment is dropped before the next peek. A null data pointer with a nonzero
    // size marks a hole in the stream.
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        const std::size_t count = bytes / sizeof(short);
        if (data) {
            const auto *first = static_cast<const short *>(data);
            recorder->m_samples.insert(recorder->m_samples.end(), first, first + count);
        } else {
            recorder->m_samples.insert(recorder->m_samples.end(), count, 0); // a hole: silence
        }
        pa_stream_drop(stream);
    }
    // Only one timing request is kept in flight. If the request cannot be made, the flag stays
    // clear, so the next read tries again.
    if (!recorder->m_timingPending) {
        PulseOperation update(pa_stream_update_timing_info(stream, timingUpdated, self));
        recorder->m_timingPending = update != nullptr;
    }
    // Signalling wakes any waitUntil in start or catchUp, so it can test its condition again.
    recorder->m_connection.signal();
}

// libpulse's own reckoning for a record stream on a monitor: the frame at
// the server's write index, plus what the source still holds, less what the
// sink has mixed ahead, is the one being played at the report's timestamp.
void MonitorRecorder::timingUpdated(pa_stream *stream, int success, void *self)
{
    auto *recorder = static_cast<MonitorRecorder *>(self);
    // The flag is cleared before the success check, so even a failed report lets the next read ask
    // again.
    recorder->m_timingPending = false;
    const pa_timing_info *timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    // A failed or corrupt report adds no anchor, and the earlier anchors keep serving.
    if (!timing || timing->write_index_corrupt)
        return;
    const double frameMicroseconds = 1e6 / Rate;
    // For example, a write index of 88200 bytes is frame 44100. A source_usec of 10000 and a
    // sink_usec of 30000 subtract 20 ms, which is 882 frames, giving frame 43218.
    const double playing = static_cast<double>(timing->write_index) / sizeof(short)
                           + (static_cast<double>(timing->source_usec) - static_cast<double>(timing->sink_usec)) / frameMicroseconds;
    const double wall = static_cast<double>(timing->timestamp.tv_sec) * 1e6 + static_cast<double>(timing->timestamp.tv_usec);
    recorder->m_anchors.push_back({wall, playing});
}
