// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// A multimedia control: given a device type and then commands as texts, it
// drives a wave-audio device for the file named by its stored file name.
//
// Sound is a reward, never a reason to stop the game: whatever goes wrong
// (no file, a bad file, no sound server, a server that goes away) is noted
// here and told once on stderr. A bad file keeps the device silent for good;
// a missing or lost sound server is looked for again at later plays, and
// each loss of one is told once.
class MultimediaControl : public QWidget
{
    Q_OBJECT

public:
    // The notify code of a play that went on to the end.
    static constexpr qint16 NotifySuccessful = 1;

    explicit MultimediaControl(std::unique_ptr<WaveOutput> output, QWidget *parent = nullptr);
    ~MultimediaControl() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString &deviceType);
    // "open", "prev" or "play".
    void setCommand(const QString &command);

    // What went wrong so far, in the order told.
    QStringList failures() const { return m_failures; }

signals:
    // Raised on the UI thread after a play reached the end by itself.
    void done(qint16 &notifyCode);

private:
    enum class DeviceState { Closed, Open, Broken };

    void open();
    void seekToStart();
    void play();
    void reachedEnd();
    // Tells a failure unless the same was told before.
    void recordFailure(const QString &failure);
    void tell(const QString &failure);

    std::unique_ptr<WaveOutput> m_output;
    QString m_fileName;
    QString m_deviceType;
    DeviceState m_state = DeviceState::Closed;
    QStringList m_failures;
};
