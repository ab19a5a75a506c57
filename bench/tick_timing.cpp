// SPDX-License-Identifier: MIT
// Prints how evenly the game timer's clock ticks: the intervals between 100
// ticks of 300 ms, and how far the last tick lies from 100 x 300 ms.
#include "runtime/tick_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int Ticks = 100;
    constexpr double IntervalMs = 300.0;

    SteadyTickSource clock;
    QElapsedTimer elapsed;
    std::vector<double> tickTimes;
    // Each tick records the milliseconds since elapsed started. The hundredth tick ends the event
    // loop.
    QObject::connect(&clock, &TickSource::tick, &app, [&] {
        tickTimes.push_back(static_cast<double>(elapsed.nsecsElapsed()) / 1e6);
        if (tickTimes.size() == Ticks)
            app.quit();
    });
    elapsed.start();
    // The 300 ms interval passes to the clock as whole milliseconds.
    clock.start(std::chrono::milliseconds(static_cast<int>(IntervalMs)));
    app.exec();

    std::vector<double> intervals;
    // Starting from 0 measures the first interval from elapsed.start(), just before the clock
    // starts.
    double previous = 0.0;
    for (double time : tickTimes) {
        intervals.push_back(time - previous);
        previous = time;
    }
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / Ticks;
    double worst = 0.0;
    // The largest absolute departure of any interval from 300 ms, early or late.
    for (double interval : intervals)
        worst = std::max(worst, std::fabs(interval - IntervalMs));
    std::printf("ticks                      %d of %.0f ms\n", Ticks, IntervalMs);
    std::printf("mean interval              %.3f ms\n", mean);
    std::printf("worst deviation            %.3f ms\n", worst);
    // Accumulated drift: the last tick minus 30000 ms. A positive value means the clock ran late
    // overall.
    std::printf("last tick against %d x %.0f  %+.3f ms\n", Ticks, IntervalMs, tickTimes.back() - Ticks * IntervalMs);
    return 0;
}
