// SPDX-License-Identifier: MIT
#include "runtime/tick_source.h"

#include <algorithm>

using namespace std::chrono;

SteadyTickSource::SteadyTickSource(QObject *parent)
    : TickSource(parent)
{
    // Single-shot, so scheduleNext sets each wait afresh from m_clock and no fixed timer period
    // builds up error.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SteadyTickSource::onTimeout);
}

void SteadyTickSource::start(milliseconds interval)
{
    m_interval = interval;
    m_nextDue = interval;
    m_clock.start();
    scheduleNext();
}

void SteadyTickSource::onTimeout()
{
    const nanoseconds now{m_clock.nsecsElapsed()};
    if (now < m_nextDue) {
        // Qt's timer may wake a little early; wait out the rest.
        scheduleNext();
        return;
    }
    m_nextDue += m_interval;
    if (now >= m_nextDue)
        m_nextDue += (now - m_nextDue) / m_interval * m_interval + m_interval;
    scheduleNext();
    emit tick();
}

void SteadyTickSource::scheduleNext()
{
    const nanoseconds remaining = m_nextDue - nanoseconds{m_clock.nsecsElapsed()};
    // Rounded up so the timer never wakes early; 2.3 ms left waits 3 ms.
    m_timer.start(ceil<milliseconds>(std::max(remaining, nanoseconds{0})));
}
