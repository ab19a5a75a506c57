// SPDX-License-Identifier: MIT
#include "runtime/sound/pulse_wave_output.h"

#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <utility>

namespace {

// Start-up must not hang on a server that never answers.
constexpr pa_usec_t OpenTimeout = 400 * PA_USEC_PER_MSEC;
// A short server-side buffer keeps a restart quick to be heard.
constexpr pa_usec_t TargetLatency = 20 * PA_USEC_PER_MSEC;
constexpr pa_usec_t MinimumRequest = 5 * PA_USEC_PER_MSEC;
// See play(): the stream plays silence rather than stop when it runs dry.
constexpr std::uint32_t NoPrebuffering = 0;

const char *const ClientName = "matching-game";
const char *const StreamName = "reward chime";

QString lastError(pa_context *context)
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
}

// The bounded wait of open(): a one-shot timer on the loop that wakes the
// waiting UI thread. Freed under the loop's lock, like every loop object.
class OpenDeadline
{
public:
    OpenDeadline(pa_threaded_mainloop *mainloop, pa_context *context, pa_time_event_cb_t expired, void *self)
        : m_api(pa_threaded_mainloop_get_api(mainloop))
        , m_event(pa_context_rttime_new(context, pa_rtclock_now() + OpenTimeout, expired, self))
    {
    }
    ~OpenDeadline()
    {
        if (m_event)
            m_api->time_free(m_event);
    }
    OpenDeadline(const OpenDeadline &) = delete;
    OpenDeadline &operator=(const OpenDeadline &) = delete;

private:
    pa_mainloop_api *m_api;
    pa_time_event *m_event;
};

} // namespace

PulseWaveOutput::PulseWaveOutput() = default;

PulseWaveOutput::~PulseWaveOutput()
{
    close();
}

void PulseWaveOutput::setEvents(WaveOutputEvents events)
{
    m_events = std::move(events);
}

bool PulseWaveOutput::open(std::shared_ptr<const WaveSound> sound, QString &failure)
{
    if (m_mainloop) {
        failure = QStringLiteral("the sound output is already open");
        return false;
    }
    if (!sound) {
        failure = QStringLiteral("there is no sound to play");
        return false;
    }
    m_cursor = SoundCursor(std::move(sound));
    m_mainloop.reset(pa_threaded_mainloop_new());
    if (!m_mainloop) {
        failure = QStringLiteral("cannot make a sound server main loop");
        return false;
    }
    m_context.reset(pa_context_new(pa_threaded_mainloop_get_api(m_mainloop.get()), ClientName));
    if (!m_context) {
        failure = QStringLiteral("cannot make a sound server context");
        close();
        return false;
    }
    pa_context_set_state_callback(m_context.get(), contextStateChanged, this);
    if (pa_threaded_mainloop_start(m_mainloop.get()) < 0) {
        failure = QStringLiteral("cannot start the sound server main loop");
        close();
        return false;
    }

    bool opened = false;
    {
        const PulseMainloopLock lock(m_mainloop.get());
        const OpenDeadline deadline(m_mainloop.get(), m_context.get(), waitTimedOut, this);
        opened = connectContext(failure) && connectStream(failure);
        m_ready = opened;
    }
    if (!opened)
        close();
    return opened;
}

// Called with the loop locked.
bool PulseWaveOutput::connectContext(QString &failure)
{
    // The game never starts a sound server of its own: without one it is silent.
    if (pa_context_connect(m_context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        failure = QStringLiteral("cannot reach the sound server: %1").arg(lastError(m_context.get()));
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context.get());
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            failure = QStringLiteral("cannot reach the sound server: %1").arg(lastError(m_context.get()));
            return false;
        }
        if (m_timedOut) {
            failure = QStringLiteral("the sound server did not answer within %1 ms").arg(OpenTimeout / PA_USEC_PER_MSEC);
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop.get());
    }
}

// Called with the loop locked.
bool PulseWaveOutput::connectStream(QString &failure)
{
    // The file's own format, so that the server converts if it must and we never do.
    const WaveSound &sound = *m_cursor.sound();
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16NE;
    format.rate = static_cast<std::uint32_t>(std::max(sound.sampleRate, 0));
    format.channels = static_cast<std::uint8_t>(std::clamp(sound.channels, 0, static_cast<int>(PA_CHANNELS_MAX) + 1));
    if (!pa_sample_spec_valid(&format)) {
        failure = QStringLiteral("the sound server cannot play %1 channels at %2 Hz").arg(sound.channels).arg(sound.sampleRate);
        return false;
    }
    pa_channel_map map{};
    if (!pa_channel_map_init_auto(&map, format.channels, PA_CHANNEL_MAP_DEFAULT))
        pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_DEFAULT);

    m_stream.reset(pa_stream_new(m_context.get(), StreamName, &format, &map));
    if (!m_stream) {
        failure = QStringLiteral("the sound server refused a stream: %1").arg(lastError(m_context.get()));
        return false;
    }
    pa_stream_set_state_callback(m_stream.get(), streamStateChanged, this);
    pa_stream_set_write_callback(m_stream.get(), streamWantsData, this);
    pa_stream_set_underflow_callback(m_stream.get(), streamRanDry, this);

    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(TargetLatency, &format));
    buffer.prebuf = NoPrebuffering;
    buffer.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(MinimumRequest, &format));
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(m_stream.get(), nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        failure = QStringLiteral("the sound server refused a stream: %1").arg(lastError(m_context.get()));
        return false;
    }
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream.get());
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state)) {
            failure = QStringLiteral("the sound server refused a stream: %1").arg(lastError(m_context.get()));
            return false;
        }
        if (m_timedOut) {
            failure = QStringLiteral("the sound server did not open a stream within %1 ms").arg(OpenTimeout / PA_USEC_PER_MSEC);
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop.get());
    }
    const pa_buffer_attr *granted = pa_stream_get_buffer_attr(m_stream.get());
    m_targetBytes = granted ? granted->tlength : buffer.tlength;
    return true;
}

void PulseWaveOutput::close()
{
    if (!m_mainloop)
        return;
    {
        const PulseMainloopLock lock(m_mainloop.get());
        m_ready = false;
        if (m_stream) {
            pa_stream_set_state_callback(m_stream.get(), nullptr, nullptr);
            pa_stream_set_write_callback(m_stream.get(), nullptr, nullptr);
            pa_stream_set_underflow_callback(m_stream.get(), nullptr, nullptr);
        }
        if (m_context) {
            pa_context_set_state_callback(m_context.get(), nullptr, nullptr);
            pa_context_disconnect(m_context.get());
        }
    }
    pa_threaded_mainloop_stop(m_mainloop.get());
    m_stream.reset();
    m_context.reset();
    m_mainloop.reset();
}

void PulseWaveOutput::seekToStart()
{
    if (!m_mainloop)
        return;
    const PulseMainloopLock lock(m_mainloop.get());
    if (!m_ready)
        return;
    m_cursor.rewind();
    flush();
}

void PulseWaveOutput::play()
{
    if (!m_mainloop)
        return;
    const PulseMainloopLock lock(m_mainloop.get());
    if (!m_ready || m_cursor.playing())
        return;
    // The stream never stops for want of data (no prebuffering), so after a
    // silence the server's read position has run on past our last write.
    // A flush brings the write position up to it: the play is heard from
    // its first frame, at once. A server that stopped the stream instead
    // would, on restarting it, lose the first few milliseconds.
    if (!m_flushed)
        flush();
    m_flushed = false;
    m_cursor.start();
    m_startOfPlay = true;
    // The server has not yet asked for data after the flush; it will take a
    // whole buffer, and waiting for its request would only delay the start.
    std::size_t writable = pa_stream_writable_size(m_stream.get());
    if (writable == static_cast<std::size_t>(-1))
        writable = 0;
    feed(std::max(writable, m_targetBytes));
}

// Called with the loop locked. Drops what the server holds of an old play,
// even what its sink has mixed ahead, so that none of it is heard later.
void PulseWaveOutput::flush()
{
    PulseOperation flushing(pa_stream_flush(m_stream.get(), nullptr, nullptr));
    m_flushed = true;
}

// Called with the loop locked, from either thread.
void PulseWaveOutput::feed(std::size_t bytes)
{
    if (!m_ready || !m_cursor.playing())
        return;
    const std::span<const short> frames = m_cursor.take(bytes / m_cursor.bytesPerFrame());
    if (frames.empty())
        return;
    // While the stream runs dry the server's read position moves on, and a
    // play's first write, placed after the last one, would land partly behind
    // it and lose its first milliseconds. So the first write goes where the
    // server reads when it receives it; the rest follow it.
    const pa_seek_mode_t where = std::exchange(m_startOfPlay, false) ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
    if (pa_stream_write(m_stream.get(), frames.data(), frames.size_bytes(), nullptr, 0, where) < 0) {
        noteLost(QStringLiteral("the sound server took no more sound: %1").arg(lastError(m_context.get())));
        return;
    }
}

// Called with the loop locked.
void PulseWaveOutput::noteLost(const QString &reason)
{
    m_ready = false;
    if (m_lost)
        return;
    m_lost = true;
    if (m_events.lost)
        m_events.lost(reason);
}

void PulseWaveOutput::contextStateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseWaveOutput *>(self);
    if (output->m_ready && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        output->noteLost(QStringLiteral("the sound server went away: %1").arg(lastError(context)));
    pa_threaded_mainloop_signal(output->m_mainloop.get(), 0);
}

void PulseWaveOutput::streamStateChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseWaveOutput *>(self);
    if (output->m_ready && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->noteLost(QStringLiteral("the sound server closed the stream: %1").arg(lastError(pa_stream_get_context(stream))));
    pa_threaded_mainloop_signal(output->m_mainloop.get(), 0);
}

void PulseWaveOutput::streamWantsData(pa_stream *, std::size_t bytes, void *self)
{
    static_cast<PulseWaveOutput *>(self)->feed(bytes);
}

// The server ran out of data. After the last frame went out that is the
// end of the play; after a flush, or with frames still to come, it is not.
void PulseWaveOutput::streamRanDry(pa_stream *, void *self)
{
    auto *output = static_cast<PulseWaveOutput *>(self);
    if (!output->m_ready || !output->m_cursor.handedOverAll())
        return;
    output->m_cursor.finish();
    if (output->m_events.reachedEnd)
        output->m_events.reachedEnd();
}

void PulseWaveOutput::waitTimedOut(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self)
{
    auto *output = static_cast<PulseWaveOutput *>(self);
    output->m_timedOut = true;
    pa_threaded_mainloop_signal(output->m_mainloop.get(), 0);
}

std::unique_ptr<WaveOutput> makeSystemWaveOutput()
{
    return std::make_unique<PulseWaveOutput>();
}
