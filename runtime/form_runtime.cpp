// SPDX-License-Identifier: MIT
#include "runtime/form_runtime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

FormRuntime::FormRuntime(EndProgram endProgram, ReportError reportError)
    : m_endProgram(std::move(endProgram))
    , m_reportError(std::move(reportError))
{
}

void FormRuntime::end(int exitStatus)
{
    // Once ended, later calls do nothing and the first exit status is kept.
    if (m_ended)
        return;
    m_ended = true;
    m_exitStatus = exitStatus;
    m_endProgram(exitStatus);
}

void FormRuntime::failed(const char *handlerName, const RuntimeError &error)
{
    // Close the gate first: the report may spin an event loop of its own, and
    // no handler may run after the error.
    m_ended = true;
    m_exitStatus = EXIT_FAILURE;
    m_reportError(QStringLiteral("Run-time error in %1: %2").arg(QLatin1String(handlerName), QString::fromStdString(error.what())));
    // The end callback runs with the failure status even when the handler had asked for an end
    // before it raised the error.
    m_endProgram(EXIT_FAILURE);
}

void FormRuntime::quitApplication(int exitStatus)
{
    // Windows are hidden first because exit only takes effect once control is back in the event
    // loop.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(exitStatus);
}

void FormRuntime::reportOnConsoleAndScreen(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms have no display, so there stderr carries the message
    // alone.
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message);
}
