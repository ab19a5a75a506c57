// SPDX-License-Identifier: MIT
#include "runtime/form_runtime.h"

#include <QTest>

#include <vector>

namespace {

// Each runtime is built with one callback for the end status and one for error reports, and both
// are recorded here. ends and reports are declared before runtime, so they exist when it is built.
struct RecordedRuntime
{
    std::vector<int> ends;
    QStringList reports;
    FormRuntime runtime{[this](int status) { ends.push_back(status); }, [this](const QString &message) { reports.append(message); }};
};

// Stands in for a window: notes when it is shown, relative to the load handler.
struct WindowProbe
{
    QStringList *events;
    void show() { events->append(QStringLiteral("show")); }
};

} // namespace

class FormRuntimeDeliversOneHandlerAtATime : public QObject
{
    Q_OBJECT

private slots:
    void anErrorStopsItsHandlerReportsAndEndsWithFailure();
    void afterTheEndNoHandlerRuns();
    void theWindowIsShownOnlyAfterItsLoadHandler();
    void aFailedLoadNeverShowsTheWindow();
};

void FormRuntimeDeliversOneHandlerAtATime::anErrorStopsItsHandlerReportsAndEndsWithFailure()
{
    RecordedRuntime r;
    QStringList steps;
    // The handler throws partway through; deliver catches the error instead of letting it reach
    // the test.
    r.runtime.deliver("Timer1_Timer", [&] {
        steps << "before";
        throw RuntimeError(QStringLiteral("there is no card 20"));
        steps << "after";
    });
    // The line after the throw never ran.
    QCOMPARE(steps, QStringList{"before"});
    QCOMPARE(r.reports.size(), 1);
    // The report names both the handler and the error message.
    QVERIFY(r.reports.first().contains("Timer1_Timer"));
    QVERIFY(r.reports.first().contains("there is no card 20"));
    // A failure ends the runtime once with EXIT_FAILURE, and exitStatus gives the same value.
    QCOMPARE(r.ends, std::vector<int>{EXIT_FAILURE});
    QCOMPARE(r.runtime.exitStatus(), EXIT_FAILURE);

    // Once the runtime has ended, later handlers are not run.
    r.runtime.deliver("Image2_Click", [&] { steps << "next handler"; });
    QCOMPARE(steps, QStringList{"before"});
}

void FormRuntimeDeliversOneHandlerAtATime::afterTheEndNoHandlerRuns()
{
    RecordedRuntime r;
    int runs = 0;
    r.runtime.deliver("Command2_Click", [&] {
        ++runs;
        // Ending from inside a handler takes effect for the delivery that follows.
        r.runtime.end();
    });
    r.runtime.deliver("Timer1_Timer", [&] { ++runs; });
    r.runtime.end(); // asking twice ends once
    QCOMPARE(runs, 1);
    // A single end with status 0, and no error reports.
    QCOMPARE(r.ends, std::vector<int>{0});
    QVERIFY(r.reports.isEmpty());
}

void FormRuntimeDeliversOneHandlerAtATime::theWindowIsShownOnlyAfterItsLoadHandler()
{
    RecordedRuntime r;
    QStringList events;
    WindowProbe window{&events};
    // load runs the handler first and only then shows the window.
    r.runtime.load(window, [&] { events << "Form_Load"; });
    QCOMPARE(events, (QStringList{"Form_Load", "show"}));
}

void FormRuntimeDeliversOneHandlerAtATime::aFailedLoadNeverShowsTheWindow()
{
    RecordedRuntime r;
    QStringList events;
    WindowProbe window{&events};
    r.runtime.load(window, [&] {
        events << "Form_Load";
        throw RuntimeError(QStringLiteral("no such control"));
    });
    // show() was never called, because the load handler failed.
    QCOMPARE(events, QStringList{"Form_Load"});
    QCOMPARE(r.ends, std::vector<int>{EXIT_FAILURE});
    QVERIFY(r.reports.first().contains("Form_Load"));
}

// No application object is needed, because no real widget is created.
QTEST_APPLESS_MAIN(FormRuntimeDeliversOneHandlerAtATime)
#include "test_form_runtime.moc"
