// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"
#include "support/delivering_wave_output.h"
#include "support/stderr_capture.h"
#include "support/wave_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <sndfile.h>

#include <thread>

// However the sound fails, the game goes on: the control tells the player
// once why there is no sound, and every later click is silent and quiet.
class SoundFailuresAreToldOnceAndTheGameGoesOn : public QObject
{
    Q_OBJECT

private slots:
    // Rows give the file, the device type, the failure the fake output reports at open (empty for
    // none) and a fragment that the single stderr line must contain.
    void aFailedOpenIsToldOnceAndLaterClicksDoNothing_data();
    void aFailedOpenIsToldOnceAndLaterClicksDoNothing();
    void withoutADeviceItIsToldOnceAndEachClickLetsTheOutputLookAgain();
    void eachLossOfTheDeviceIsToldOnceAndLaterClicksLetTheOutputLookAgain();
    void anythingThrownWhileOpeningStaysInTheControl();
    void anUnknownCommandIsToldOnceAndLeavesTheDeviceWorking();
    void clicksBeforeOpenAreToldOnce();

private:
    // Writes the sound and text files the tests use and hands back their paths.
    WaveFixture m_files;
};

namespace {

// Number of clicks that playLikeTheGame makes; the tests compare the output's seek and play counts
// against it.
constexpr int Clicks = 5;

// Sets the properties in the game's order, with the open command last; open is the step that reads
// the file.
void openLikeTheGame(MultimediaControl &control, const QString &file)
{
    control.setFileName(file);
    control.setDeviceType(QStringLiteral("waveaudio"));
    control.setCommand(QStringLiteral("open"));
}

// Each click is prev followed by play, so 5 clicks send 10 commands.
void playLikeTheGame(MultimediaControl &control)
{
    for (int click = 0; click < Clicks; ++click) {
        control.setCommand(QStringLiteral("prev"));
        control.setCommand(QStringLiteral("play"));
    }
}

} // namespace

void SoundFailuresAreToldOnceAndTheGameGoesOn::aFailedOpenIsToldOnceAndLaterClicksDoNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("deviceFailure");
    QTest::addColumn<QString>("told");

    const QString waveAudio = QStringLiteral("waveaudio");
    // A valid 2000-frame 16-bit wave, reused by the cut-short row and the rows that fail at the
    // device.
    const QString good =
        m_files.writeSound(QStringLiteral("good.wav"), WaveFixture::distinctSamples(2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // A path inside the fixture folder where no file was ever written.
    QTest::newRow("missing file") << m_files.path(QStringLiteral("seikaimusic3.wav")) << waveAudio << QString()
                                  << QStringLiteral("there is no file");
    // A file named .wav whose content is plain text, so the wave reader cannot read it.
    QTest::newRow("text file") << m_files.writeText(QStringLiteral("text.wav"), "RIFF? no, just words\n") << waveAudio << QString()
                               << QStringLiteral("cannot read");
    // A copy with its last 1000 bytes removed, so the file holds less sound data than a whole copy
    // would.
    QTest::newRow("cut-short file") << m_files.writeCutCopy(QStringLiteral("cut.wav"), good, QFileInfo(good).size() - 1000) << waveAudio
                                    << QString() << QStringLiteral("cut short");
    // The file is sound, but the fake output refuses it at open with this text, which must reach
    // the player.
    QTest::newRow("sound the device refuses") << good << waveAudio << QStringLiteral("the sound server cannot play 40 channels at 44100 Hz")
                                              << QStringLiteral("40 channels");
    // Only waveaudio is played; another device type must be told, naming the type.
    QTest::newRow("other device type") << good << QStringLiteral("cdaudio") << QString() << QStringLiteral("cdaudio");
}

void SoundFailuresAreToldOnceAndTheGameGoesOn::aFailedOpenIsToldOnceAndLaterClicksDoNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, deviceType);
    QFETCH(QString, deviceFailure);
    QFETCH(QString, told);
    // An empty path would mean the fixture could not write the file, and the row would test
    // nothing.
    QVERIFY(!file.isEmpty());

    // The reference is taken before ownership moves into the control, so the calls that reach the
    // output can still be counted afterwards.
    auto output = std::make_unique<DeliveringWaveOutput>(deviceFailure);
    DeliveringWaveOutput &device = *output;
    MultimediaControl control(std::move(output));
    StderrCapture stderrCapture;
    // Open, hide and five clicks all run inside one lambda, so an exception thrown at any step
    // fails the test.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        control.setFileName(file);
        control.setDeviceType(deviceType);
        control.setCommand(QStringLiteral("open"));
        control.setVisible(false);
        playLikeTheGame(control);
    }());

    const QStringList lines = stderrCapture.linesStartingWith(noRewardSoundPrefix());
    // Five clicks follow the failed open, yet exactly one line is written: the failure is told
    // once.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(told), qPrintable(lines.first()));
    QCOMPARE(control.failures().size(), 1);
    // After a failed open no click reaches the output, neither a seek nor a play.
    QCOMPARE(device.seeks(), 0);
    QCOMPARE(device.plays(), 0);
}

void SoundFailuresAreToldOnceAndTheGameGoesOn::withoutADeviceItIsToldOnceAndEachClickLetsTheOutputLookAgain()
{
    const QString file =
        m_files.writeSound(QStringLiteral("away.wav"), WaveFixture::distinctSamples(2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const QString reason = QStringLiteral("cannot reach the sound server: Connection refused");
    // Here open reports Unavailable with a reason: the file is read, but there is no sound server
    // to play it on.
    auto output = std::make_unique<DeliveringWaveOutput>(reason, OpenOutcome::Unavailable);
    DeliveringWaveOutput &device = *output;
    MultimediaControl control(std::move(output));
    StderrCapture stderrCapture;

    openLikeTheGame(control, file);
    playLikeTheGame(control);

    // Exactly one line, made of the prefix and the reason word for word.
    QCOMPARE(stderrCapture.linesStartingWith(noRewardSoundPrefix()), QStringList{noRewardSoundPrefix() + reason});
    // Each of the 5 clicks still seeks and plays, so the output gets a chance to find the server
    // again.
    QCOMPARE(device.seeks(), Clicks);
    QCOMPARE(device.plays(), Clicks);
}

void SoundFailuresAreToldOnceAndTheGameGoesOn::eachLossOfTheDeviceIsToldOnceAndLaterClicksLetTheOutputLookAgain()
{
    const QString file =
        m_files.writeSound(QStringLiteral("lost.wav"), WaveFixture::distinctSamples(2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto output = std::make_unique<DeliveringWaveOutput>();
    DeliveringWaveOutput &device = *output;
    MultimediaControl control(std::move(output));
    int done = 0;
    // Counts done; losing the device must never look like a play that reached its end.
    connect(&control, &MultimediaControl::done, this, [&done](qint16 &) { ++done; });
    StderrCapture stderrCapture;

    openLikeTheGame(control, file);
    playLikeTheGame(control);
    // Before any loss, each of the 5 clicks plays.
    QCOMPARE(device.plays(), Clicks);

    // The server output tells on its own thread, once for each loss.
    const QString reason = QStringLiteral("the sound server went away: Connection terminated");
    // The loss is reported from a separate thread, as a server callback would be; the report
    // reaches the control only through its event loop, hence QTRY_COMPARE after the join.
    std::thread server([&] { device.loseDevice(reason); });
    server.join();
    QTRY_COMPARE(control.failures().size(), 1);
    // Clicks after the loss go on to the output and must not throw.
    QVERIFY_THROWS_NO_EXCEPTION(playLikeTheGame(control));
    QCOMPARE(device.plays(), 2 * Clicks);

    // A second loss is told again, giving two failures and two identical lines.
    std::thread again([&] { device.loseDevice(reason); });
    again.join();
    QTRY_COMPARE(control.failures().size(), 2);
    const QString told = noRewardSoundPrefix() + reason;
    QCOMPARE(stderrCapture.linesStartingWith(noRewardSoundPrefix()), (QStringList{told, told}));
    QCOMPARE(done, 0);
}

// An output that throws (out of memory, say) must not end the game.
void SoundFailuresAreToldOnceAndTheGameGoesOn::anythingThrownWhileOpeningStaysInTheControl()
{
    // An output whose open throws; seekToStart and play only count calls, and the count must stay
    // at zero.
    class ThrowingOutput final : public WaveOutput
    {
    public:
        OpenOutcome open(std::shared_ptr<const WaveSound>, QString &) override { throw std::bad_alloc(); }
        void seekToStart() override { ++calls; }
        void play() override { ++calls; }
        int calls = 0;
    };
    const QString file =
        m_files.writeSound(QStringLiteral("throws.wav"), WaveFixture::distinctSamples(2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto output = std::make_unique<ThrowingOutput>();
    ThrowingOutput &device = *output;
    MultimediaControl control(std::move(output));
    StderrCapture stderrCapture;
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        openLikeTheGame(control, file);
        playLikeTheGame(control);
    }());
    const QStringList lines = stderrCapture.linesStartingWith(noRewardSoundPrefix());
    QCOMPARE(lines.size(), 1);
    // The one line names the file whose sound was lost.
    QVERIFY2(lines.first().contains(file), qPrintable(lines.first()));
    // Once open has thrown, the control never calls the output again.
    QCOMPARE(device.calls, 0);
}

void SoundFailuresAreToldOnceAndTheGameGoesOn::anUnknownCommandIsToldOnceAndLeavesTheDeviceWorking()
{
    const QString file =
        m_files.writeSound(QStringLiteral("stop.wav"), WaveFixture::distinctSamples(2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto output = std::make_unique<DeliveringWaveOutput>();
    DeliveringWaveOutput &device = *output;
    MultimediaControl control(std::move(output));
    StderrCapture stderrCapture;

    openLikeTheGame(control, file);
    // Five unknown commands in a row give a single line.
    for (int click = 0; click < Clicks; ++click)
        control.setCommand(QStringLiteral("eject"));
    playLikeTheGame(control);

    const QStringList lines = stderrCapture.linesStartingWith(noRewardSoundPrefix());
    QCOMPARE(lines.size(), 1);
    // The line quotes the unknown command.
    QVERIFY(lines.first().contains(QStringLiteral("\"eject\"")));
    // After the unknown commands, every prev and play pair still plays.
    QCOMPARE(device.plays(), Clicks);
}

void SoundFailuresAreToldOnceAndTheGameGoesOn::clicksBeforeOpenAreToldOnce()
{
    auto output = std::make_unique<DeliveringWaveOutput>();
    DeliveringWaveOutput &device = *output;
    MultimediaControl control(std::move(output));
    StderrCapture stderrCapture;
    // Clicks with no open before them: one line for all 10 commands.
    playLikeTheGame(control);
    QCOMPARE(stderrCapture.linesStartingWith(noRewardSoundPrefix()).size(), 1);
    QCOMPARE(device.plays(), 0);
    // The output is neither opened nor played.
    QCOMPARE(device.opens(), 0);
}

QTEST_MAIN(SoundFailuresAreToldOnceAndTheGameGoesOn)
#include "test_multimedia_control_failures.moc"
