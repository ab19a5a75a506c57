// SPDX-License-Identifier: MIT
//
// How soon the reward chime is heard after a correct pick, on a real sound
// server (a private PulseAudio daemon with a null sink), and what the open,
// silent sound output costs in CPU. Prints a table; judges nothing.
//
// The sound played is a ramp (each sample one step above the last), so the
// frame where a play begins is exact in the recording of the sink's monitor.

#include "pulse_daemon.h"
#include "runtime/sound/multimedia_control.h"
#include "runtime/sound/pulse_wave_output.h"
#include "timed_monitor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int Trials = 20;
constexpr int RampFrames = 22050; // half a second
constexpr int RampFirstValue = 1000;
constexpr int RampCheckFrames = 16;
constexpr int MonitorWarmUpMs = 2500;
constexpr int RestartAfterMs = 200;
constexpr int JitterMs = 25; // spreads the calls over the sink's mixing period
constexpr int DoneWithinMs = 3000;
constexpr int IdleSeconds = 10;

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
    info.samplerate = TimedMonitor::Rate;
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

// Where each play of the ramp begins: the first frame of a rising run that
// does not continue the frame before it. A start whose first frames were
// lost shows up with a later ramp value; the frame where the ramp's value
// would have been the first is returned all the same, with the loss.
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

struct Call
{
    double wallMicroseconds;
    bool measured;
};

void printRow(const char *name, std::vector<double> latencies)
{
    if (latencies.empty()) {
        std::printf("%-26s %8s %8s %8s %4d\n", name, "-", "-", "-", 0);
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.size() % 2 ? latencies[latencies.size() / 2]
                                               : (latencies[latencies.size() / 2 - 1] + latencies[latencies.size() / 2]) / 2;
    std::printf("%-26s %8.2f %8.2f %8.2f %4zu\n", name, latencies.front(), median, latencies.back(), latencies.size());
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

    TimedMonitor monitor;
    if (!monitor.start(daemon.monitorSource(), failure)) {
        std::fprintf(stderr, "bench: cannot record the monitor: %s\n", qPrintable(failure));
        return EXIT_FAILURE;
    }
    wait(MonitorWarmUpMs);

    MultimediaControl control(makeSystemWaveOutput());
    int done = 0;
    QObject::connect(&control, &MultimediaControl::done, &control, [&done](qint16 &) { ++done; });
    control.setFileName(ramp);
    control.setDeviceType(QStringLiteral("waveaudio"));
    control.setCommand(QStringLiteral("open"));
    if (!control.failures().isEmpty())
        return EXIT_FAILURE;

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> jitter(0, JitterMs);
    const auto click = [&control] {
        control.setCommand(QStringLiteral("prev"));
        control.setCommand(QStringLiteral("play"));
    };
    const auto untilDone = [&done](int count) {
        const QDeadlineTimer deadline(DoneWithinMs);
        while (done < count && !deadline.hasExpired())
            wait(1);
    };

    std::vector<Call> firstStarts;
    std::vector<Call> restarts;
    std::vector<Call *> inOrder;
    firstStarts.reserve(Trials);
    restarts.reserve(2 * Trials);
    for (int trial = 0; trial < Trials; ++trial) {
        wait(100 + jitter(random));
        firstStarts.push_back({wallMicroseconds(), true});
        click();
        inOrder.push_back(&firstStarts.back());
        untilDone(trial + 1);
    }
    for (int trial = 0; trial < Trials; ++trial) {
        wait(100 + jitter(random));
        restarts.push_back({wallMicroseconds(), false});
        click();
        inOrder.push_back(&restarts.back());
        wait(RestartAfterMs + jitter(random));
        restarts.push_back({wallMicroseconds(), true});
        click();
        inOrder.push_back(&restarts.back());
        untilDone(Trials + trial + 1);
    }
    wait(300);
    const std::vector<short> heard = monitor.samples();
    monitor.stop();

    const std::vector<HeardStart> starts = rampStarts(heard);
    if (starts.size() != inOrder.size()) {
        std::fprintf(stderr, "bench: %zu calls but %zu starts heard\n", inOrder.size(), starts.size());
        return EXIT_FAILURE;
    }
    std::vector<double> firstLatencies;
    std::vector<double> restartLatencies;
    std::vector<double> firstLostMs;
    std::vector<double> restartLostMs;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double latencyMs = (monitor.heardAtMicroseconds(starts[i].frame) - inOrder[i]->wallMicroseconds) / 1000.0;
        const double lostMs = 1000.0 * starts[i].lostFrames / TimedMonitor::Rate;
        const bool isFirst = inOrder[i] >= firstStarts.data() && inOrder[i] < firstStarts.data() + firstStarts.size();
        if (isFirst) {
            firstLatencies.push_back(latencyMs);
            firstLostMs.push_back(lostMs);
        } else if (inOrder[i]->measured) {
            restartLatencies.push_back(latencyMs);
            restartLostMs.push_back(lostMs);
        }
    }

    // The control stays open and silent, as between correct picks.
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_SELF, &before);
    const auto idleStart = std::chrono::steady_clock::now();
    QThread::sleep(IdleSeconds);
    const double idleSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    getrusage(RUSAGE_SELF, &after);
    const auto cpuSeconds = [](const rusage &usage) {
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };

    std::printf("call -> beginning heard (ms)   min   median      max    n\n");
    printRow("first start (prev+play)", firstLatencies);
    printRow("restart while playing", restartLatencies);
    std::printf("beginning missing (ms)\n");
    printRow("first start (prev+play)", firstLostMs);
    printRow("restart while playing", restartLostMs);
    std::printf("CPU open and silent, %.0f s: %.3f %% of one core\n", idleSeconds,
                100.0 * (cpuSeconds(after) - cpuSeconds(before)) / idleSeconds);
    return EXIT_SUCCESS;
}
