// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio daemon with one null sink, for tests and benchmarks
// that must hear what was played: nothing reaches a speaker, and the sink's
// monitor source records exactly what the sink played. It runs in a private
// runtime folder, so it never meets a desktop's own sound server.
class PulseDaemon
{
public:
    static constexpr int SinkRate = 44100;
    static constexpr int SinkChannels = 1;
    static const char *const SinkName;

    PulseDaemon();
    ~PulseDaemon();
    PulseDaemon(const PulseDaemon &) = delete;
    PulseDaemon &operator=(const PulseDaemon &) = delete;

    // Starts it and waits until it answers; false, with the reason, if it cannot.
    bool start(QString &failure);
    // Ends it as a crash would, at once.
    void kill();
    void stop();

    // What PULSE_SERVER must say for a client to find it.
    QString serverAddress() const;
    QString monitorSource() const;
    qint64 processId() const { return m_daemon.processId(); }
    // The environment for client programs such as parecord.
    QProcessEnvironment clientEnvironment() const;

private:
    bool answers() const;

    QTemporaryDir m_runtimeFolder;
    QProcess m_daemon;
};
