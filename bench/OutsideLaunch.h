// SPDX-License-Identifier: MIT
#pragma once
// Whole programs launched and watched from outside, as a user meets them:
// the time from exec to the first window the X server maps (seen by an X
// client of our own, not by the program), and what the kernel counts of
// the process afterwards (peak resident memory, CPU time).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

namespace outside {

inline long long nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline void sleepMs(int ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

struct Process {
    pid_t pid = -1;
    long long spawnNs = 0;
};

// Starts argv[0] with the caller's environment plus `extraEnv`, its output
// thrown away. The clock starts just before the exec.
inline Process spawn(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> envp, args;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Process p;
    p.spawnNs = nowNs();
    const int spawned = posix_spawnp(&p.pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "bench: cannot start %s: %s\n", args[0], std::strerror(spawned));
        std::exit(2);
    }
    return p;
}

inline void end(Process &p)
{
    if (p.pid <= 0)
        return;
    kill(p.pid, SIGKILL);
    waitpid(p.pid, nullptr, 0);
    p.pid = -1;
}

inline bool running(const Process &p)
{
    return p.pid > 0 && waitpid(p.pid, nullptr, WNOHANG) == 0;
}

// Where `program` is found on $PATH; empty when it is not installed.
inline std::string onPath(const char *program)
{
    const char *path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    for (size_t at = 0; at <= dirs.size();) {
        size_t colon = dirs.find(':', at);
        if (colon == std::string::npos)
            colon = dirs.size();
        const std::string candidate = dirs.substr(at, colon - at) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = colon + 1;
    }
    return {};
}

// VmHWM of a live process, in MiB; 0 when it cannot be read.
inline double peakRssMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// CPU time of every thread of a live process so far, in nanoseconds, from
// the scheduler's own accounting.
inline double cpuNs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR *tasks = opendir(dir.c_str())) {
        while (dirent *task = readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            std::ifstream stat(dir + "/" + task->d_name + "/schedstat");
            double run = 0;
            if (stat >> run)
                ns += run;
        }
        closedir(tasks);
    }
    return ns;
}

// An X client of our own that sees every top-level window being mapped on
// the display named by $DISPLAY.
class MapWatch {
public:
    MapWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            return;
        }
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool ok() const { return m_ok; }

    // Drops what earlier programs left in the queue.
    void clear()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // The monotonic time at which the next top-level window was mapped, or
    // -1 when none was within `timeoutMs`; `window` (if given) is set to it.
    long long waitForMap(int timeoutMs, xcb_window_t *window = nullptr)
    {
        const xcb_window_t mapped = waitForMapped(timeoutMs);
        if (window)
            *window = mapped;
        return mapped ? nowNs() : -1;
    }

    // The next top-level window mapped, or 0 when none was within `timeoutMs`.
    xcb_window_t waitForMapWindow(int timeoutMs) { return waitForMapped(timeoutMs); }

private:
    xcb_window_t waitForMapped(int timeoutMs)
    {
        const long long deadline = nowNs() + timeoutMs * 1000000LL;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                xcb_window_t mapped = 0;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (map->event == m_root)
                        mapped = map->window;
                }
                std::free(event);
                if (mapped)
                    return mapped;
            }
            const long long left = (deadline - nowNs()) / 1000000LL;
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return 0;
            poll(&fd, 1, int(left));
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false;
};

} // namespace outside
