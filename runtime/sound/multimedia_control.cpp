// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"

#include "runtime/sound/wave_file.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {

const QString WaveAudio = QStringLiteral("waveaudio");
const QString OpenCommand = QStringLiteral("open");
const QString PrevCommand = QStringLiteral("prev");
const QString PlayCommand = QStringLiteral("play");

bool sameWord(const QString &given, const QString &word)
{
    return given.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

MultimediaControl::MultimediaControl(std::unique_ptr<WaveOutput> output, QWidget *parent)
    : QWidget(parent)
    , m_output(std::move(output))
{
    setFocusPolicy(Qt::NoFocus);
    // The output reports on its own thread; both reports are handed to the
    // UI thread, and dropped there if this control is gone by then.
    m_output->setEvents({
        .reachedEnd =
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { reachedEnd(); }, Qt::QueuedConnection);
            },
        .lost =
            [this](const QString &reason) {
                QMetaObject::invokeMethod(
                    this, [this, reason] { tell(reason); }, Qt::QueuedConnection);
            },
    });
}

MultimediaControl::~MultimediaControl()
{
    // The output's thread must be gone while this is still a whole control.
    m_output.reset();
}

void MultimediaControl::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

void MultimediaControl::setDeviceType(const QString &deviceType)
{
    m_deviceType = deviceType;
}

void MultimediaControl::setCommand(const QString &command)
{
    if (sameWord(command, OpenCommand))
        open();
    else if (sameWord(command, PrevCommand))
        seekToStart();
    else if (sameWord(command, PlayCommand))
        play();
    else
        recordFailure(QStringLiteral("the multimedia control has no command \"%1\"").arg(command));
}

void MultimediaControl::open()
{
    if (m_state != DeviceState::Closed)
        return;
    if (!sameWord(m_deviceType, WaveAudio)) {
        recordFailure(QStringLiteral("the device type \"%1\" is not one the game can play").arg(m_deviceType));
        return;
    }
    QString failure;
    // Nothing that goes wrong in here may end the game, not even running out
    // of memory for a sound.
    try {
        const auto sound = readWaveFile(m_fileName, failure);
        const OpenOutcome outcome = sound ? m_output->open(sound, failure) : OpenOutcome::Refused;
        // Without a device now, the output looks for one again at each play.
        m_state = outcome == OpenOutcome::Refused ? DeviceState::Broken : DeviceState::Open;
    } catch (const std::exception &error) {
        m_state = DeviceState::Broken;
        failure = QStringLiteral("cannot open %1: %2").arg(m_fileName, QString::fromLocal8Bit(error.what()));
    }
    if (!failure.isEmpty())
        recordFailure(failure);
}

// A device that is not open stays silent; it says why only if nothing has said so yet.
void MultimediaControl::seekToStart()
{
    if (m_state == DeviceState::Open)
        m_output->seekToStart();
    else if (m_state == DeviceState::Closed && m_failures.isEmpty())
        recordFailure(QStringLiteral("\"prev\" before the device was opened"));
}

void MultimediaControl::play()
{
    if (m_state == DeviceState::Open)
        m_output->play();
    else if (m_state == DeviceState::Closed && m_failures.isEmpty())
        recordFailure(QStringLiteral("\"play\" before the device was opened"));
}

void MultimediaControl::reachedEnd()
{
    if (m_state != DeviceState::Open)
        return;
    qint16 notifyCode = NotifySuccessful;
    emit done(notifyCode);
}

void MultimediaControl::recordFailure(const QString &failure)
{
    if (!m_failures.contains(failure))
        tell(failure);
}

void MultimediaControl::tell(const QString &failure)
{
    m_failures.append(failure);
    std::fprintf(stderr, "%s: no reward sound: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(failure));
    std::fflush(stderr);
}
