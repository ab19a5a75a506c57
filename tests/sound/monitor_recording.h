// SPDX-License-Identifier: MIT
#pragma once

#include "pulse_daemon.h"

#include <QProcess>
#include <QTemporaryDir>

#include <vector>

// What the daemon's null sink played, recorded from its monitor by parecord
// into a wave file, as 16-bit samples in the sink's own format.
class MonitorRecording
{
public:
    explicit MonitorRecording(const PulseDaemon &daemon);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording &) = delete;
    MonitorRecording &operator=(const MonitorRecording &) = delete;

    bool start(QString &failure);
    // Ends parecord as a user would (SIGTERM), so that it closes the file properly.
    bool stop(QString &failure);
    std::vector<short> samples() const;

private:
    const PulseDaemon &m_daemon;
    QTemporaryDir m_folder;
    QProcess m_parecord;
};
