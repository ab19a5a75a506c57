// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/pulse_handles.h"

#include <QString>

#include <functional>

// One client of the system's sound server (PulseAudio, or PipeWire's pulse
// service): a main loop thread of its own and, while connected, one context
// on it. The loop's callbacks run with its lock held; every other caller
// takes lock() first. Every wait is bounded, so a server that never answers
// costs at most the deadline given, never a hang.
class PulseConnection
{
public:
    // Runs on the loop thread, with the lock held, at every change of the
    // context's state.
    using StateChanged = std::function<void(pa_context_state_t)>;

    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection &) = delete;
    PulseConnection &operator=(const PulseConnection &) = delete;

    // False if not even the loop thread could be started.
    bool started() const { return m_mainloop != nullptr; }
    PulseMainloopLock lock() const { return PulseMainloopLock(m_mainloop.get()); }

    // The calls below want the lock held.

    // Drops any earlier context and begins connecting a new one to the
    // server that the environment names, as this application (its name and
    // icon name, as desktops show them); the game never starts a server of
    // its own. Returns at once: the outcome comes through changed.
    bool beginConnect(const QString &applicationName, StateChanged changed, QString &failure);
    // Lets go of the context; its callbacks never run again.
    void disconnect();

    // Waits until done() holds or timeoutUsec has passed; done() is asked
    // again after every signal(). True if it held.
    bool waitUntil(const std::function<bool()> &done, pa_usec_t timeoutUsec);
    // Wakes a waitUntil(); loop callbacks call it after changing state.
    void signal();

    // Calls fired on the loop thread once afterUsec has passed, unless the
    // connection is dropped or the timer replaced first. One at a time.
    void startTimer(pa_usec_t afterUsec, std::function<void()> fired);
    void stopTimer();

    pa_context *context() const { return m_context.get(); }
    pa_context_state_t state() const;
    bool ready() const { return state() == PA_CONTEXT_READY; }
    // The server's words for what went wrong last.
    QString lastError() const;

private:
    static void contextStateChanged(pa_context *context, void *self);
    static void timerFired(pa_mainloop_api *api, pa_time_event *event, const struct timeval *when, void *self);

    // Declared first so that it is freed last: its thread must be gone
    // before the context is let go.
    PulseMainloop m_mainloop;
    PulseContext m_context;
    StateChanged m_changed;
    pa_time_event *m_timer = nullptr;
    std::function<void()> m_timerFired;
};
