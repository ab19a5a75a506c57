// SPDX-License-Identifier: MIT
#include "runtime/sound/multimedia_control.h"
#include "runtime/sound/pulse_wave_output.h"
#include "runtime/sound/wave_file.h"
#include "support/mute_socket.h"
#include "support/stderr_capture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Without a sound server the game starts at once and plays on silently.
class WithoutASoundServerTheGamePlaysOnSilently : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other test functions: reads the chime they use and sets the default
    // server address for all of them.
    void initTestCase();
    void openFailsWithAReason_data();
    void openFailsWithAReason();
    void theControlTellsOnceAndLaterClicksLookAgainQuietly();

private:
    // Holds both socket paths the tests name, so neither can collide with a real socket elsewhere;
    // only the mute socket is ever created in it.
    QTemporaryDir m_folder;
    std::shared_ptr<const WaveSound> m_chime;
};

void WithoutASoundServerTheGamePlaysOnSilently::initTestCase()
{
    QString failure;
    m_chime = readWaveFile(QStringLiteral(MATCHING_GAME_REWARD_SOUND), failure);
    QVERIFY2(m_chime, qPrintable(failure));
    // The path is inside the temporary folder and nothing creates a file there, so any client that
    // honours this variable finds no server at all.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_folder.filePath(QStringLiteral("nobody-here"))));
}

void WithoutASoundServerTheGamePlaysOnSilently::openFailsWithAReason_data()
{
    // The reason column holds a piece of text the open failure must contain, not the whole
    // message.
    QTest::addColumn<bool>("serverHangs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing listens") << false << QStringLiteral("sound server");
    // A socket that takes the connection and then says nothing, as a hung server would.
    QTest::newRow("a server that never answers") << true << QStringLiteral("did not answer");
}

void WithoutASoundServerTheGamePlaysOnSilently::openFailsWithAReason()
{
    QFETCH(bool, serverHangs);
    QFETCH(QString, reason);
    const QString socket = m_folder.filePath(serverHangs ? QStringLiteral("mute") : QStringLiteral("nobody-here"));
    // Optional so a listening socket exists only in the hanging row; declared before the output,
    // it is destroyed after it.
    std::optional<MuteSocket> mute;
    if (serverHangs) {
        mute.emplace(socket);
        QVERIFY(mute->listening());
    }
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));

    PulseWaveOutput output;
    QString failure;
    QElapsedTimer clock;
    clock.start();
    // Only the outcome and the reason are asserted; how long a hanging server holds open() up is
    // printed, not bounded.
    QCOMPARE(output.open(m_chime, failure), OpenOutcome::Unavailable);
    qInfo("open() gave up after %lld ms: %s", static_cast<long long>(clock.elapsed()), qPrintable(failure));
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    // Once failed, the output takes further commands without harm; each play
    // looks for the server again without waiting for it.
    QElapsedTimer clicks;
    clicks.start();
    // Each pair is what the control sends on a correct click: back to the start, then play.
    for (int click = 0; click < 3; ++click) {
        output.seekToStart();
        output.play();
    }
    qInfo("three clicks took %lld ms", static_cast<long long>(clicks.elapsed()));
    // Puts back the address from initTestCase, so the next row and test function start from the
    // empty folder again.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_folder.filePath(QStringLiteral("nobody-here"))));
}

void WithoutASoundServerTheGamePlaysOnSilently::theControlTellsOnceAndLaterClicksLookAgainQuietly()
{
    StderrCapture stderrCapture;
    MultimediaControl control(makeSystemWaveOutput());
    // The lambda is called at once, so opening and the five clicks all run inside the no-exception
    // check.
    QVERIFY_THROWS_NO_EXCEPTION([&] {
        control.setFileName(QStringLiteral(MATCHING_GAME_REWARD_SOUND));
        control.setDeviceType(QStringLiteral("waveaudio"));
        control.setCommand(QStringLiteral("open"));
        control.setVisible(false);
        for (int click = 0; click < 5; ++click) {
            control.setCommand(QStringLiteral("prev"));
            control.setCommand(QStringLiteral("play"));
        }
    }());
    // Gives the event loop time to deliver anything the control reports after the calls return,
    // before the lines are counted.
    QTest::qWait(50);
    const QStringList lines = stderrCapture.linesStartingWith(noRewardSoundPrefix());
    // Six commands that reach the missing server must still leave exactly one line.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("sound server")), qPrintable(lines.first()));
}

// Creates the application object and runs each private slot in turn.
QTEST_MAIN(WithoutASoundServerTheGamePlaysOnSilently)
#include "test_reward_sound_without_a_server.moc"
