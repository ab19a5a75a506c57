// SPDX-License-Identifier: MIT
#include "monitor_recording.h"
#include "pulse_daemon.h"
#include "runtime/sound/multimedia_control.h"
#include "runtime/sound/pulse_wave_output.h"
#include "runtime/sound/wave_file.h"
#include "sound_search.h"
#include "stderr_capture.h"

#include <QTest>

// The shipped control, output and chime on a real sound server: what the
// server's sink plays is recorded from its monitor and searched for the chime.
class TestPulseWaveOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aPlayIsHeardWholeAndOnce();
    void aRestartWhilePlayingIsHeardFromTheStartWithNothingOldAfterIt();
    void aServerThatGoesAwayIsToldOnceAndLaterClicksDoNothing();

private:
    bool startDaemon(PulseDaemon &daemon);
    std::unique_ptr<MultimediaControl> openedControl();
    std::vector<short> recordWhile(const std::function<void(MultimediaControl &)> &game);
    void expectOnSomeTry(const std::function<void(MultimediaControl &)> &game,
                         const std::function<QString(const std::vector<short> &)> &check);
    static QString silenceOutside(const std::vector<short> &recording, std::ptrdiff_t from, std::ptrdiff_t to);

    PulseDaemon m_daemon;
    std::shared_ptr<const WaveSound> m_chime;
};

namespace {

// The monitor's first data come a good while after parecord starts.
constexpr int MonitorWarmUpMs = 2500;
// How long the first play runs before the restart.
constexpr int RestartAfterMs = 300;
constexpr int AfterEndMs = 300;
// The longest wait for done after the game's commands.
constexpr int DoneWithinMs = 10000;
// The null sink at the file's own format passes samples through untouched.
constexpr int Tolerance = 2;
// The largest absolute sample that still counts as silence.
constexpr int Silence = 2;
// A loud stretch of the chime that identifies a position in it.
constexpr std::size_t KeyStart = 4410;
constexpr std::size_t KeyLength = 2048;

// The start of every stderr line the control writes for a sound failure.
const QString Prefix = QStringLiteral("matching-game: no reward sound: ");

} // namespace

// Returns false with a warning where the daemon cannot start, so the test can be skipped.
bool TestPulseWaveOutput::startDaemon(PulseDaemon &daemon)
{
    QString failure;
    if (daemon.start(failure))
        return true;
    // CI installs the daemon; there, a failure to start is a failure.
    if (qEnvironmentVariableIsSet("CI"))
        qFatal("cannot start a PulseAudio daemon: %s", qPrintable(failure));
    qWarning("cannot start a PulseAudio daemon: %s", qPrintable(failure));
    return false;
}

void TestPulseWaveOutput::initTestCase()
{
    QString failure;
    m_chime = readWaveFile(QStringLiteral(MATCHING_GAME_REWARD_SOUND), failure);
    QVERIFY2(m_chime, qPrintable(failure));
    // The chime must be in the sink's format, so that the sink passes it through untouched.
    QCOMPARE(m_chime->channels, PulseDaemon::SinkChannels);
    QCOMPARE(m_chime->sampleRate, PulseDaemon::SinkRate);
    if (!startDaemon(m_daemon))
        QSKIP("no PulseAudio daemon could be started here; install pulseaudio and pulseaudio-utils");
    // PULSE_SERVER points the real output at this test's daemon.
    qputenv("PULSE_SERVER", m_daemon.serverAddress().toUtf8());
}

void TestPulseWaveOutput::cleanupTestCase()
{
    m_daemon.stop();
}

std::unique_ptr<MultimediaControl> TestPulseWaveOutput::openedControl()
{
    // Uses the output the game ships with, not a fake one.
    auto control = std::make_unique<MultimediaControl>(makeSystemWaveOutput());
    control->setFileName(QStringLiteral(MATCHING_GAME_REWARD_SOUND));
    control->setDeviceType(QStringLiteral("waveaudio"));
    control->setCommand(QStringLiteral("open"));
    control->setVisible(false);
    return control;
}

// Opens a control, records the sink's monitor around the game's commands and returns the
// recording, or an empty one when the control failed or done was not raised exactly once.
std::vector<short> TestPulseWaveOutput::recordWhile(const std::function<void(MultimediaControl &)> &game)
{
    const auto control = openedControl();
    if (!control->failures().isEmpty())
        qWarning("%s", qPrintable(control->failures().join(QLatin1Char('\n'))));
    int done = 0;
    // The control is the context object, so the connection ends with the control.
    QObject::connect(control.get(), &MultimediaControl::done, control.get(), [&done](qint16 &) { ++done; });
    MonitorRecording recording(m_daemon);
    QString failure;
    if (!recording.start(failure))
        qWarning("%s", qPrintable(failure));
    // Waits for the monitor to warm up, so the start of the chime is not lost.
    QTest::qWait(MonitorWarmUpMs);
    game(*control);
    // The result is ignored because done is checked after the recording stops.
    static_cast<void>(QTest::qWaitFor([&done] { return done > 0; }, DoneWithinMs));
    // Keeps recording a while after done, so anything heard after the chime is caught.
    QTest::qWait(AfterEndMs);
    if (!recording.stop(failure))
        qWarning("%s", qPrintable(failure));
    if (done != 1)
        qWarning("done was raised %d times", done);
    return control->failures().isEmpty() && done == 1 ? recording.samples() : std::vector<short>{};
}

// What is wrong with a recording, or nothing. A sink can drop a few
// milliseconds when the machine is loaded, so a recording that fails is made
// again before the test fails; a cut start or an overlap fails every time.
using RecordingCheck = std::function<QString(const std::vector<short> &)>;

void TestPulseWaveOutput::expectOnSomeTry(const std::function<void(MultimediaControl &)> &game, const RecordingCheck &check)
{
    // Up to 3 recordings; the last failure is the one reported.
    constexpr int Tries = 3;
    QString failure;
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        const std::vector<short> heard = recordWhile(game);
        // An empty recording means recordWhile found a failure, so check is not run on it.
        failure = heard.empty() ? QStringLiteral("the control failed, or done was not raised once") : check(heard);
        if (failure.isEmpty())
            return;
        qWarning("try %d of %d: %s", attempt, Tries, qPrintable(failure));
    }
    QFAIL(qPrintable(failure));
}

// Reports a sound above Silence before from or after to; an empty string means both stretches are
// quiet.
QString TestPulseWaveOutput::silenceOutside(const std::vector<short> &recording, std::ptrdiff_t from, std::ptrdiff_t to)
{
    if (SoundSearch::loudest(recording, 0, from) > Silence)
        return QStringLiteral("something was heard before the chime");
    if (SoundSearch::loudest(recording, to, static_cast<std::ptrdiff_t>(recording.size())) > Silence)
        return QStringLiteral("something was heard after the chime");
    return {};
}

void TestPulseWaveOutput::aPlayIsHeardWholeAndOnce()
{
    const auto play = [](MultimediaControl &control) {
        control.setCommand(QStringLiteral("prev"));
        control.setCommand(QStringLiteral("play"));
    };
    expectOnSomeTry(play, [this](const std::vector<short> &heard) -> QString {
        // Every place where the key stretch of the chime is found in the recording.
        const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
        if (starts.size() != 1)
            return QStringLiteral("the chime was heard %1 times").arg(starts.size());
        const std::size_t length = m_chime->samples.size();
        // The whole chime, from the start found, must match within Tolerance.
        if (SoundSearch::largestDifference(heard, starts.front(), m_chime->samples, length) > Tolerance)
            return QStringLiteral("the chime was not heard whole");
        return silenceOutside(heard, starts.front(), starts.front() + static_cast<std::ptrdiff_t>(length));
    });
}

void TestPulseWaveOutput::aRestartWhilePlayingIsHeardFromTheStartWithNothingOldAfterIt()
{
    // Restarts while the first play is still sounding.
    const auto playAndRestart = [](MultimediaControl &control) {
        control.setCommand(QStringLiteral("prev"));
        control.setCommand(QStringLiteral("play"));
        QTest::qWait(RestartAfterMs);
        control.setCommand(QStringLiteral("prev"));
        control.setCommand(QStringLiteral("play"));
    };
    expectOnSomeTry(playAndRestart, [this](const std::vector<short> &heard) -> QString {
        const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
        if (starts.size() != 2)
            return QStringLiteral("the chime was heard %1 times, not twice").arg(starts.size());
        const std::ptrdiff_t first = starts[0];
        const std::ptrdiff_t again = starts[1];
        const std::size_t length = m_chime->samples.size();
        // cut is the distance between the two starts; it must lie past the key stretch and before
        // the chime's end, so the restart came while the first play was still going.
        const auto cut = static_cast<std::size_t>(again - first);
        if (cut <= KeyStart + KeyLength || cut >= length)
            return QStringLiteral("the restart was not heard while the first play went on");
        // The first play is heard untouched up to the restart, or silence where
        // the server had nothing yet of the new one: never anything else.
        for (std::size_t i = 0; i < cut; ++i) {
            const int was = heard[static_cast<std::size_t>(first) + i];
            // A sample fails only if it is neither close to the chime nor silent.
            if (std::abs(was - m_chime->samples[i]) > Tolerance && std::abs(was) > Silence)
                return QStringLiteral("sample %1 of the first play was neither the chime nor silence").arg(i);
        }
        // From the restart on, the chime alone from its start: nothing of the old play mixed in.
        if (SoundSearch::largestDifference(heard, again, m_chime->samples, length) > Tolerance)
            return QStringLiteral("the restarted chime was not heard whole and alone");
        qInfo("restart heard %.1f ms after the first start", 1000.0 * static_cast<double>(cut) / PulseDaemon::SinkRate);
        // Nothing may be heard before the first start or after the restarted chime ends.
        return silenceOutside(heard, first, again + static_cast<std::ptrdiff_t>(length));
    });
}

void TestPulseWaveOutput::aServerThatGoesAwayIsToldOnceAndLaterClicksDoNothing()
{
    // A second daemon, so killing it leaves m_daemon running for the other tests.
    PulseDaemon shortLived;
    if (!startDaemon(shortLived))
        QSKIP("no second PulseAudio daemon could be started here");
    // Only this control is opened against the short-lived daemon; PULSE_SERVER is set back at
    // once, so later controls use m_daemon.
    qputenv("PULSE_SERVER", shortLived.serverAddress().toUtf8());
    StderrCapture stderrCapture;
    const auto control = openedControl();
    qputenv("PULSE_SERVER", m_daemon.serverAddress().toUtf8());
    QVERIFY(control->failures().isEmpty());
    control->setCommand(QStringLiteral("prev"));
    control->setCommand(QStringLiteral("play"));

    // The server is killed while the chime plays.
    shortLived.kill();
    QTRY_COMPARE(control->failures().size(), 1);
    // Three more clicks after the loss must not write another line.
    for (int click = 0; click < 3; ++click) {
        control->setCommand(QStringLiteral("prev"));
        control->setCommand(QStringLiteral("play"));
    }
    // A short wait, so a late line would still be caught before counting.
    QTest::qWait(100);
    const QStringList lines = stderrCapture.linesStartingWith(Prefix);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("sound server")), qPrintable(lines.first()));
}

QTEST_MAIN(TestPulseWaveOutput)
#include "test_pulse_wave_output.moc"
