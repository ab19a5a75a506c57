// SPDX-License-Identifier: MIT
#include "runtime/sound/pulse_connection.h"

#include <QGuiApplication>

#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>

#include <memory>

namespace {

struct PulseProplistFree
{
    // Frees the property list on every return path of beginConnect.
    void operator()(pa_proplist *properties) const { pa_proplist_free(properties); }
};

} // namespace

PulseConnection::PulseConnection()
    : m_mainloop(pa_threaded_mainloop_new())
{
    if (m_mainloop && pa_threaded_mainloop_start(m_mainloop.get()) < 0)
        m_mainloop.reset();
}

PulseConnection::~PulseConnection()
{
    if (!m_mainloop)
        return;
    {
        // The context is torn down under the loop's lock; the loop is stopped only after the lock
        // is released, since stopping waits for the loop's thread.
        const PulseMainloopLock locked = lock();
        disconnect();
    }
    pa_threaded_mainloop_stop(m_mainloop.get());
}

bool PulseConnection::beginConnect(const QString &applicationName, StateChanged changed, QString &failure)
{
    // Any earlier context is dropped first, so each attempt starts from a fresh one.
    disconnect();
    if (!m_mainloop) {
        failure = QStringLiteral("cannot start a sound server main loop");
        return false;
    }
    const std::unique_ptr<pa_proplist, PulseProplistFree> properties(pa_proplist_new());
    const QByteArray name = applicationName.toUtf8();
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, name.constData());
    // The desktop names the game's icon after its desktop entry.
    const QString desktopName = QGuiApplication::desktopFileName();
    // Without a desktop file name, the application name also serves as the icon name.
    const QByteArray iconName = desktopName.isEmpty() ? name : desktopName.toUtf8();
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ICON_NAME, iconName.constData());
    m_context.reset(pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_mainloop.get()), name.constData(), properties.get()));
    if (!m_context) {
        failure = QStringLiteral("cannot make a sound server context");
        return false;
    }
    // The handler is stored before the callback is set, so the first state change already finds
    // it.
    m_changed = std::move(changed);
    pa_context_set_state_callback(m_context.get(), contextStateChanged, this);
    // With PA_CONTEXT_NOAUTOSPAWN no server is started when none runs. The error text is read
    // before disconnect, which drops the context that holds it.
    if (pa_context_connect(m_context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        failure = QStringLiteral("cannot reach the sound server: %1").arg(lastError());
        disconnect();
        return false;
    }
    return true;
}

void PulseConnection::disconnect()
{
    stopTimer();
    if (!m_context)
        return;
    // The callback is cleared before disconnecting, so the state change this disconnect causes
    // calls no handler.
    pa_context_set_state_callback(m_context.get(), nullptr, nullptr);
    pa_context_disconnect(m_context.get());
    m_context.reset();
    m_changed = nullptr;
}

// The caller must hold the main-loop lock, which pa_threaded_mainloop_wait needs and gives up
// while it sleeps.
bool PulseConnection::waitUntil(const std::function<bool()> &done, pa_usec_t timeoutUsec)
{
    if (!m_mainloop)
        return done();
    bool timedOut = false;
    // The timer fires on the loop's thread, marks the timeout and wakes the waiting thread.
    startTimer(timeoutUsec, [this, &timedOut] {
        timedOut = true;
        signal();
    });
    while (!done() && !timedOut)
        pa_threaded_mainloop_wait(m_mainloop.get());
    stopTimer();
    // done() is asked once more, so a condition met together with the timeout still counts as met.
    return done();
}

void PulseConnection::signal()
{
    if (m_mainloop)
        pa_threaded_mainloop_signal(m_mainloop.get(), 0);
}

void PulseConnection::startTimer(pa_usec_t afterUsec, std::function<void()> fired)
{
    stopTimer();
    if (!m_context)
        return;
    m_timerFired = std::move(fired);
    // The time is absolute on the real-time clock: an afterUsec of 500000 fires half a second from
    // now.
    m_timer = pa_context_rttime_new(m_context.get(), pa_rtclock_now() + afterUsec, timerFired, this);
}

void PulseConnection::stopTimer()
{
    if (m_timer)
        pa_threaded_mainloop_get_api(m_mainloop.get())->time_free(m_timer);
    m_timer = nullptr;
    m_timerFired = nullptr;
}

pa_context_state_t PulseConnection::state() const
{
    return m_context ? pa_context_get_state(m_context.get()) : PA_CONTEXT_UNCONNECTED;
}

QString PulseConnection::lastError() const
{
    // With no context there is no error number to read, so connection refused is reported.
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context.get()) : PA_ERR_CONNECTIONREFUSED));
}

void PulseConnection::contextStateChanged(pa_context *context, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    // A copy: the call may drop the connection, and this with it.
    const StateChanged changed = connection->m_changed;
    if (changed)
        changed(pa_context_get_state(context));
    // Every state change also wakes a waitUntil caller to check its condition again.
    connection->signal();
}

void PulseConnection::timerFired(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self)
{
    auto *connection = static_cast<PulseConnection *>(self);
    // One shot: the event is freed before the call, which may start another.
    const std::function<void()> fired = std::move(connection->m_timerFired);
    connection->stopTimer();
    if (fired)
        fired();
}
