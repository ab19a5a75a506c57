// SPDX-License-Identifier: MIT
#include "runtime/sound/pulse_wave_output.h"

#include "runtime/sound/pulse_connection.h"

#include <QCoreApplication>
#include <QTimer>

#include <pulse/proplist.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <vector>

namespace {

// Start-up must not hang on a server that never answers, and a play that
// waits for a server coming back must not be heard long after its click.
constexpr pa_usec_t ConnectTimeout = 400 * PA_USEC_PER_MSEC;
// While a play goes on the sink mixes this little ahead of what is heard,
// so that a play starts soon after its call.
constexpr pa_usec_t PlayingLatency = 10 * PA_USEC_PER_MSEC;
// No server keeps more than this for one stream (PulseAudio's own bound);
// a longer sound is handed over in parts as it plays.
constexpr std::size_t LargestServerBuffer = 4 * 1024 * 1024;

// See settle().
constexpr pa_usec_t NewStreamSettling = 200 * PA_USEC_PER_MSEC;

const char *const StreamTitle = "reward chime";

struct PulseProplistFree
{
    void operator()(pa_proplist *properties) const { pa_proplist_free(properties); }
};

std::uint32_t byteCount(std::size_t bytes)
{
    return static_cast<std::uint32_t>(std::min<std::size_t>(bytes, LargestServerBuffer));
}

} // namespace

// Everything below runs with the connection's loop locked: the public
// calls take the lock, the callbacks run on the loop thread holding it.
class StreamPlayer
{
public:
    StreamPlayer() = default;
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer &) = delete;
    StreamPlayer &operator=(const StreamPlayer &) = delete;

    void setEvents(WaveOutputEvents events) { m_events = std::move(events); }
    OpenOutcome open(std::shared_ptr<const WaveSound> sound, QString &failure);
    void seekToStart();
    void play();
    // "prev" and "play" at once.
    void restart();

private:
    enum class Phase { Offline, Connecting, Ready };

    bool beginConnect(QString &failure);
    void connectionChanged(pa_context_state_t state);
    void becomeReady();
    void giveUp(const QString &reason);
    void startPlay();
    void openStream();
    void streamChanged();
    void closeStream();
    void cork();
    void prime();
    void settle();
    void handOver(std::size_t bytes, pa_seek_mode_t where);
    void ranDry();
    void checkPlayedOut(const pa_timing_info *timing);

    std::size_t soundBytes() const { return m_sound->samples.size() * sizeof(short); }
    pa_sample_spec format() const;

    std::shared_ptr<const WaveSound> m_sound;
    WaveOutputEvents m_events;
    Phase m_phase = Phase::Offline;
    QString m_attemptFailure;
    // Only while a play goes on, or its end is being made sure of.
    PulseStream m_stream;
    // How far the play has been handed to the server, in bytes of the sound.
    std::size_t m_handedOver = 0;
    // Counts every change of what the server holds, so that an answer about
    // the server's positions asked for before one is not taken for news of
    // after it.
    std::uint64_t m_changes = 0;
    std::uint64_t m_changesWhenAsked = 0;
    std::uint64_t m_questionsAsked = 0;
    std::uint64_t m_questionsAnswered = 0;
    bool m_atStart = true;
    bool m_playing = false;
    bool m_playWhenReady = false;
    bool m_corked = true;
    bool m_settled = false;
    // Declared last so that it goes first: no callback outlives the rest.
    PulseConnection m_connection;
};

StreamPlayer::~StreamPlayer()
{
    const PulseMainloopLock locked = m_connection.lock();
    closeStream();
    m_connection.disconnect();
}

OpenOutcome StreamPlayer::open(std::shared_ptr<const WaveSound> sound, QString &failure)
{
    const PulseMainloopLock locked = m_connection.lock();
    if (m_sound) {
        failure = QStringLiteral("the sound output is already open");
        return OpenOutcome::Refused;
    }
    if (!sound || sound->samples.empty()) {
        failure = QStringLiteral("there is no sound to play");
        return OpenOutcome::Refused;
    }
    m_sound = std::move(sound);
    const pa_sample_spec wanted = format();
    if (!pa_sample_spec_valid(&wanted)) {
        failure = QStringLiteral("the sound server cannot play %1 channels at %2 Hz").arg(m_sound->channels).arg(m_sound->sampleRate);
        m_sound.reset();
        return OpenOutcome::Refused;
    }
    if (!beginConnect(failure))
        return OpenOutcome::Unavailable;
    const auto settled = [this] { return m_phase != Phase::Connecting; };
    if (!m_connection.waitUntil(settled, ConnectTimeout))
        giveUp(QStringLiteral("the sound server did not answer within %1 ms").arg(ConnectTimeout / PA_USEC_PER_MSEC));
    if (m_phase == Phase::Ready) {
        settle(); // the wait used the loop's one timer
        return OpenOutcome::Ready;
    }
    failure = m_attemptFailure;
    return OpenOutcome::Unavailable;
}

// "prev" ends what plays: the server drops what it holds of it, even what
// its sink has mixed ahead, and the next "play" starts from the start.
void StreamPlayer::seekToStart()
{
    const PulseMainloopLock locked = m_connection.lock();
    m_playWhenReady = false;
    m_atStart = true;
    if (!m_playing)
        return;
    m_playing = false;
    ++m_changes;
    if (m_stream && pa_stream_get_state(m_stream.get()) == PA_STREAM_READY)
        PulseOperation flushing(pa_stream_flush(m_stream.get(), nullptr, nullptr));
}

// A play under way is overwritten where the server reads: the new one takes
// its place from the next frame the sink mixes, with neither a gap nor both
// at once. (Dropping the old one first leaves the stream dry for a moment,
// and the start of what comes after a dry spell can be lost.)
void StreamPlayer::restart()
{
    const PulseMainloopLock locked = m_connection.lock();
    if (m_phase == Phase::Ready && m_playing && !m_corked) {
        m_handedOver = 0;
        ++m_changes;
        handOver(byteCount(soundBytes()), PA_SEEK_RELATIVE_ON_READ);
        return;
    }
    seekToStart();
    play();
}

// As from a position: a play at the sound's end, or one under way, goes on
// as it is.
void StreamPlayer::play()
{
    const PulseMainloopLock locked = m_connection.lock();
    if (!m_sound || !m_atStart || m_playing)
        return;
    switch (m_phase) {
    case Phase::Ready:
        if (m_settled)
            startPlay();
        else
            m_playWhenReady = true;
        break;
    case Phase::Offline: {
        QString ignored; // told when the server went away; not again for each try
        if (beginConnect(ignored))
            m_playWhenReady = true;
        break;
    }
    case Phase::Connecting:
        m_playWhenReady = true;
        break;
    }
}

bool StreamPlayer::beginConnect(QString &failure)
{
    closeStream();
    m_attemptFailure.clear();
    m_playing = false;
    const auto changed = [this](pa_context_state_t state) { connectionChanged(state); };
    if (!m_connection.beginConnect(QCoreApplication::applicationName(), changed, failure)) {
        m_phase = Phase::Offline;
        return false;
    }
    m_phase = Phase::Connecting;
    m_connection.startTimer(ConnectTimeout, [this] {
        giveUp(QStringLiteral("the sound server did not answer within %1 ms").arg(ConnectTimeout / PA_USEC_PER_MSEC));
    });
    return true;
}

void StreamPlayer::connectionChanged(pa_context_state_t state)
{
    if (state == PA_CONTEXT_READY && m_phase == Phase::Connecting && !m_stream) {
        openStream();
        return;
    }
    if (PA_CONTEXT_IS_GOOD(state))
        return;
    const bool wasReady = m_phase == Phase::Ready;
    const QString what = wasReady ? QStringLiteral("the sound server went away") : QStringLiteral("cannot reach the sound server");
    giveUp(QStringLiteral("%1: %2").arg(what, m_connection.lastError()));
    if (wasReady && m_events.lost)
        m_events.lost(m_attemptFailure);
}

void StreamPlayer::becomeReady()
{
    m_phase = Phase::Ready;
    m_connection.signal();
    prime();
    settle();
}

// The server treats a stream that has never played apart: when sound first
// comes after it ran dry, the sink is rewound as far as it goes, not by how
// long the stream ran dry, and the start of that sound is lost. A stream
// that already played a moment of silence is on the ordinary footing, so a
// play whose data reaches the server a little after its uncork (the game
// stopped in between, say) is heard whole.
void StreamPlayer::prime()
{
    PulseOperation uncorking(pa_stream_cork(m_stream.get(), 0, nullptr, nullptr));
    m_corked = false;
    const pa_sample_spec sampleFormat = format();
    const std::vector<char> silence(pa_usec_to_bytes(PlayingLatency, &sampleFormat), 0);
    pa_stream_write(m_stream.get(), silence.data(), silence.size(), nullptr, 0, PA_SEEK_RELATIVE_ON_READ);
}

// A play begun on a stream only just made can lose its first milliseconds
// while the server is still taking the stream up. Plays asked for before the
// stream has settled start once it has: late rather than cut.
void StreamPlayer::settle()
{
    m_settled = false;
    m_connection.startTimer(NewStreamSettling, [this] {
        m_settled = true;
        if (std::exchange(m_playWhenReady, false))
            startPlay();
        else if (!m_playing)
            cork();
    });
}

// Ends this attempt, or the connection that was working, quietly: the
// caller tells whoever must know.
void StreamPlayer::giveUp(const QString &reason)
{
    m_attemptFailure = reason;
    closeStream();
    m_connection.disconnect();
    m_phase = Phase::Offline;
    m_playWhenReady = false;
    m_playing = false;
    m_settled = false;
    m_connection.signal();
}

void StreamPlayer::startPlay()
{
    m_atStart = false;
    m_playing = true;
    m_handedOver = 0;
    ++m_changes;
    // Uncorked first, and the sound then written where the server reads: it
    // starts where the sink mixes next, not in what the sink has mixed
    // already, so no start of it is lost. (Data waiting in a corked stream,
    // or in a new one, loses its first milliseconds when the sink takes it.)
    if (m_corked) {
        PulseOperation uncorking(pa_stream_cork(m_stream.get(), 0, nullptr, nullptr));
        m_corked = false;
    }
    handOver(byteCount(soundBytes()), PA_SEEK_RELATIVE_ON_READ);
}

// Silent again: the server stops mixing the stream and the sink may idle.
void StreamPlayer::cork()
{
    if (m_corked || !m_stream)
        return;
    PulseOperation corking(pa_stream_cork(m_stream.get(), 1, nullptr, nullptr));
    m_corked = true;
}

pa_sample_spec StreamPlayer::format() const
{
    return {PA_SAMPLE_S16NE, static_cast<std::uint32_t>(std::max(m_sound->sampleRate, 0)),
            static_cast<std::uint8_t>(std::clamp(m_sound->channels, 0, static_cast<int>(PA_CHANNELS_MAX) + 1))};
}

// One stream for the connection, corked whenever the game is silent.
void StreamPlayer::openStream()
{
    const pa_sample_spec sampleFormat = format();
    pa_channel_map map{};
    if (!pa_channel_map_init_auto(&map, sampleFormat.channels, PA_CHANNEL_MAP_DEFAULT))
        pa_channel_map_init_extend(&map, sampleFormat.channels, PA_CHANNEL_MAP_DEFAULT);
    // A desktop shows and sets the volume of event sounds by these.
    const std::unique_ptr<pa_proplist, PulseProplistFree> properties(pa_proplist_new());
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "event");
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_NAME, StreamTitle);

    m_stream.reset(pa_stream_new_with_proplist(m_connection.context(), StreamTitle, &sampleFormat, &map, properties.get()));
    if (!m_stream) {
        giveUp(QStringLiteral("the sound server refused a stream: %1").arg(m_connection.lastError()));
        return;
    }
    pa_stream_set_state_callback(
        m_stream.get(), [](pa_stream *, void *self) { static_cast<StreamPlayer *>(self)->streamChanged(); }, this);
    pa_stream_set_write_callback(
        m_stream.get(),
        [](pa_stream *, std::size_t bytes, void *self) { static_cast<StreamPlayer *>(self)->handOver(bytes, PA_SEEK_RELATIVE); }, this);
    pa_stream_set_underflow_callback(
        m_stream.get(), [](pa_stream *, void *self) { static_cast<StreamPlayer *>(self)->ranDry(); }, this);

    // Room for the whole sound, so that a play is all on the server at once;
    // no prebuffering, so that the stream plays as soon as it has data.
    pa_buffer_attr buffer{};
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(PlayingLatency, &sampleFormat));
    buffer.maxlength = std::max(byteCount(soundBytes()), buffer.tlength);
    buffer.prebuf = 0;
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    m_corked = true;
    if (pa_stream_connect_playback(m_stream.get(), nullptr, &buffer, flags, nullptr, nullptr) < 0)
        giveUp(QStringLiteral("the sound server refused a stream: %1").arg(m_connection.lastError()));
}

void StreamPlayer::streamChanged()
{
    const pa_stream_state_t state = pa_stream_get_state(m_stream.get());
    if (state == PA_STREAM_READY && m_phase == Phase::Connecting) {
        becomeReady();
        return;
    }
    if (PA_STREAM_IS_GOOD(state))
        return;
    const bool wasReady = m_phase == Phase::Ready;
    giveUp(QStringLiteral("the sound server closed the stream: %1").arg(m_connection.lastError()));
    if (wasReady && m_events.lost)
        m_events.lost(m_attemptFailure);
}

void StreamPlayer::closeStream()
{
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream.get(), nullptr, nullptr);
    pa_stream_set_write_callback(m_stream.get(), nullptr, nullptr);
    pa_stream_set_underflow_callback(m_stream.get(), nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream.get())))
        pa_stream_disconnect(m_stream.get());
    m_stream.reset();
}

void StreamPlayer::handOver(std::size_t bytes, pa_seek_mode_t where)
{
    if (!m_playing || m_handedOver >= soundBytes())
        return;
    const std::size_t frameBytes = sizeof(short) * static_cast<std::size_t>(m_sound->channels);
    bytes = std::min(bytes, soundBytes() - m_handedOver) / frameBytes * frameBytes;
    if (bytes == 0)
        return;
    const auto *from = reinterpret_cast<const char *>(m_sound->samples.data()) + m_handedOver;
    if (pa_stream_write(m_stream.get(), from, bytes, nullptr, 0, where) < 0)
        return; // the connection is failing; its state change tells
    m_handedOver += bytes;
    ++m_changes;
}

// The server ran out of data: after a play's last frame, or after a "prev".
// Which one, only the server's read and write positions tell, so it is asked.
void StreamPlayer::ranDry()
{
    if (!m_playing) {
        cork();
        return;
    }
    if (m_handedOver < soundBytes())
        return;
    PulseOperation asking(pa_stream_update_timing_info(
        m_stream.get(),
        [](pa_stream *stream, int success, void *self) {
            static_cast<StreamPlayer *>(self)->checkPlayedOut(success ? pa_stream_get_timing_info(stream) : nullptr);
        },
        this));
    if (!asking)
        return;
    ++m_questionsAsked;
    m_changesWhenAsked = m_changes;
}

// Answers come in the order asked; only the last answer counts, and only
// if nothing was written or dropped since it was asked for.
void StreamPlayer::checkPlayedOut(const pa_timing_info *timing)
{
    ++m_questionsAnswered;
    const bool latest = m_questionsAnswered == m_questionsAsked && m_changesWhenAsked == m_changes;
    if (!latest || !m_playing || !timing || timing->read_index < timing->write_index)
        return;
    m_playing = false;
    cork();
    if (m_events.reachedEnd)
        m_events.reachedEnd();
}

PulseWaveOutput::PulseWaveOutput()
    : m_player(std::make_unique<StreamPlayer>())
{
}

PulseWaveOutput::~PulseWaveOutput() = default;

void PulseWaveOutput::setEvents(WaveOutputEvents events)
{
    m_player->setEvents(std::move(events));
}

OpenOutcome PulseWaveOutput::open(std::shared_ptr<const WaveSound> sound, QString &failure)
{
    return m_player->open(std::move(sound), failure);
}

void PulseWaveOutput::seekToStart()
{
    m_stopPending = true;
    QTimer::singleShot(0, &m_pendingStopContext, [this] {
        if (std::exchange(m_stopPending, false))
            m_player->seekToStart();
    });
}

void PulseWaveOutput::play()
{
    if (std::exchange(m_stopPending, false))
        m_player->restart();
    else
        m_player->play();
}

std::unique_ptr<WaveOutput> makeSystemWaveOutput()
{
    return std::make_unique<PulseWaveOutput>();
}
