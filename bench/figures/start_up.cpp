// SPDX-License-Identifier: MIT
// Start-up to the first frame on the X server, and the peak resident memory
// then, of the game against a bare window of the same size, run alternately.
// Usage: bench_start_up RUNS GAME BARE_WINDOW   (on an X display without a
// window manager, such as a fresh Xvfb)
//
// How a frame is seen: before a program is spawned, this watcher asks for the
// root window's substructure events; with no window manager, top-level windows
// are the root's children. Each new one gets a DAMAGE object as soon as it is
// created, while still unmapped, so the X server itself reports every drawing
// into it. The first frame is done once the window is mapped and drawn into,
// and then left alone for a settle time; it is timed at the last drawing
// before the quiet, from just before the spawn. Nothing is polled, so the
// watcher takes no X server time from the program it measures.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for any second paint of the first frame (a late font, a
// relayout) to land inside it; it only delays the next run, it is not timed.
constexpr auto SettleTime = std::chrono::milliseconds(250);
constexpr auto LaunchTimeout = std::chrono::seconds(20);
constexpr auto CloseTimeout = std::chrono::seconds(5);
constexpr double KibPerMib = 1024.0;

struct ConnectionCloser
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

struct EventFree
{
    void operator()(xcb_generic_event_t *event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, EventFree>;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class FrameWatcher
{
public:
    explicit FrameWatcher(xcb_connection_t *connection)
        : m_connection(connection)
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    {
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        m_damageNotify = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    void forgetWindows()
    {
        m_created.clear();
        m_mapped.clear();
        m_lastDrawing.reset();
    }

    // The time of the first frame's last drawing, or nothing by the deadline.
    std::optional<Clock::time_point> waitForFirstFrame(Clock::time_point deadline)
    {
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (m_lastDrawing && now - *m_lastDrawing >= SettleTime)
                return m_lastDrawing;
            if (now >= deadline)
                return std::nullopt;
            const Clock::time_point wakeUp = m_lastDrawing ? std::min(deadline, *m_lastDrawing + SettleTime) : deadline;
            waitForEvents(wakeUp);
        }
    }

    // Waits until every window of the last launch is gone, so that none of
    // its late events is taken for the next launch's.
    bool waitForWindowsClosed(Clock::time_point deadline)
    {
        while (!m_created.empty()) {
            if (Clock::now() >= deadline)
                return false;
            waitForEvents(deadline);
        }
        return true;
    }

private:
    void waitForEvents(Clock::time_point until)
    {
        xcb_flush(m_connection);
        Event event(xcb_poll_for_event(m_connection));
        if (!event) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(std::max<long long>(left, 0)));
            event.reset(xcb_poll_for_event(m_connection));
        }
        for (; event; event.reset(xcb_poll_for_event(m_connection)))
            handle(*event, Clock::now());
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("lost the X server");
    }

    void handle(const xcb_generic_event_t &event, Clock::time_point when)
    {
        const auto type = static_cast<std::uint8_t>(event.response_type & 0x7f);
        if (type == XCB_CREATE_NOTIFY) {
            const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
            if (created.parent != m_root)
                return;
            m_created.insert(created.window);
            xcb_damage_create(m_connection, xcb_generate_id(m_connection), created.window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto &mapped = reinterpret_cast<const xcb_map_notify_event_t &>(event);
            if (m_created.contains(mapped.window))
                m_mapped.insert(mapped.window);
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto &destroyed = reinterpret_cast<const xcb_destroy_notify_event_t &>(event);
            m_created.erase(destroyed.window);
            m_mapped.erase(destroyed.window);
        } else if (type == m_damageNotify) {
            const auto &damaged = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
            // Emptied, so that the next drawing is reported again; the damage
            // object dies with its window.
            xcb_damage_subtract(m_connection, damaged.damage, XCB_NONE, XCB_NONE);
            if (m_mapped.contains(damaged.drawable))
                m_lastDrawing = when;
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    std::uint8_t m_damageNotify = 0;
    std::set<xcb_window_t> m_created;
    std::set<xcb_window_t> m_mapped;
    std::optional<Clock::time_point> m_lastDrawing;
};

long peakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct Launch
{
    double firstFrameMs;
    long peakKib;
};

std::optional<Launch> launchOnce(FrameWatcher &watcher, const char *program)
{
    watcher.forgetWindows();
    char *const arguments[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const Clock::time_point spawned = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", program);
        return std::nullopt;
    }
    const auto frame = watcher.waitForFirstFrame(spawned + LaunchTimeout);
    const long peak = peakResidentKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!watcher.waitForWindowsClosed(Clock::now() + CloseTimeout))
        std::fprintf(stderr, "bench: the windows of %s outlived it\n", program);
    if (!frame) {
        std::fprintf(stderr, "bench: %s showed no frame\n", program);
        return std::nullopt;
    }
    return Launch{millisecondsBetween(spawned, *frame), peak};
}

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printTimes(const char *name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("  %-20s %8.1f %8.1f %8.1f\n", name, median(times), times.front(), times.back());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS GAME BARE_WINDOW\n", argv[0]);
        return EXIT_FAILURE;
    }
    const int runs = std::atoi(argv[1]);
    const char *const programs[] = {argv[2], argv[3]};
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "bench: cannot open the display\n");
        return EXIT_FAILURE;
    }
    try {
        FrameWatcher watcher(connection.get());
        std::vector<double> times[2];
        std::vector<long> peaks[2];
        // One unmeasured launch each first, so both find the disk and font caches warm.
        for (const char *program : programs) {
            if (!launchOnce(watcher, program))
                return EXIT_FAILURE;
        }
        for (int run = 0; run < runs; ++run) {
            for (std::size_t which = 0; which < 2; ++which) {
                const auto launch = launchOnce(watcher, programs[which]);
                if (!launch)
                    return EXIT_FAILURE;
                times[which].push_back(launch->firstFrameMs);
                peaks[which].push_back(launch->peakKib);
            }
        }
        std::printf("start-up, spawn to first frame on the X server (ms), %d runs each, alternately\n", runs);
        std::printf("  %-20s %8s %8s %8s\n", "", "median", "min", "max");
        printTimes("game", times[0]);
        printTimes("bare window", times[1]);
        std::printf("  %-20s %8.2f\n", "ratio of medians", median(times[0]) / median(times[1]));
        const double gamePeak = static_cast<double>(median(peaks[0])) / KibPerMib;
        const double barePeak = static_cast<double>(median(peaks[1])) / KibPerMib;
        std::printf("peak resident memory at the first frame (VmHWM, MiB, median)\n");
        std::printf("  %-20s %8.1f\n", "game", gamePeak);
        std::printf("  %-20s %8.1f\n", "bare window", barePeak);
        std::printf("  %-20s %+8.1f\n", "difference", gamePeak - barePeak);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
