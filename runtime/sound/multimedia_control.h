// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QWidget>

#include <memory>

// A multimedia control: given a device type and then commands as texts, it
// drives a wave-audio device for the file named by its stored file name.
class MultimediaControl : public QWidget
{
    Q_OBJECT

public:
    explicit MultimediaControl(std::unique_ptr<WaveOutput> output, QWidget *parent = nullptr);
    ~MultimediaControl() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString &deviceType);
    // "open", "prev" or "play".
    void setCommand(const QString &command);

signals:
    void done(qint16 &notifyCode);

private:
    void open();
    void recordFailure(const QString &failure);

    std::unique_ptr<WaveOutput> m_output;
    QString m_fileName;
    QString m_deviceType;
    bool m_opened = false;
};
