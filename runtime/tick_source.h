// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// The clock of a timer control: emits tick() once per interval.
class TickSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start(std::chrono::milliseconds interval) = 0;

signals:
    void tick();
};

// Each tick is due one interval after the previous one was due, not after it
// was handled, so the ticks do not drift. A tick that falls due while an
// earlier one is still being handled comes late; ticks missed by more than a
// whole interval (a stalled machine) are dropped rather than fired in a burst.
class SteadyTickSource final : public TickSource
{
    Q_OBJECT

public:
    explicit SteadyTickSource(QObject *parent = nullptr);
    void start(std::chrono::milliseconds interval) override;

private:
    void onTimeout();
    void scheduleNext();

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::chrono::nanoseconds m_interval{0};
    std::chrono::nanoseconds m_nextDue{0};
};
