// SPDX-License-Identifier: MIT
// How long the player waits to see the game answer: from a mouse click on a
// card to the verdict in the message box on the X server, and from the tick
// that starts a turn to the shuffled cards on the X server.
// Runs the real window, pictures and fonts on the xcb platform (start it
// under Xvfb); the sound output is silent and the clock ticks when told.
//
// A repaint counts as done when the window's update request that painted the
// watched control has been handled, which includes the flush of the backing
// store to the X server, and an X round trip after it has returned, so the
// server has put the pixels in place.
#include "game/design_pictures.h"
#include "runtime/font_substitutes.h"
#include "support/game_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr int Samples = 1000;
constexpr int TicksPerTurn = 6;
constexpr int RepaintTimeoutMs = 2000;
constexpr int ExposeTimeoutMs = 5000;
constexpr double NanosecondsPerMillisecond = 1e6;

// Tells, after each event has been handled, which object had it: the only
// way to see the end of a window's repaint, flush included.
class TimingApplication final : public QApplication
{
public:
    using QApplication::QApplication;
    std::function<void(QObject *, QEvent::Type)> afterEvent;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool handled = QApplication::notify(receiver, event);
        if (afterEvent)
            afterEvent(receiver, type);
        return handled;
    }
};

// Times one action to the end of the repaint that shows it.
class RepaintTimer final : public QObject
{
public:
    RepaintTimer(TimingApplication &app, QWidget &window, xcb_connection_t *x)
        : m_window(window)
        , m_x(x)
    {
        app.afterEvent = [this](QObject *receiver, QEvent::Type type) { afterEvent(receiver, type); };
    }

    // Milliseconds from the action to the watched controls' pixels on the
    // server; a negative value if they were not repainted in time.
    template<typename Action>
    double time(const std::vector<QWidget *> &watched, Action &&action)
    {
        for (QWidget *widget : watched)
            widget->installEventFilter(this);
        m_watched = std::set<QWidget *>(watched.begin(), watched.end());
        m_painted = false;
        m_done = false;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(RepaintTimeoutMs, &loop, &QEventLoop::quit);
        m_clock.start();
        action();
        if (!m_done)
            loop.exec();
        m_loop = nullptr;
        for (QWidget *widget : watched)
            widget->removeEventFilter(this);
        return m_done ? static_cast<double>(m_elapsedNs) / NanosecondsPerMillisecond : -1.0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_watched.contains(static_cast<QWidget *>(watched)))
            m_painted = true;
        return false;
    }

private:
    void afterEvent(QObject *receiver, QEvent::Type type)
    {
        if (!m_loop || m_done || !m_painted || type != QEvent::UpdateRequest)
            return;
        if (receiver != &m_window && receiver != m_window.windowHandle())
            return;
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
        m_elapsedNs = m_clock.nsecsElapsed();
        m_done = true;
        m_loop->quit();
    }

    QWidget &m_window;
    xcb_connection_t *m_x;
    std::set<QWidget *> m_watched;
    QEventLoop *m_loop = nullptr;
    QElapsedTimer m_clock;
    qint64 m_elapsedNs = 0;
    bool m_painted = false;
    bool m_done = false;
};

// Lets the window finish whatever it still has to do, so that no earlier
// repaint is counted in the next measurement.
void settle(xcb_connection_t *x)
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }
}

struct Figures
{
    double median;
    double p99;
    double worst;
    int missed;
};

Figures figuresOf(std::vector<double> samples)
{
    const auto missed = std::count_if(samples.begin(), samples.end(), [](double value) { return value < 0; });
    std::erase_if(samples, [](double value) { return value < 0; });
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return {-1, -1, -1, static_cast<int>(missed)};
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back(), static_cast<int>(missed)};
}

void printFigures(const char *name, const Figures &figures)
{
    std::printf("  %-28s %8.3f %8.3f %8.3f %6d\n", name, figures.median, figures.p99, figures.worst, figures.missed);
}

} // namespace

int main(int argc, char *argv[])
{
    TimingApplication app(argc, argv);
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "bench: needs the xcb platform (QT_QPA_PLATFORM=xcb and a DISPLAY)\n");
        return EXIT_FAILURE;
    }
    xcb_connection_t *const x = x11->connection();
    installFontSubstitutes(Form1Design::fontFamilies());

    GameFixture game(loadDesignPictures(QStringLiteral(":/pictures")));
    // A prime count keeps the turns unalike.
    game.random().script = drawsSpreadOverTheCards(997);
    Form1 &form = game.form();
    if (!QTest::qWaitForWindowExposed(&form, ExposeTimeoutMs)) {
        std::fprintf(stderr, "bench: the window was never shown\n");
        return EXIT_FAILURE;
    }
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    settle(x);

    RepaintTimer timer(app, form, x);
    std::vector<QWidget *> turnWatched(form.Image2.begin(), form.Image2.end());
    turnWatched.push_back(form.Image1);
    const std::vector<QWidget *> clickWatched{form.Text1};
    const QString verdicts[] = {QStringLiteral("正解★"), QStringLiteral("間違い！！")};

    std::vector<double> turnMs;
    std::vector<double> clickMs;
    int verdictsAsExpected = 0;
    for (int sample = 0; sample < Samples; ++sample) {
        for (int tick = 1; tick < TicksPerTurn; ++tick) {
            game.tick();
            settle(x);
        }
        turnMs.push_back(timer.time(turnWatched, [&game] { game.tick(); }));
        settle(x);

        // Right and wrong by turns, on a different card each time.
        const int target = game.cardHoldingTarget();
        const bool right = sample % 2 == 0;
        int card = target;
        if (!right)
            card = (target + 1 + sample % (Form1Design::CardCount - 1)) % Form1Design::CardCount;
        ImageControl *const clicked = form.Image2[static_cast<std::size_t>(card)];
        clickMs.push_back(
            timer.time(clickWatched, [clicked] { QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center()); }));
        verdictsAsExpected += form.Text1->text() == verdicts[right ? 0 : 1] ? 1 : 0;
        settle(x);
    }

    std::printf("repaint latency on the X server (ms), %d of each\n", Samples);
    std::printf("  %-28s %8s %8s %8s %6s\n", "", "median", "99th %", "worst", "missed");
    printFigures("click on a card to verdict", figuresOf(clickMs));
    printFigures("turn start to cards shown", figuresOf(turnMs));
    std::printf("  verdicts as expected         %d of %d\n", verdictsAsExpected, Samples);
    for (const QString &report : game.errorReports())
        std::fprintf(stderr, "%s\n", qPrintable(report));
    return EXIT_SUCCESS;
}
