// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"
#include "support/delivering_wave_output.h"
#include "support/wave_fixture.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include <sndfile.h>

#include <thread>

// What is heard, command by command, as the game drives the control: the
// recording output hands over frames the way a sound server asks for them.
class MultimediaControlPlaysAsTheGameCommands : public QObject
{
    Q_OBJECT

private slots:
    // Writes a fresh file and builds a fresh control before each test function, so no state
    // carries from one test to the next.
    void init();
    void cleanup();

    void theFirstFramesHeardAreTheFilesFirst();
    void prevAndPlayHalfwayThroughStartAgainFromTheFirstFrame();
    void aPlayLeftAloneIsHeardWholeAndThenSilence();
    void prevAndPlayAfterTheEndPlayItAgain();
    void prevAloneStopsThePlay();
    void doneIsRaisedOnTheUiThreadOncePerPlayThatReachesTheEnd();
    void doneIsNotRaisedForAPlayThatWasRestarted();
    void theFileIsReadOnceAtOpen();
    void deviceTypeAndCommandsAreReadWithoutRegardToCase();

private:
    void openControl(const QString &deviceType = QStringLiteral("waveaudio"), const QString &open = QStringLiteral("open"));
    std::vector<short> fileFrames(std::size_t first, std::size_t count) const;
    void press(const QString &command) { m_control->setCommand(command); }

    // Length of the test sound in frames; a deliver of 50 frames returns 100 shorts below, so each
    // frame holds two samples.
    static constexpr int FileFrames = 4000;
    WaveFixture m_files;
    WaveSound m_sound = WaveFixture::distinctSamples(FileFrames);
    QString m_file;
    std::unique_ptr<MultimediaControl> m_control;
    // Points at the output that m_control owns; it is valid only while m_control lives.
    DeliveringWaveOutput *m_output = nullptr;
};

void MultimediaControlPlaysAsTheGameCommands::init()
{
    // The file name the game itself opens.
    m_file = m_files.writeSound(QStringLiteral("seikaimusic3.wav"), m_sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QVERIFY(!m_file.isEmpty());
    auto output = std::make_unique<DeliveringWaveOutput>();
    // The pointer is taken before ownership moves into the control.
    m_output = output.get();
    m_control = std::make_unique<MultimediaControl>(std::move(output));
}

void MultimediaControlPlaysAsTheGameCommands::cleanup()
{
    // Cleared before the control, and with it the output, is destroyed, so it never points at
    // freed memory.
    m_output = nullptr;
    m_control.reset();
}

void MultimediaControlPlaysAsTheGameCommands::openControl(const QString &deviceType, const QString &open)
{
    m_control->setFileName(m_file);
    m_control->setDeviceType(deviceType);
    m_control->setCommand(open);
    m_control->setVisible(false);
}

// Returns the interleaved samples of frames [first, first + count); with two channels, first 100
// and count 100 give samples 200 to 399.
std::vector<short> MultimediaControlPlaysAsTheGameCommands::fileFrames(std::size_t first, std::size_t count) const
{
    const auto channels = static_cast<std::size_t>(m_sound.channels);
    const auto begin = m_sound.samples.begin() + static_cast<std::ptrdiff_t>(first * channels);
    return {begin, begin + static_cast<std::ptrdiff_t>(count * channels)};
}

void MultimediaControlPlaysAsTheGameCommands::theFirstFramesHeardAreTheFilesFirst()
{
    openControl();
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    QCOMPARE(m_output->deliver(100), fileFrames(0, 100));
    // Each deliver continues where the last one stopped.
    QCOMPARE(m_output->deliver(100), fileFrames(100, 100));
}

void MultimediaControlPlaysAsTheGameCommands::prevAndPlayHalfwayThroughStartAgainFromTheFirstFrame()
{
    openControl();
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    // Plays the first half, 2000 frames, before restarting.
    m_output->deliver(FileFrames / 2);

    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    // The whole file once more, and nothing of the first play mixed in or left over.
    QCOMPARE(m_output->deliver(FileFrames), fileFrames(0, FileFrames));
    // 50 frames after the end, 100 shorts, must all be silent.
    QCOMPARE(m_output->deliver(50), std::vector<short>(100, 0));
}

void MultimediaControlPlaysAsTheGameCommands::aPlayLeftAloneIsHeardWholeAndThenSilence()
{
    openControl();
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    // Asked for in uneven pieces, as a server does; none may be cut or doubled.
    std::vector<short> heard;
    // The pieces add up to 4543 frames, 543 beyond the file's 4000, so the end and the silence
    // after it are both covered.
    for (const std::size_t piece : {1, 511, 7, 1024, 1000, 2000}) {
        const auto next = m_output->deliver(piece);
        heard.insert(heard.end(), next.begin(), next.end());
    }
    // Keeps the whole file plus 100 frames of what follows, which must be zeros in the expected
    // copy.
    heard.resize(m_sound.samples.size() + 2 * 100);
    std::vector<short> expected = m_sound.samples;
    expected.resize(heard.size(), 0);
    QCOMPARE(heard, expected);
}

void MultimediaControlPlaysAsTheGameCommands::prevAndPlayAfterTheEndPlayItAgain()
{
    openControl();
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    QCOMPARE(m_output->deliver(FileFrames), fileFrames(0, FileFrames));
    // Once the play has ended, the output gives silence.
    QCOMPARE(m_output->deliver(10), std::vector<short>(20, 0));

    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    QCOMPARE(m_output->deliver(FileFrames), fileFrames(0, FileFrames));
}

void MultimediaControlPlaysAsTheGameCommands::prevAloneStopsThePlay()
{
    openControl();
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    m_output->deliver(1000);
    // Prev on its own stops the play at once; the next play alone starts again from the first
    // frame.
    press(QStringLiteral("prev"));
    QCOMPARE(m_output->deliver(100), std::vector<short>(200, 0));
    press(QStringLiteral("play"));
    QCOMPARE(m_output->deliver(100), fileFrames(0, 100));
}

void MultimediaControlPlaysAsTheGameCommands::doneIsRaisedOnTheUiThreadOncePerPlayThatReachesTheEnd()
{
    openControl();
    int done = 0;
    QThread *raisedOn = nullptr;
    qint16 notifyCode = 0;
    // Records how many times done came, on which thread, and with which notify code.
    connect(m_control.get(), &MultimediaControl::done, this, [&](qint16 &code) {
        ++done;
        raisedOn = QThread::currentThread();
        notifyCode = code;
    });
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));

    // The server output reports the end on its own thread.
    std::thread device([this] { m_output->deliver(FileFrames + 10); });
    device.join();
    // done is still 0 after the join, so the end was queued to the UI thread rather than raised on
    // the device thread.
    QCOMPARE(done, 0); // handed over, not raised inside the device's thread
    QTRY_COMPARE(done, 1);
    QCOMPARE(raisedOn, QThread::currentThread());
    QCOMPARE(notifyCode, MultimediaControl::NotifySuccessful);

    // The silence delivered after the end raises nothing more.
    m_output->deliver(FileFrames); // silence after the end raises nothing more
    QCoreApplication::processEvents();
    QCOMPARE(done, 1);
}

void MultimediaControlPlaysAsTheGameCommands::doneIsNotRaisedForAPlayThatWasRestarted()
{
    openControl();
    int done = 0;
    connect(m_control.get(), &MultimediaControl::done, this, [&done](qint16 &) { ++done; });
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    // 3999 frames, one short of the end, so this play never finishes; the restart replaces it.
    m_output->deliver(FileFrames - 1);
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    m_output->deliver(FileFrames - 1);
    QCoreApplication::processEvents();
    QCOMPARE(done, 0);
    // The last frame of the restarted play reaches its end and raises done once.
    m_output->deliver(1);
    QTRY_COMPARE(done, 1);
}

void MultimediaControlPlaysAsTheGameCommands::theFileIsReadOnceAtOpen()
{
    openControl();
    // With the file gone, a second open must not read it again: the output stays opened once and
    // the sound already read still plays whole.
    QVERIFY(QFile::remove(m_file));
    press(QStringLiteral("open"));
    QCOMPARE(m_output->opens(), 1);
    press(QStringLiteral("prev"));
    press(QStringLiteral("play"));
    QCOMPARE(m_output->deliver(FileFrames), fileFrames(0, FileFrames));
    QVERIFY(m_control->failures().isEmpty());
}

void MultimediaControlPlaysAsTheGameCommands::deviceTypeAndCommandsAreReadWithoutRegardToCase()
{
    // Mixed case in the device type and in every command must work like lower case.
    openControl(QStringLiteral("WaveAudio"), QStringLiteral("Open"));
    press(QStringLiteral("Prev"));
    press(QStringLiteral("PLAY"));
    QCOMPARE(m_output->deliver(10), fileFrames(0, 10));
    QVERIFY(m_control->failures().isEmpty());
}

QTEST_MAIN(MultimediaControlPlaysAsTheGameCommands)
#include "test_multimedia_control_playback.moc"
