// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/runtime_error.h"

#include <QString>

#include <functional>

// Delivers the window's events to their handlers one at a time. A run-time
// error that leaves a handler is reported, and the program ends with a failure
// status; once the program's end is asked for, no handler runs again.
class FormRuntime
{
public:
    using EndProgram = std::function<void(int exitStatus)>;
    using ReportError = std::function<void(const QString &message)>;

    // The defaults quit the application and report on stderr, and in a message
    // box where there is a display to show one.
    explicit FormRuntime(EndProgram endProgram = quitApplication, ReportError reportError = reportOnConsoleAndScreen);

    template<typename Handler>
    void deliver(const char *handlerName, Handler &&handler)
    {
        if (m_ended)
            return;
        try {
            handler();
        } catch (const RuntimeError &error) {
            failed(handlerName, error);
        }
    }

    // Runs the window's load handler, then shows the window, so that what the
    // handler hides never appears.
    template<typename Window, typename LoadHandler>
    void load(Window &window, LoadHandler &&formLoad)
    {
        deliver("Form_Load", std::forward<LoadHandler>(formLoad));
        if (!m_ended)
            window.show();
    }

    void end(int exitStatus = 0);
    bool hasEnded() const { return m_ended; }
    int exitStatus() const { return m_exitStatus; }

    static void quitApplication(int exitStatus);
    static void reportOnConsoleAndScreen(const QString &message);

private:
    void failed(const char *handlerName, const RuntimeError &error);

    EndProgram m_endProgram;
    ReportError m_reportError;
    bool m_ended = false;
    int m_exitStatus = 0;
};
