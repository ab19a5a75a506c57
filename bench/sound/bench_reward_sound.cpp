// SPDX-License-Identifier: MIT
//
// The reward chime on a real sound server (a private PulseAudio daemon with
// a null sink): how soon a play is heard after the call, whether every play
// and every restart is heard whole, on a quiet machine, with every core
// busy, and with this process stopped for 200 ms right after the call; and
// what the open, silent output costs, here and in the server. Prints
// figures; judges nothing.
//
// The sound played is a ramp (each sample one step above the last), so the
// frame where a play begins is exact in the recording of the sink's monitor,
// and so is every frame missing from it.

#include "runtime/sound/multimedia_control.h"
#include "runtime/sound/pulse_wave_output.h"
#include "support/monitor_recorder.h"
#include "support/pulse_daemon.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int Plays = 50;
constexpr int RampFrames = 13230; // 0.3 s
constexpr int RampFirstValue = 1000;
constexpr int RampMs = 1000 * RampFrames / MonitorRecorder::Rate;
constexpr int RampCheckFrames = 16;
constexpr int RestartAfterMs = 150;
constexpr int JitterMs = 25; // spreads the calls over the sink's mixing period
constexpr int DoneWithinMs = 3000;
constexpr int StoppedMs = 200;
constexpr int IdleSeconds = 20;

double wallMicroseconds()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

void wait(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

bool writeRamp(const QString &path)
{
    SF_INFO info{};
    info.samplerate = MonitorRecorder::Rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> ramp(RampFrames);
    for (int frame = 0; frame < RampFrames; ++frame)
        ramp[static_cast<std::size_t>(frame)] = static_cast<short>(RampFirstValue + frame);
    const bool written = sf_writef_short(file, ramp.data(), RampFrames) == RampFrames;
    sf_close(file);
    return written;
}

// Where a play of the ramp begins, and how many of its first frames are
// missing: a start whose first frames were lost shows up with a later ramp
// value; the frame where the ramp's first value would have been is noted.
struct HeardStart
{
    std::size_t frame;
    int lostFrames;
};

std::vector<HeardStart> rampStarts(const std::vector<short> &heard)
{
    std::vector<HeardStart> starts;
    for (std::size_t at = 1; at + RampCheckFrames < heard.size(); ++at) {
        const int value = heard[at];
        if (value < RampFirstValue || value == heard[at - 1] + 1)
            continue;
        bool ramp = true;
        for (int step = 1; step < RampCheckFrames && ramp; ++step)
            ramp = heard[at + static_cast<std::size_t>(step)] == value + step;
        const int lost = value - RampFirstValue;
        if (ramp && static_cast<std::size_t>(lost) <= at)
            starts.push_back({at - static_cast<std::size_t>(lost), lost});
    }
    return starts;
}

// A play heard whole: every frame of the ramp, in order, from its first
// value, and silence right after it.
bool heardWhole(const std::vector<short> &heard, const HeardStart &start)
{
    if (start.lostFrames != 0 || start.frame + RampFrames >= heard.size())
        return false;
    for (int frame = 0; frame < RampFrames; ++frame) {
        if (heard[start.frame + static_cast<std::size_t>(frame)] != RampFirstValue + frame)
            return false;
    }
    return heard[start.frame + RampFrames] == 0;
}

// A play cut by a restart: the ramp up to some frame, then silence until the
// restart is heard; never anything else, and never both at once.
bool heardUntilCut(const std::vector<short> &heard, const HeardStart &start, std::size_t restartFrame)
{
    if (start.lostFrames != 0)
        return false;
    bool silent = false;
    for (std::size_t at = start.frame; at < restartFrame; ++at) {
        const std::size_t frame = at - start.frame;
        silent = silent || heard[at] == 0;
        const bool expected = silent ? heard[at] == 0 : frame < RampFrames && heard[at] == RampFirstValue + static_cast<int>(frame);
        if (!expected)
            return false;
    }
    return true;
}

struct Call
{
    double wallMicroseconds;
    bool restart; // the second call of a pair, while the first still plays
    bool firstOfPair;
};

struct Figures
{
    std::vector<double> firstLatencyMs;
    std::vector<double> restartLatencyMs;
    int calls = 0;
    int startsHeard = 0;
    int playsWhole = 0;
    int restartsWhole = 0;
    int firstOfPairUntouched = 0; // the ramp up to the restart, nothing else
};

double median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double largest(const std::vector<double> &values)
{
    return values.empty() ? std::nan("") : *std::max_element(values.begin(), values.end());
}

// Every core kept busy by a process that spins, as other work on a loaded
// desktop would; they end with this object.
class CpuBurners
{
public:
    explicit CpuBurners(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto &burner = m_burners.emplace_back(std::make_unique<QProcess>());
            burner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            burner->waitForStarted();
        }
    }
    ~CpuBurners()
    {
        for (auto &burner : m_burners) {
            burner->kill();
            burner->waitForFinished();
        }
    }
    CpuBurners(const CpuBurners &) = delete;
    CpuBurners &operator=(const CpuBurners &) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_burners;
};

// Stops this whole process, every thread of it, for a while, as a busy or
// swapping machine may; another process wakes it again.
void stopThisProcessFor(int ms)
{
    const QString pid = QString::number(getpid());
    QProcess::startDetached(QStringLiteral("sh"),
                            {QStringLiteral("-c"), QStringLiteral("kill -STOP %1; sleep %2; kill -CONT %1").arg(pid).arg(ms / 1000.0)});
}

class Bench
{
public:
    Bench(MultimediaControl &control, const PulseDaemon &daemon)
        : m_control(control)
        , m_daemon(daemon)
    {
        QObject::connect(&control, &MultimediaControl::done, &control, [this](qint16 &) { ++m_done; });
    }

    // Plays alone, then pairs of a play and a restart while it plays.
    Figures run(const std::function<void()> &afterCall)
    {
        MonitorRecorder monitor;
        QString failure;
        if (!monitor.start(m_daemon.monitorSource(), failure)) {
            std::fprintf(stderr, "bench: cannot record the monitor: %s\n", qPrintable(failure));
            std::exit(EXIT_FAILURE);
        }
        std::vector<Call> calls;
        calls.reserve(3 * Plays);
        for (int play = 0; play < Plays; ++play) {
            wait(100 + m_jitter(m_random));
            call(calls, {wallMicroseconds(), false, false}, afterCall);
            untilDone();
        }
        for (int pair = 0; pair < Plays; ++pair) {
            wait(100 + m_jitter(m_random));
            call(calls, {wallMicroseconds(), false, true}, afterCall);
            wait(RestartAfterMs + m_jitter(m_random));
            call(calls, {wallMicroseconds(), true, false}, afterCall);
            untilDone();
        }
        wait(300);
        if (!monitor.catchUp(failure))
            std::fprintf(stderr, "bench: %s\n", qPrintable(failure));
        return figures(calls, monitor);
    }

private:
    void call(std::vector<Call> &calls, Call made, const std::function<void()> &afterCall)
    {
        calls.push_back(made);
        m_lastCallMicroseconds = made.wallMicroseconds;
        m_control.setCommand(QStringLiteral("prev"));
        m_control.setCommand(QStringLiteral("play"));
        if (afterCall)
            afterCall();
    }

    // Until the last play has ended: its Done, and at least the ramp's length
    // after the last call (a stopped process may make a "restart" come after
    // the first play's end, and that play's Done then comes first).
    void untilDone()
    {
        ++m_expectedDone;
        const QDeadlineTimer deadline(DoneWithinMs);
        while (m_done < m_expectedDone && !deadline.hasExpired())
            wait(1);
        m_done = m_expectedDone; // a missing or extra Done must not shift the next waits
        const double sinceCallMs = (wallMicroseconds() - m_lastCallMicroseconds) / 1000.0;
        wait(std::max(0, RampMs + 50 - static_cast<int>(sinceCallMs)));
    }

    static Figures figures(const std::vector<Call> &calls, const MonitorRecorder &monitor)
    {
        const std::vector<short> heard = monitor.samples();
        const std::vector<HeardStart> starts = rampStarts(heard);
        Figures figures;
        figures.calls = static_cast<int>(calls.size());
        figures.startsHeard = static_cast<int>(starts.size());
        if (starts.size() != calls.size())
            return figures;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const double latencyMs = (monitor.heardAtMicroseconds(starts[i].frame) - calls[i].wallMicroseconds) / 1000.0;
            if (calls[i].firstOfPair) {
                figures.firstOfPairUntouched += heardUntilCut(heard, starts[i], starts[i + 1].frame);
                continue;
            }
            (calls[i].restart ? figures.restartLatencyMs : figures.firstLatencyMs).push_back(latencyMs);
            (calls[i].restart ? figures.restartsWhole : figures.playsWhole) += heardWhole(heard, starts[i]);
        }
        return figures;
    }

    MultimediaControl &m_control;
    const PulseDaemon &m_daemon;
    std::mt19937 m_random{12345};
    std::uniform_int_distribution<int> m_jitter{0, JitterMs};
    int m_done = 0;
    int m_expectedDone = 0;
    double m_lastCallMicroseconds = 0;
};

void printFigures(const char *condition, const Figures &figures)
{
    std::printf("%-22s %6d %6d   %7.2f %7.2f   %7.2f %7.2f   %5d/%-3d %5d/%-3d %5d/%-3d\n", condition, figures.calls, figures.startsHeard,
                median(figures.firstLatencyMs), largest(figures.firstLatencyMs), median(figures.restartLatencyMs),
                largest(figures.restartLatencyMs), figures.playsWhole, Plays, figures.restartsWhole, Plays, figures.firstOfPairUntouched,
                Plays);
}

double cpuSecondsOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nan("");
    // The command name may hold spaces: count the fields after its ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nan("");
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

QString sinkState(const PulseDaemon &daemon)
{
    QProcess pactl;
    pactl.setProcessEnvironment(daemon.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    pactl.waitForFinished();
    const QList<QByteArray> fields = pactl.readAllStandardOutput().trimmed().split('\t');
    return fields.size() >= 5 ? QString::fromUtf8(fields[4]) : QStringLiteral("?");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PulseDaemon daemon;
    QString failure;
    if (!daemon.start(failure)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(failure));
        return EXIT_FAILURE;
    }
    qputenv("PULSE_SERVER", daemon.serverAddress().toUtf8());
    QTemporaryDir folder;
    const QString ramp = folder.filePath(QStringLiteral("ramp.wav"));
    if (!writeRamp(ramp)) {
        std::fprintf(stderr, "bench: cannot write %s\n", qPrintable(ramp));
        return EXIT_FAILURE;
    }

    MultimediaControl control(makeSystemWaveOutput());
    control.setFileName(ramp);
    control.setDeviceType(QStringLiteral("waveaudio"));
    control.setCommand(QStringLiteral("open"));
    if (!control.failures().isEmpty())
        return EXIT_FAILURE;

    Bench bench(control, daemon);
    const int cores = QThread::idealThreadCount();
    std::printf("%d plays alone and %d restarts 150-175 ms into a play, per condition; the ramp is 0.3 s\n", Plays, Plays);
    std::printf("                        calls starts   call->heard, first  call->heard, restart   plays   restarts  cut play\n");
    std::printf("condition                             median     max     median     max      whole   whole     untouched\n");
    printFigures("quiet machine", bench.run(nullptr));
    {
        const CpuBurners burners(cores);
        printFigures(qPrintable(QStringLiteral("%1 cores busy").arg(cores)), bench.run(nullptr));
    }
    printFigures("stopped 200 ms at call", bench.run([] { stopThisProcessFor(StoppedMs); }));

    // The control stays open and silent, as between correct picks.
    const qint64 serverPid = daemon.processId();
    const double ownBefore = cpuSecondsOf(getpid());
    const double serverBefore = cpuSecondsOf(static_cast<pid_t>(serverPid));
    const auto idleStart = std::chrono::steady_clock::now();
    QStringList states;
    for (int quarter = 0; quarter < 4; ++quarter) {
        QThread::msleep(IdleSeconds * 1000 / 4);
        states << sinkState(daemon);
    }
    const double idleSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    const double own = 100.0 * (cpuSecondsOf(getpid()) - ownBefore) / idleSeconds;
    const double server = 100.0 * (cpuSecondsOf(static_cast<pid_t>(serverPid)) - serverBefore) / idleSeconds;
    std::printf("open and silent for %.0f s, %% of one core (resolution %.3f %%): this process %.3f, sound server %.3f\n", idleSeconds,
                100.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / idleSeconds, own, server);
    std::printf("sink state while silent: %s\n", qPrintable(states.join(QLatin1Char(' '))));
    return EXIT_SUCCESS;
}
