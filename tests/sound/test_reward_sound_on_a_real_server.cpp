// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"
#include "runtime/sound/pulse_wave_output.h"
#include "runtime/sound/wave_file.h"
#include "support/monitor_recorder.h"
#include "support/pulse_daemon.h"
#include "support/sound_search.h"
#include "support/stderr_capture.h"

#include <QProcess>
#include <QTest>

#include <unistd.h>

// The shipped control, output and chime on a real sound server: what the
// server's sink plays is recorded from its monitor, in this process and
// without loss, and searched for the chime sample by sample.
class RewardSoundIsHeardWholeOnARealServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aPlayIsHeardWholeAndOnce();
    void aRestartWhilePlayingIsHeardFromTheStartWithNothingOldAfterIt();
    void aPlayIsHeardWholeWhenTheGameStopsRightAfterAskingForIt();
    void nothingPlaysWhileTheGameIsSilentAndTheSoundIsAnEventSoundOfTheGame();
    void aServerThatGoesAwayIsToldOnceAndOneThatComesBackIsUsedAgain();

private:
    bool startDaemon(PulseDaemon &daemon);
    std::unique_ptr<MultimediaControl> openedControl();
    std::vector<short> recordWhile(MonitorRecorder &recorder, MultimediaControl &control, const std::function<void()> &game);
    QString pactl(const PulseDaemon &daemon, const QStringList &arguments);
    bool streamRuns();
    void verifyHeardWholeOnceAt(const std::vector<short> &heard, std::ptrdiff_t start);

    PulseDaemon m_daemon;
    // One recording for the whole run: a recorder that joins the sink just
    // before a play changes the sink's latency under it.
    MonitorRecorder m_recorder;
    std::shared_ptr<const WaveSound> m_chime;
};

namespace {

constexpr int FirstTurnMs = 1800;
constexpr int RestartAfterMs = 300;
constexpr int AfterEndMs = 200;
constexpr int DoneWithinMs = 10000;
constexpr int StoppedMs = 200;
// The null sink at the file's own format passes samples through untouched.
constexpr int Tolerance = 2;
constexpr int Silence = 2;
// A loud stretch of the chime that identifies a position in it.
constexpr std::size_t KeyStart = 4410;
constexpr std::size_t KeyLength = 2048;

void clickRight(MultimediaControl &control)
{
    control.setCommand(QStringLiteral("prev"));
    control.setCommand(QStringLiteral("play"));
}

} // namespace

bool RewardSoundIsHeardWholeOnARealServer::startDaemon(PulseDaemon &daemon)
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

void RewardSoundIsHeardWholeOnARealServer::initTestCase()
{
    QString failure;
    m_chime = readWaveFile(QStringLiteral(MATCHING_GAME_REWARD_SOUND), failure);
    QVERIFY2(m_chime, qPrintable(failure));
    QCOMPARE(m_chime->channels, PulseDaemon::SinkChannels);
    QCOMPARE(m_chime->sampleRate, PulseDaemon::SinkRate);
    if (!startDaemon(m_daemon))
        QSKIP("no PulseAudio daemon could be started here; install pulseaudio and pulseaudio-utils");
    qputenv("PULSE_SERVER", m_daemon.serverAddress().toUtf8());
    QString recording;
    QVERIFY2(m_recorder.start(m_daemon.monitorSource(), recording), qPrintable(recording));
}

void RewardSoundIsHeardWholeOnARealServer::cleanupTestCase()
{
    m_recorder.stop();
    m_daemon.stop();
}

std::unique_ptr<MultimediaControl> RewardSoundIsHeardWholeOnARealServer::openedControl()
{
    auto control = std::make_unique<MultimediaControl>(makeSystemWaveOutput());
    control->setFileName(QStringLiteral(MATCHING_GAME_REWARD_SOUND));
    control->setDeviceType(QStringLiteral("waveaudio"));
    control->setCommand(QStringLiteral("open"));
    control->setVisible(false);
    // As in the game, where a correct click comes a whole turn after load at
    // the earliest: a stream only just opened can lose a play's first
    // milliseconds (the output holds plays back for a while, not always long
    // enough on a loaded machine).
    QTest::qWait(FirstTurnMs);
    return control;
}

// Records the sink while the game does its part, until Done was raised for
// the play that reaches its end, and a little after.
std::vector<short> RewardSoundIsHeardWholeOnARealServer::recordWhile(MonitorRecorder &recorder, MultimediaControl &control,
                                                                     const std::function<void()> &game)
{
    int done = 0;
    const auto counting = QObject::connect(&control, &MultimediaControl::done, &control, [&done](qint16 &) { ++done; });
    const std::size_t from = recorder.sampleCount();
    game();
    const bool ended = QTest::qWaitFor([&] { return done > 0; }, DoneWithinMs);
    QTest::qWait(AfterEndMs);
    QString failure;
    if (!recorder.catchUp(failure))
        qFatal("%s", qPrintable(failure));
    QObject::disconnect(counting);
    if (done != 1)
        qWarning("done was raised %d times, not once", done);
    if (!ended || done != 1)
        return {};
    const std::vector<short> all = recorder.samples();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

QString RewardSoundIsHeardWholeOnARealServer::pactl(const PulseDaemon &daemon, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(daemon.clientEnvironment());
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool RewardSoundIsHeardWholeOnARealServer::streamRuns()
{
    return pactl(m_daemon, {QStringLiteral("list"), QStringLiteral("sink-inputs")}).contains(QStringLiteral("Corked: no"));
}

void RewardSoundIsHeardWholeOnARealServer::verifyHeardWholeOnceAt(const std::vector<short> &heard, std::ptrdiff_t start)
{
    const std::size_t length = m_chime->samples.size();
    QCOMPARE(SoundSearch::largestDifference(heard, start, m_chime->samples, length), 0);
    QVERIFY2(SoundSearch::loudest(heard, 0, start) <= Silence, "something was heard before the chime");
    QVERIFY2(SoundSearch::loudest(heard, start + static_cast<std::ptrdiff_t>(length), static_cast<std::ptrdiff_t>(heard.size())) <= Silence,
             "something was heard after the chime");
}

void RewardSoundIsHeardWholeOnARealServer::aPlayIsHeardWholeAndOnce()
{
    const auto control = openedControl();
    QCOMPARE(control->failures(), QStringList());
    const std::vector<short> heard = recordWhile(m_recorder, *control, [&] { clickRight(*control); });
    QVERIFY2(!heard.empty(), "the play did not come to its end");
    const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
    QCOMPARE(starts.size(), std::size_t{1});
    verifyHeardWholeOnceAt(heard, starts.front());
}

void RewardSoundIsHeardWholeOnARealServer::aRestartWhilePlayingIsHeardFromTheStartWithNothingOldAfterIt()
{
    const auto control = openedControl();
    const std::vector<short> heard = recordWhile(m_recorder, *control, [&] {
        clickRight(*control);
        // The restart comes while the first play goes on: counted from when
        // the server runs the stream (a stream only just opened starts late).
        QVERIFY(QTest::qWaitFor([&] { return streamRuns(); }, DoneWithinMs));
        QTest::qWait(RestartAfterMs);
        clickRight(*control);
    });
    QVERIFY2(!heard.empty(), "the restarted play did not come to its end");
    const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
    QCOMPARE(starts.size(), std::size_t{2});
    const std::ptrdiff_t first = starts[0];
    const std::ptrdiff_t again = starts[1];
    const std::size_t length = m_chime->samples.size();
    const auto cut = static_cast<std::size_t>(again - first);
    QVERIFY2(cut > KeyStart + KeyLength && cut < length, "the restart was not heard while the first play went on");
    qInfo("restart heard %.1f ms after the first start", 1000.0 * static_cast<double>(cut) / PulseDaemon::SinkRate);
    // The first play untouched up to where it was cut, then silence until
    // the restart is heard: never anything else, never both at once.
    QVERIFY2(SoundSearch::loudest(heard, 0, first) <= Silence, "something was heard before the chime");
    std::size_t matched = 0;
    while (matched < cut && std::abs(heard[static_cast<std::size_t>(first) + matched] - m_chime->samples[matched]) <= Tolerance)
        ++matched;
    QVERIFY2(SoundSearch::loudest(heard, first + static_cast<std::ptrdiff_t>(matched), again) <= Silence,
             qPrintable(QStringLiteral("after %1 samples the cut play was neither the chime nor silence").arg(matched)));
    // From the restart on, the chime alone from its start, and then silence.
    QCOMPARE(SoundSearch::largestDifference(heard, again, m_chime->samples, length), 0);
    QVERIFY2(SoundSearch::loudest(heard, again + static_cast<std::ptrdiff_t>(length), static_cast<std::ptrdiff_t>(heard.size())) <= Silence,
             "something was heard after the restarted chime");
}

// Once asked for, the whole chime is on the server: a game that is not
// scheduled for a while (a busy or swapping machine) cuts no hole in it.
void RewardSoundIsHeardWholeOnARealServer::aPlayIsHeardWholeWhenTheGameStopsRightAfterAskingForIt()
{
    const auto control = openedControl();
    const QString pid = QString::number(getpid());
    const std::vector<short> heard = recordWhile(m_recorder, *control, [&] {
        clickRight(*control);
        QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("kill -STOP %1; sleep %2; kill -CONT %1").arg(pid).arg(StoppedMs / 1000.0)});
    });
    QVERIFY2(!heard.empty(), "the play did not come to its end");
    const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
    QCOMPARE(starts.size(), std::size_t{1});
    verifyHeardWholeOnceAt(heard, starts.front());
}

void RewardSoundIsHeardWholeOnARealServer::nothingPlaysWhileTheGameIsSilentAndTheSoundIsAnEventSoundOfTheGame()
{
    const auto control = openedControl();
    QCOMPARE(control->failures(), QStringList());
    const auto runningInputs = [&] { return pactl(m_daemon, {QStringLiteral("list"), QStringLiteral("sink-inputs")}); };
    QVERIFY2(runningInputs().contains(QStringLiteral("Corked: yes")), qPrintable(runningInputs()));

    int done = 0;
    connect(control.get(), &MultimediaControl::done, this, [&done](qint16 &) { ++done; });
    clickRight(*control);
    // The play itself is short; what it sounds like is the other tests'.
    const QString playing = runningInputs();
    QVERIFY2(playing.contains(QStringLiteral("media.role = \"event\"")), qPrintable(playing));
    QVERIFY2(playing.contains(QStringLiteral("application.name = \"%1\"").arg(QCoreApplication::applicationName())), qPrintable(playing));
    QVERIFY2(playing.contains(QStringLiteral("application.icon_name = \"%1\"").arg(QCoreApplication::applicationName())),
             qPrintable(playing));

    QTRY_COMPARE_WITH_TIMEOUT(done, 1, DoneWithinMs);
    QTRY_VERIFY2(runningInputs().contains(QStringLiteral("Corked: yes")), "the stream still runs after the chime");
    // Nothing else holds the sink, so it may go idle and then to sleep.
    QTRY_VERIFY_WITH_TIMEOUT(
        !pactl(m_daemon, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}).contains(QStringLiteral("RUNNING")),
        DoneWithinMs);
}

void RewardSoundIsHeardWholeOnARealServer::aServerThatGoesAwayIsToldOnceAndOneThatComesBackIsUsedAgain()
{
    PulseDaemon restarting;
    if (!startDaemon(restarting))
        QSKIP("no second PulseAudio daemon could be started here");
    qputenv("PULSE_SERVER", restarting.serverAddress().toUtf8());
    StderrCapture stderrCapture;
    const auto control = openedControl();
    QCOMPARE(control->failures(), QStringList());
    clickRight(*control);

    restarting.kill();
    QTRY_COMPARE(control->failures().size(), 1);
    // While it is away, clicks try again quietly.
    for (int click = 0; click < 3; ++click)
        clickRight(*control);
    QTest::qWait(100);
    QCOMPARE(stderrCapture.linesStartingWith(noRewardSoundPrefix()).size(), 1);
    QVERIFY2(control->failures().first().contains(QStringLiteral("sound server")), qPrintable(control->failures().first()));

    // Back at the same address, the next click is heard, whole.
    QString failure;
    QVERIFY2(restarting.start(failure), qPrintable(failure));
    MonitorRecorder recorder;
    QVERIFY2(recorder.start(restarting.monitorSource(), failure), qPrintable(failure));
    const std::vector<short> heard = recordWhile(recorder, *control, [&] { clickRight(*control); });
    QVERIFY2(!heard.empty(), "the play after the server came back did not come to its end");
    const auto starts = SoundSearch::starts(heard, m_chime->samples, KeyStart, KeyLength, Tolerance);
    QCOMPARE(starts.size(), std::size_t{1});
    verifyHeardWholeOnceAt(heard, starts.front());

    // Each loss is told once.
    restarting.kill();
    QTRY_COMPARE(control->failures().size(), 2);
    clickRight(*control);
    QTest::qWait(100);
    QCOMPARE(stderrCapture.linesStartingWith(noRewardSoundPrefix()).size(), 2);
    qputenv("PULSE_SERVER", m_daemon.serverAddress().toUtf8());
    QString recording;
    QVERIFY2(m_recorder.start(m_daemon.monitorSource(), recording), qPrintable(recording));
}

QTEST_MAIN(RewardSoundIsHeardWholeOnARealServer)
#include "test_reward_sound_on_a_real_server.moc"
