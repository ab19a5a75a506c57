// SPDX-License-Identifier: MIT
#include "monitor_recording.h"

#include <QFile>

#include <sndfile.h>

#include <memory>

namespace {

// Milliseconds that stop() waits for parecord to exit, once after SIGTERM and once more after
// kill, before it reports a failure.
constexpr int StopTimeoutMs = 5000;
// Small fragments, so that nothing played just before stop() is still on its way.
constexpr int RecordingLatencyMs = 10;

// Deleter for the libsndfile handle, so the wave file opened in samples() is closed on every way
// out of that function.
struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};

} // namespace

MonitorRecording::MonitorRecording(const PulseDaemon &daemon)
    : m_daemon(daemon)
{
    // parecord runs with the daemon's client environment, so it connects as a client of this
    // test's daemon.
    m_parecord.setProcessEnvironment(daemon.clientEnvironment());
    // With ForwardedChannels, parecord's own output goes straight to the test's stdout and stderr
    // instead of being held in the process buffers.
    m_parecord.setProcessChannelMode(QProcess::ForwardedChannels);
}

MonitorRecording::~MonitorRecording()
{
    QString ignored;
    // A recording still running when the object goes is stopped here; there is nowhere to report a
    // failure, so the message is dropped.
    stop(ignored);
}

bool MonitorRecording::start(QString &failure)
{
    // Records the monitor at the sink's own rate, channel count and 16-bit format, so samples()
    // can be compared with what was sent sample for sample; the file lives in m_folder and goes
    // with this object.
    m_parecord.start(QStringLiteral("parecord"), {
        QStringLiteral("--device=%1").arg(m_daemon.monitorSource()),
        QStringLiteral("--file-format=wav"),
        QStringLiteral("--format=s16le"),
        QStringLiteral("--rate=%1").arg(PulseDaemon::SinkRate),
        QStringLiteral("--channels=%1").arg(PulseDaemon::SinkChannels),
        QStringLiteral("--latency-msec=%1").arg(RecordingLatencyMs),
        m_folder.filePath(QStringLiteral("monitor.wav")),
    });
    if (!m_parecord.waitForStarted()) {
        failure = QStringLiteral("parecord did not start: %1").arg(m_parecord.errorString());
        return false;
    }
    return true;
}

bool MonitorRecording::stop(QString &failure)
{
    // Calling stop() before start(), or a second time, does nothing and succeeds.
    if (m_parecord.state() == QProcess::NotRunning)
        return true;
    m_parecord.terminate();
    // Waiting for the exit after SIGTERM lets parecord finish the wave header before samples()
    // reads the file.
    if (!m_parecord.waitForFinished(StopTimeoutMs)) {
        // If SIGTERM is not obeyed in time, the process is killed, and the file may be unfinished,
        // so the stop counts as failed.
        m_parecord.kill();
        m_parecord.waitForFinished(StopTimeoutMs);
        failure = QStringLiteral("parecord did not stop on SIGTERM");
        return false;
    }
    return true;
}

std::vector<short> MonitorRecording::samples() const
{
    SF_INFO info{};
    const QByteArray path = QFile::encodeName(m_folder.filePath(QStringLiteral("monitor.wav")));
    const std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.constData(), SFM_READ, &info));
    // A missing or unreadable file, for instance after a failed start, gives an empty recording.
    if (!file)
        return {};
    // Room for every frame interleaved: for example, 1000 frames of 2 channels need 2000 shorts.
    std::vector<short> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t frames = sf_readf_short(file.get(), samples.data(), info.frames);
    // Shrinks to the frames actually read; a negative count from libsndfile is taken as none.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)) * static_cast<std::size_t>(info.channels));
    return samples;
}
