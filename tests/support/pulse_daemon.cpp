// SPDX-License-Identifier: MIT
#include "support/pulse_daemon.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

// The same name feeds the null-sink argument in start() and the ".monitor" name in
// monitorSource(), so the two always agree.
const char *const PulseDaemon::SinkName = "test";

namespace {

// A cold start on a loaded machine takes a second or two; more means it is broken.
constexpr int StartTimeoutMs = 15000;
// start() waits this long between pactl probes, so the 15 s deadline allows about 300 probes,
// fewer when each probe is itself slow.
constexpr int PollIntervalMs = 50;
// stop() waits this long after asking the daemon to end before it kills it, and kill() waits this
// long for the killed process to be reaped.
constexpr int StopTimeoutMs = 5000;

} // namespace

// The temporary folder already exists by the time the constructor body runs; here it is narrowed
// to owner-only access.
PulseDaemon::PulseDaemon()
{
    // The daemon refuses a runtime folder that others may read.
    QFile::setPermissions(m_runtimeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

PulseDaemon::~PulseDaemon()
{
    // This keeps the daemon from outliving the test; stop() returns at once if the daemon never
    // started or has already exited.
    stop();
}

bool PulseDaemon::start(QString &failure)
{
    // findExecutable searches PATH and returns an empty string when nothing is found.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        failure = QStringLiteral("pulseaudio is not installed (Debian: apt-get install pulseaudio pulseaudio-utils)");
        return false;
    }
    // QTemporaryDir can fail to create its folder; without it there is nowhere to put the socket
    // or the log.
    if (!m_runtimeFolder.isValid()) {
        failure = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    // XDG_RUNTIME_DIR and HOME point into the private folder, so the daemon keeps its state there;
    // PULSE_SERVER and the session bus are dropped, so nothing steers it toward the desktop's
    // server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder.path());
    environment.insert(QStringLiteral("HOME"), m_runtimeFolder.path());
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    // stderr goes to daemon.log, which is read back as the failure reason if the daemon does not
    // come up.
    m_daemon.setStandardErrorFile(m_runtimeFolder.filePath(QStringLiteral("daemon.log")));
    // The daemon runs in the foreground, so the QProcess tracks the daemon itself and terminate()
    // or kill() reach it. With exit-idle-time -1 it stays up when it has no clients. Anonymous
    // auth on the socket lets clients connect without a cookie.
    m_daemon.start(program, {
                                QStringLiteral("--daemonize=no"),
                                QStringLiteral("--system=false"),
                                QStringLiteral("-n"), // no default script: only the modules below
                                QStringLiteral("--exit-idle-time=-1"),
                                QStringLiteral("--use-pid-file=false"),
                                QStringLiteral("--log-level=error"),
                                QStringLiteral("--load=module-null-sink sink_name=%1 rate=%2 channels=%3 format=s16le")
                                    .arg(QLatin1String(SinkName))
                                    .arg(SinkRate)
                                    .arg(SinkChannels),
                                // As on a desktop: a sink that nobody plays to sleeps after a while.
                                QStringLiteral("--load=module-suspend-on-idle"),
                                QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1")
                                    .arg(m_runtimeFolder.filePath(QStringLiteral("native"))),
                            });
    // Started only means the process was launched, not that it accepts clients; that is why the
    // loop below polls.
    if (!m_daemon.waitForStarted()) {
        failure = QStringLiteral("pulseaudio did not start: %1").arg(m_daemon.errorString());
        return false;
    }
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!answers()) {
        // If the daemon has exited or the deadline has passed, the log explains why; stop() then
        // does nothing for a process that has already ended.
        if (m_daemon.state() != QProcess::Running || deadline.hasExpired()) {
            QFile log(m_runtimeFolder.filePath(QStringLiteral("daemon.log")));
            log.open(QIODevice::ReadOnly);
            failure = QStringLiteral("pulseaudio did not come up: %1").arg(QString::fromUtf8(log.readAll()).trimmed());
            stop();
            return false;
        }
        QThread::msleep(PollIntervalMs);
    }
    return true;
}

// The socket file is checked first, so no pactl is run before the daemon could possibly answer.
bool PulseDaemon::answers() const
{
    if (!QFile::exists(m_runtimeFolder.filePath(QStringLiteral("native"))))
        return false;
    QProcess pactl;
    pactl.setProcessEnvironment(clientEnvironment());
    pactl.setStandardOutputFile(QProcess::nullDevice());
    pactl.setStandardErrorFile(QProcess::nullDevice());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    // The daemon answers only if pactl ran to a normal exit with status 0; a pactl that fails to
    // start also counts as no answer.
    return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

void PulseDaemon::kill()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // On Unix this is SIGKILL, with no chance for the daemon to clean up.
    m_daemon.kill();
    m_daemon.waitForFinished(StopTimeoutMs);
}

void PulseDaemon::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // SIGTERM first; kill() is the fallback if the daemon is still running after StopTimeoutMs.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(StopTimeoutMs))
        kill();
}

QString PulseDaemon::serverAddress() const
{
    // This is the same socket path given to module-native-protocol-unix in start().
    return QStringLiteral("unix:") + m_runtimeFolder.filePath(QStringLiteral("native"));
}

QString PulseDaemon::monitorSource() const
{
    return QLatin1String(SinkName) + QStringLiteral(".monitor");
}

// PULSE_SERVER sends libpulse clients to the private socket instead of the desktop's server.
QProcessEnvironment PulseDaemon::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder.path());
    return environment;
}
