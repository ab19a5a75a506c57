// SPDX-License-Identifier: MIT
#pragma once

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <memory>

// Owning handles for the libpulse objects, and a scoped lock of the threaded
// main loop, so that no path out of a function leaks or leaves it locked.

struct PulseMainloopFree
{
    // Stops the loop's thread first, so no callback outlives its objects.
    void operator()(pa_threaded_mainloop *mainloop) const
    {
        pa_threaded_mainloop_stop(mainloop);
        pa_threaded_mainloop_free(mainloop);
    }
};
struct PulseContextUnref
{
    void operator()(pa_context *context) const { pa_context_unref(context); }
};
struct PulseStreamUnref
{
    void operator()(pa_stream *stream) const { pa_stream_unref(stream); }
};
struct PulseOperationUnref
{
    void operator()(pa_operation *operation) const { pa_operation_unref(operation); }
};

using PulseMainloop = std::unique_ptr<pa_threaded_mainloop, PulseMainloopFree>;
using PulseContext = std::unique_ptr<pa_context, PulseContextUnref>;
using PulseStream = std::unique_ptr<pa_stream, PulseStreamUnref>;
using PulseOperation = std::unique_ptr<pa_operation, PulseOperationUnref>;

class PulseMainloopLock
{
public:
    explicit PulseMainloopLock(pa_threaded_mainloop *mainloop)
        : m_mainloop(mainloop)
    {
        pa_threaded_mainloop_lock(m_mainloop);
    }
    ~PulseMainloopLock() { pa_threaded_mainloop_unlock(m_mainloop); }
    PulseMainloopLock(const PulseMainloopLock &) = delete;
    PulseMainloopLock &operator=(const PulseMainloopLock &) = delete;

private:
    pa_threaded_mainloop *m_mainloop;
};
