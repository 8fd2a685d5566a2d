// SPDX-License-Identifier: MIT
// Whole-process start-up: Starquill (as src/main.cpp starts it) to the
// splash's first paint, against a bare Qt Widgets program to its one
// label's first paint; and the peak resident memory of each at that moment.
// Both are launched alternately, many times, by this program.
//
// Then, in this process: the advanced window's Calculate click against a
// push button's click into an empty slot.
#include "BenchHarness.h"
#include "BenchWidgets.h"
#include "FakePlatform.h"
#include "StartupProbe.h"
#include "advanced/Form2.h"
#ifdef SQ_BENCH_XCB
#include "OutsideLaunch.h"
#endif
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs small probe programs as child processes, reads their tab-separated reports through pipes,
// and turns each report into one Launch record whose columns are compared by median. startup()
// does this first, while the process has no QApplication yet. In builds with SQ_BENCH_XCB, and
// only when the platform is xcb, it goes on to userStartup(), which times whole programs by the
// windows they map on the X server. Last, calculateAgainstEmptySlot() times clicks inside this
// process, on widgets of its own. Launches run one at a time, and the programs take turns within a
// round, so that records with the same index were made close together.
extern char **environ;

using namespace sq;

namespace {

// With 21 values the quartile ranks in printSpread() fall on whole positions: 0.25 x 20 is index 5
// and 0.75 x 20 is index 15.
constexpr int kLaunches = 21;
constexpr int kWarmupLaunches = 2; // fills the page cache for both

// What one child reported, filled in by launch(). Sizes are divided by 1024 from the KiB the child
// prints. A line the child did not print leaves its field at 0 or empty, and the checks further
// down rely on that.
struct Launch {
    std::vector<std::pair<std::string, double>> marks; // ms since launch, in order
    double hwmMb = 0;
    double readyHwmMb = 0; // once the work after the first paint is done; 0 if not waited for
    // The kernel's peak from wait4: only a cross-check, since a spawned
    // child's ru_maxrss starts from its parent's.
    double maxRssMb = 0;
    std::vector<std::string> threads, plugins;
    // Kept as the raw text of the report, where an empty string means the line never came.
    // cuePath() gives the values their meaning.
    std::string cue, soundEffects, audioDecided;
};

// The directory of the running executable, without a trailing slash: /b/bench/bench_startup gives
// /b/bench. It does not depend on the working directory, so the probes are found wherever the
// benchmark is started from.
std::string programDir()
{
    char path[PATH_MAX];
    // readlink() writes no terminating zero, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    bench::expect(n > 0, "readlink /proc/self/exe");
    path[n] = '\0';
    std::string dir(path);
    return dir.substr(0, dir.rfind('/'));
}

// Does not return. Callers carry on after it as if the failed step had succeeded, so it has to end
// the process; err is the child's own stderr, printed after the reason.
void fail(const std::string &program, const std::string &why, const std::string &err)
{
    std::fprintf(stderr, "bench_startup: %s: %s\n%s", program.c_str(), why.c_str(), err.c_str());
    std::exit(2);
}

// Starts the program, collects its stdout and stderr until both are closed, reaps it, and only
// then parses the output. Anything but a normal exit with code 0 ends the benchmark through
// fail(), so a returned Launch comes from a child that finished.
Launch launch(const std::string &program)
{
    int out[2], err[2];
    bench::expect(pipe(out) == 0 && pipe(err) == 0, "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added: the write ends are first copied
    // onto descriptors 1 and 2, and the loop below then closes the originals.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> env;
    // A launch time inherited from the caller is dropped, or the child would find two entries of
    // that name. 19 is the length of the name with its equals sign.
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "SQ_PROBE_LAUNCH_NS=", 19) != 0)
            env.emplace_back(*e);
    env.emplace_back(); // the launch time, filled in at the last moment
    std::vector<char *> envp;
    // These pointers lead into the strings of env, so env must not grow or change from here on.
    // Its last, empty string reserves the slot that the stamp takes over.
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char stamp[64];
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

    // Taken after the environment and the file actions are ready, so that preparing them is not
    // counted as start-up time of the child.
    std::snprintf(stamp, sizeof stamp, "SQ_PROBE_LAUNCH_NS=%lld", probe::monotonicNs());
    // Replaces the pointer to the empty string, the last entry before the closing null pointer.
    envp[env.size() - 1] = stamp;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends. While it held them, read() would not see the end of
    // the output after the child exits, and the loop below would wait until its time limit.
    close(out[1]);
    close(err[1]);
    // posix_spawn() returns the error number instead of setting errno, so the result itself goes
    // to strerror().
    if (spawned != 0)
        fail(program, std::string("posix_spawn: ") + std::strerror(spawned), "");

    std::string output, errors;
    // Both pipes are drained in one loop. Reading one to its end before the other could leave the
    // child blocked on a full pipe while the parent waits for it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int openPipes = 2;
    while (openPipes > 0) {
        // The limit of 60 s is for silence, not for the whole run: it starts anew each time poll()
        // returns.
        const int ready = poll(fds, 2, 60000);
        if (ready == 0) {
            // The child is killed and reaped before fail() exits, so that no hung probe is left
            // behind.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            fail(program, "no answer within 60 s", errors);
        }
        if (ready < 0 && errno == EINTR)
            continue;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP has to count as well: a pipe whose writer is gone and which holds no more
            // data can report it without POLLIN, and the read that sees the end would otherwise
            // never happen.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? output : errors).append(buf, size_t(n));
            } else {
                // The end of the output and a read error both retire the pipe. poll() passes over
                // entries with a negative descriptor, so -1 takes this one out of the following
                // rounds.
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    int status = 0;
    rusage usage{};
    // wait4() is used for the resource usage it returns together with the exit status.
    bench::expect(wait4(pid, &status, 0, &usage) == pid, "wait4");
    // The message shows the raw wait status, not the exit code: a child that exits with 1 is
    // reported as status 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(program, "did not reach its first paint (status " + std::to_string(status) + ")", errors);

    Launch result;
    // Linux gives ru_maxrss in KiB.
    result.maxRssMb = usage.ru_maxrss / 1024.0;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        // A last line without a newline is still taken. The step to end + 1 then passes the size
        // of the output and ends the loop.
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        at = end + 1;
        const size_t tab = line.find('\t');
        // Lines without a tab are skipped, and so are keys not listed below, so other text on the
        // child's stdout does not disturb the parsing.
        if (tab == std::string::npos)
            continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        if (key == "mark") {
            // The value of a mark is itself two fields, a name and nanoseconds: "first_paint", a
            // tab and 52300000 is stored as 52.3 ms.
            const size_t tab2 = value.find('\t');
            result.marks.emplace_back(value.substr(0, tab2), std::stod(value.substr(tab2 + 1)) / 1e6);
        } else if (key == "hwm_kb") {
            result.hwmMb = std::stod(value) / 1024.0;
        } else if (key == "hwm_ready_kb") {
            result.readyHwmMb = std::stod(value) / 1024.0;
        } else if (key == "thread") {
            result.threads.push_back(value);
        } else if (key == "plugin") {
            result.plugins.push_back(value);
        } else if (key == "cue") {
            result.cue = value;
        } else if (key == "sound_effects") {
            result.soundEffects = value;
        } else if (key == "audio_decided") {
            result.audioDecided = value;
        }
    }
    return result;
}

// Returns -1 for a mark that is not there. Callers test for a value above 0, which tells a missing
// mark from a reached one.
double markOf(const Launch &l, const std::string &name)
{
    for (const auto &m : l.marks)
        if (m.first == name)
            return m.second;
    return -1;
}

// Every launch must report the same marks in the same order, each later
// than the one before, and a peak memory both readings agree on.
void checkLaunches(const std::vector<Launch> &launches, const char *what)
{
    // The first launch is the pattern for the others, so the list must not be empty.
    const Launch &first = launches.front();
    bench::expect(markOf(first, "first_paint") > 0 && markOf(first, "painted") > 0, what);
    for (const Launch &l : launches) {
        // Compared before the loop, which indexes both lists with the same i. phaseMedian() and
        // printBreakdown() count on this match too.
        bench::expect(l.marks.size() == first.marks.size(), what);
        for (size_t i = 0; i < l.marks.size(); ++i) {
            bench::expect(l.marks[i].first == first.marks[i].first, what);
            // Two marks with equal times pass; only a step backwards is refused.
            bench::expect(i == 0 || l.marks[i].second >= l.marks[i - 1].second, what);
        }
        // VmHWM is the probe's own reading; ru_maxrss the kernel's at exit.
        const double last = std::max(l.hwmMb, l.readyHwmMb);
        // The kernel's figure covers the whole life of the child, so it is held against the larger
        // of the two readings: with 100 MB there, 90 to 110 MB pass. A report without its hwm_kb
        // line leaves 0 and fails the first condition.
        bench::expect(l.hwmMb > 1 && l.maxRssMb >= 0.9 * last && l.maxRssMb <= 1.1 * last, what);
    }
}

// Takes one figure out of each launch and keeps the launch order.
std::vector<double> column(const std::vector<Launch> &launches, const std::function<double(const Launch &)> &f)
{
    std::vector<double> v;
    for (const Launch &l : launches)
        v.push_back(f(l));
    return v;
}

// A phase is the time from the mark before it, and for the first mark the time since launch: marks
// at 12 and 30 ms give phases of 12 and 18 ms. The median is taken for each phase on its own, so
// the printed phases need not add up to the median of the total.
double phaseMedian(const std::vector<Launch> &launches, size_t i)
{
    return bench::detail::median(
        column(launches, [i](const Launch &l) { return l.marks[i].second - (i == 0 ? 0.0 : l.marks[i - 1].second); }));
}

using PhaseNames = std::map<std::string, const char *>;

// Each phase is named after what ends at its mark.
const PhaseNames kStarquillPhases{
    {"main", "exec, dynamic linking, static init"},
    {"qapplication", "QApplication constructor"},
    {"registered", "names, registerProgramWindows"},
    {"splash_begun", "Form1 construction up to its load"},
    {"splash_built", "frmSplash constructor"},
    {"shown", "splash show() up to its Show event"},
    {"form1_built", "rest of show(), rest of Form1 load"},
    {"started", "start() returns"},
    {"exposed", "event loop up to the splash's expose"},
    {"first_paint", "expose up to the first paint event"},
    {"painted", "first paint done (not in the total)"},
    {"sound_ready", "after paint: sound back end, cue (not in total)"},
    {"form1_completed", "after paint: rest of Form1 (not in the total)"},
    {"audio_decided", "after paint: audio output answered (not in total)"},
};
// printBreakdown() expects an entry for every mark, so a new mark in the bare program needs a line
// here.
const PhaseNames kBarePhases{
    {"main", "exec, dynamic linking, static init"},        {"qapplication", "QApplication constructor"},
    {"shown", "QLabel constructor, show() to Show event"}, {"label_shown", "rest of show()"},
    {"exposed", "event loop up to the label's expose"},    {"first_paint", "expose up to the first paint event"},
    {"painted", "first paint done (not in the total)"},
};

// Names come from the first launch and times from all of them, which is sound only after
// checkLaunches() has found the same marks in each.
void printBreakdown(const char *title, const std::vector<Launch> &launches, const PhaseNames &names)
{
    std::printf("#   %s, median per phase:\n", title);
    for (size_t i = 0; i < launches.front().marks.size(); ++i) {
        const std::string &mark = launches.front().marks[i].first;
        const auto name = names.find(mark);
        bench::expect(name != names.end(), "every mark has a phase name");
        std::printf("#     %-44s %8.2f ms\n", name->second, phaseMedian(launches, i));
    }
}

// The spread of one column: minimum, quartiles, maximum.
void printSpread(const char *what, std::vector<double> v, const char *unit)
{
    // v is a copy, so sorting it leaves the caller's launch order alone.
    std::sort(v.begin(), v.end());
    // Picks the value at the nearest rank instead of interpolating: for 21 values q = 0.25 gives
    // 5.5, cut to index 5. The vector must not be empty, since size() - 1 would wrap around.
    const auto at = [&v](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
    std::printf("#   %-24s min %7.2f  q1 %7.2f  median %7.2f  q3 %7.2f  max %7.2f %s\n", what, v.front(), at(0.25),
                bench::detail::median(v), at(0.75), v.back(), unit);
}

std::string joined(const std::vector<std::string> &items)
{
    std::string s;
    for (const std::string &item : items)
        s += (s.empty() ? "" : ", ") + item;
    return s.empty() ? "none" : s;
}

// Which way the splash's cue went: whether the sound back end was loaded
// (after the first paint) and whether a sound effect came of it.
std::string cuePath(const Launch &l)
{
    // The cases below are tested in order, and each relies on the ones before it having failed:
    // past the sound effect test, for example, a mapped back end means that nothing was played.
    bench::expect(!l.cue.empty() && !l.soundEffects.empty(), "probe reports the cue");
    if (l.cue == "-")
        return "no cue file found, nothing played";
    const std::string file = "file " + l.cue + "; ";
    bool module = false;
    for (const std::string &plugin : l.plugins)
        module = module || plugin.find("starquill_sound") != std::string::npos;
    if (l.soundEffects != "0")
        return file + "played through QSoundEffect, back end loaded after the first paint";
    if (module)
        return file + "back end loaded after the first paint: no audio output, not played";
    if (l.audioDecided == "1")
        return file + "no audio output, so the sound back end was never loaded";
    // Also reached when the probe printed no audio_decided line, as the field is then empty.
    return file + "the answer about an audio output had not come yet; sound back end not loaded";
}

#ifdef SQ_BENCH_XCB
// --- What the user meets, seen from outside -----------------------------

constexpr int kOutsideLaunches = 11;
// launchOutside() splits this into a wait and a CPU sample over the last 250 ms, so it must not go
// below 250.
constexpr int kReadyAfterMapMs = 1000; // the sound decided, the loop idle

// The figures of one launch: milliseconds from spawn to the first map, peak resident MiB, and CPU
// use in percent of one core.
struct Outside {
    double mapMs = 0, readyHwmMb = 0, idlePercent = 0;
};

// One program to launch, with its own arguments and environment. runs gains one entry per round,
// so runs[i] of two contenders belong to the same round.
struct Contender {
    const char *name;
    std::vector<std::string> argv, env;
    std::vector<Outside> runs;
    // Starquill builds Form1 when the splash hands over to it: a click on
    // the splash, as a user makes, before the ready figures are read.
    bool handsOver = false;
};

// Launches one program, times its first window, brings it to its ready state and samples memory
// and CPU there. The process is ended on every way out, the failures included.
Outside launchOutside(outside::MapWatch &watch, const Contender &who)
{
    watch.clear();
    outside::Process p = outside::spawn(who.argv, who.env);
    xcb_window_t first = 0;
    const long long mapped = watch.waitForMap(20000, &first);
    if (mapped < 0) {
        outside::end(p);
        fail(who.name, "mapped no window within 20 s", "");
    }
    Outside o;
    // Fixed before any click is made, so the hand-over to Form1 does not count in the mapping
    // time.
    o.mapMs = double(mapped - p.spawnNs) / 1e6;
    if (who.handsOver) {
        // The splash is centred on the screen; Form1 maps in its place. A
        // click that brings no window of its own is given again, once a
        // second, and a map of the splash's own window is not Form1's.
        // SQ_BENCH_CLICK_AFTER_MS=N: the click N ms after the map, as a
        // slower user makes it (a build that loses the earliest clicks).
        if (const char *after = std::getenv("SQ_BENCH_CLICK_AFTER_MS"); after && std::atoi(after) > 0)
            outside::sleepMs(std::atoi(after));
        // Cleared after the optional delay and before the first click, so that the wait below
        // looks for maps that follow the click.
        watch.clear();
        bool handedOver = false;
        // Ten attempts of one second each make up the 10 s in the failure message.
        for (int attempt = 0; attempt < 10 && !handedOver; ++attempt) {
            // With --polar xdotool measures from the centre of the screen, so angle 0 and distance
            // 0 put the pointer right on it.
            outside::Process click = outside::spawn({"xdotool", "mousemove", "--polar", "0", "0", "click", "1"}, {});
            waitpid(click.pid, nullptr, 0);
            // Form1's own window, not the splash's shown again.
            xcb_window_t window = 0;
            // One deadline for the whole attempt. A map of the splash's own window sends the loop
            // round again, and a fresh full second each time could stretch the attempt.
            const long long deadline = outside::nowNs() + 1000000000LL;
            while (!handedOver && outside::nowNs() < deadline)
                handedOver = watch.waitForMap(int((deadline - outside::nowNs()) / 1000000) + 1, &window) >= 0
                    && window != first;
        }
        if (!handedOver) {
            outside::end(p);
            fail(who.name, "did not hand over to Form1 within 10 s of a click on the splash", "");
        }
    }
    // Start-up work gets the first 750 ms to die down, and the CPU time is then sampled over the
    // remaining 250 ms.
    outside::sleepMs(kReadyAfterMapMs - 250);
    const double cpuBefore = outside::cpuNs(p.pid);
    outside::sleepMs(250);
    const double cpuAfter = outside::cpuNs(p.pid);
    o.readyHwmMb = outside::peakRssMb(p.pid);
    // The divisor is 250 ms in nanoseconds: 5 ms of CPU time in that span gives 2 percent.
    o.idlePercent = (cpuAfter - cpuBefore) / 250e6 * 100.0;
    // Asked before the process is ended, but judged after it, so that a failed run is cleaned up
    // as well.
    const bool alive = outside::running(p);
    outside::end(p);
    if (!alive || o.readyHwmMb <= 0)
        fail(who.name, "ended before it was measured", "");
    return o;
}

// The member pointer selects the figure, as in &Outside::mapMs. The order of the runs is kept,
// which the ratios per round need.
std::vector<double> outsideColumn(const Contender &c, double Outside::*field)
{
    std::vector<double> v;
    for (const Outside &o : c.runs)
        v.push_back(o.*field);
    return v;
}

using bench::quartiles;

// Every contender launched in turn, kOutsideLaunches times, under the X
// server of $DISPLAY; each run's figures against the bare label's.
void userStartup(const std::string &dir)
{
    outside::MapWatch watch;
    if (!watch.ok()) {
        std::printf("# start-up seen from outside: no X display to watch, not measured\n");
        return;
    }
    // Programs that keep settings get a home of their own, the same for all.
    char home[] = "/tmp/sq-bench-home-XXXXXX";
    // mkdtemp() writes the final name into the array itself, so the path may only be copied into h
    // after this call.
    bench::expect(mkdtemp(home) != nullptr, "mkdtemp");
    const std::string h = home;
    const std::vector<std::string> homeEnv{"XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
                                           "XDG_CACHE_HOME=" + h + "/cache"};
    // Positions matter: the report below reads Starquill at index 0, the bare label at 1 and, when
    // it was found, SpeedCrunch at 2.
    std::vector<Contender> contenders;
    contenders.push_back({"Starquill", {dir + "/../src/starquill"}, homeEnv, {}});
    // Without xdotool no click can be made, and the ready figures are then taken with the splash
    // still showing.
    contenders.back().handsOver = !outside::onPath("xdotool").empty();
    contenders.push_back({"bare label", {dir + "/bench_bare_label"}, homeEnv, {}});
    contenders.back().env.push_back("SQ_PROBE_STAY=1");
    const std::string speedcrunch = outside::onPath("speedcrunch");
    if (!speedcrunch.empty()) {
        contenders.push_back({"SpeedCrunch (GL probe off)", {speedcrunch}, homeEnv, {}});
        contenders.back().env.push_back("QT_XCB_GL_INTEGRATION=none");
    }
    // SQ_BENCH_OTHER_STARQUILL=PATH: another build of the program (an older
    // one, say), launched in turn with the rest and reported beside them.
    if (const char *other = std::getenv("SQ_BENCH_OTHER_STARQUILL"); other && *other) {
        // Added last, because an entry ahead of SpeedCrunch would shift it away from index 2.
        contenders.push_back({"Starquill, other build", {other}, homeEnv, {}});
        contenders.back().handsOver = contenders.front().handsOver;
    }
    for (const Contender &c : contenders)
        launchOutside(watch, c); // fills the page cache
    // SQ_BENCH_LAUNCHES=N: more alternating launches, on a busy machine.
    const char *asked = std::getenv("SQ_BENCH_LAUNCHES");
    // The variable can only raise the count: 30 gives 30 launches, while 5 or text that is not a
    // number leaves 11.
    const int launches = asked && std::atoi(asked) > kOutsideLaunches ? std::atoi(asked) : kOutsideLaunches;
    // The inner loop goes over the contenders, so each round launches every one of them once and a
    // change in the machine's load falls on all alike.
    for (int i = 0; i < launches; ++i)
        for (Contender &c : contenders)
            c.runs.push_back(launchOutside(watch, c));
    const std::string cleanup = "rm -rf '" + h + "'";
    bench::expect(std::system(cleanup.c_str()) == 0, "remove the bench home");

    const char *a11y = std::getenv("SQ_BENCH_A11Y");
    const std::string setting = a11y && *a11y ? a11y : "as the caller's session has it";
    std::printf("# seen from outside (accessibility bus %s): exec to the first window mapped, as an X client"
                " of our own sees it; peak RSS (VmHWM) %d ms after it (for Starquill, after a click on the splash"
                " has handed over to Form1), once ready; %d alternating launches,"
                " median (q1-q3)\n",
                setting.c_str(), kReadyAfterMapMs, launches);
    // A reference into the vector, so no contender may be added from here on.
    const Contender &bare = contenders[1];
    double bq1, bmed, bq3, mq1, mmed, mq3;
    quartiles(outsideColumn(bare, &Outside::mapMs), bq1, bmed, bq3);
    quartiles(outsideColumn(bare, &Outside::readyHwmMb), mq1, mmed, mq3);
    for (const Contender &c : contenders) {
        double q1, med, q3, r1, rmed, r3;
        quartiles(outsideColumn(c, &Outside::mapMs), q1, med, q3);
        std::vector<double> ratios;
        // Each run is divided by the bare label's run of the same round, and the median is taken
        // over these ratios. Load that slows a whole round largely cancels out this way.
        for (size_t i = 0; i < c.runs.size(); ++i)
            ratios.push_back(c.runs[i].mapMs / bare.runs[i].mapMs);
        quartiles(ratios, r1, rmed, r3);
        std::printf("#   %-28s mapped %7.1f ms (%6.1f-%6.1f)  %5.2f x bare (%4.2f-%4.2f)\n", c.name, med, q1, q3, rmed,
                    r1, r3);
        quartiles(outsideColumn(c, &Outside::readyHwmMb), q1, med, q3);
        // The vector is used again for memory; without this the mapping ratios would be mixed in.
        ratios.clear();
        for (size_t i = 0; i < c.runs.size(); ++i)
            ratios.push_back(c.runs[i].readyHwmMb / bare.runs[i].readyHwmMb);
        quartiles(ratios, r1, rmed, r3);
        std::printf("#   %-28s ready   %7.1f MiB (%5.1f-%5.1f)  %5.2f x bare (%4.2f-%4.2f); CPU then %.2f%%\n", "", med,
                    q1, q3, rmed, r1, r3, bench::detail::median(outsideColumn(c, &Outside::idlePercent)));
    }
    // One line per aim, in the table's own format.
    const auto ratioLine = [&](const char *name, const Contender &c, double Outside::*field, const char *baseName,
                               const Contender &base, const char *unit) {
        // Divides one median by the other, so the result can differ a little from the median of
        // the ratios per round printed above.
        const double ours = bench::detail::median(outsideColumn(c, field));
        const double theirs = bench::detail::median(outsideColumn(base, field));
        char a[32], b[32];
        std::snprintf(a, sizeof a, "%.1f %s", ours, unit);
        std::snprintf(b, sizeof b, "%.1f %s", theirs, unit);
        std::printf("%-36s %11s   %-40s %11s   %8.2f\n", name, a, baseName, b, ours / theirs);
    };
    // SQ_BENCH_A11Y only labels the output here; unset or empty it is shown as a question mark.
    const std::string suffix = std::string(" (a11y ") + (a11y && *a11y ? a11y : "?") + ")";
    // The joined name is a temporary that lives until the call ends, so its c_str() is valid for
    // the printing inside.
    ratioLine(("First window mapped" + suffix).c_str(), contenders[0], &Outside::mapMs,
              "bare QLabel program (aim <= 1.30)", bare, "ms");
    ratioLine(("Peak RSS when ready" + suffix).c_str(), contenders[0], &Outside::readyHwmMb,
              "bare QLabel program (aim <= 1.20)", bare, "MiB");
    if (!speedcrunch.empty()) {
        ratioLine(("First window mapped" + suffix).c_str(), contenders[0], &Outside::mapMs,
                  "SpeedCrunch, GL probe off (aim < 1)", contenders[2], "ms");
        ratioLine(("Peak RSS when ready" + suffix).c_str(), contenders[0], &Outside::readyHwmMb,
                  "SpeedCrunch, GL probe off (aim < 1)", contenders[2], "MiB");
    } else {
        std::printf("# SpeedCrunch not installed (sh scripts/install-deps.sh --bench): not compared\n");
    }
    std::fflush(stdout);
}
#endif

void startup()
{
    const std::string dir = programDir();
    const std::string starquill = dir + "/bench_startup_probe";
    const std::string bare = dir + "/bench_bare_label";
    // Checked up front, so that a missing program is reported as such and not as a failed launch.
    bench::expect(access(starquill.c_str(), X_OK) == 0 && access(bare.c_str(), X_OK) == 0,
                  "probe programs next to bench_startup");

    // The results are dropped: these launches exist only to bring the files of both programs into
    // memory.
    for (int i = 0; i < kWarmupLaunches; ++i) {
        launch(starquill);
        launch(bare);
    }
    std::vector<Launch> ours, theirs;
    for (int i = 0; i < kLaunches; ++i) {
        ours.push_back(launch(starquill));
        theirs.push_back(launch(bare));
    }
    // Has to come before the statistics, since phaseMedian() indexes the marks of every launch by
    // the positions in the first.
    checkLaunches(ours, "Starquill probe launches");
    checkLaunches(theirs, "bare label launches");

    const auto paint = [](const Launch &l) { return markOf(l, "first_paint"); };
    const auto hwm = [](const Launch &l) { return l.hwmMb; };
    const double ourPaint = bench::detail::median(column(ours, paint));
    const double theirPaint = bench::detail::median(column(theirs, paint));
    // The peak at the first paint. The later peak, after the sound and Form1, is printed
    // separately and does not enter this ratio.
    const double ourHwm = bench::detail::median(column(ours, hwm));
    const double theirHwm = bench::detail::median(column(theirs, hwm));
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.2f ms", ourPaint);
    std::snprintf(b, sizeof b, "%.2f ms", theirPaint);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", "Start-up to splash first paint", a,
                "bare QLabel program to first paint", b, ourPaint / theirPaint);
    std::snprintf(a, sizeof a, "%.1f MB", ourHwm);
    std::snprintf(b, sizeof b, "%.1f MB", theirHwm);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", "Peak RSS at splash first paint", a,
                "bare QLabel program at first paint", b, ourHwm / theirHwm);

    std::printf("# whole processes, medians of %d alternating launches each (QT_QPA_PLATFORM=%s);"
                " time from spawn, peak RSS = VmHWM\n",
                kLaunches, qgetenv("QT_QPA_PLATFORM").constData());
    printSpread("Starquill first paint", column(ours, paint), "ms");
    printSpread("bare first paint", column(theirs, paint), "ms");
    printSpread("Starquill peak RSS", column(ours, hwm), "MB");
    printSpread("bare peak RSS", column(theirs, hwm), "MB");
    const auto ready = [](const Launch &l) { return markOf(l, "audio_decided"); };
    const auto readyHwm = [](const Launch &l) { return l.readyHwmMb; };
    // Asking the first launch is enough, because checkLaunches() has shown that all of them carry
    // the same marks. A probe that did not wait for the audio answer gives -1 and the line is left
    // out.
    if (markOf(ours.front(), "audio_decided") > 0) {
        std::printf("# after the first paint (not part of the ratios): Form1 complete and the sound decided at %.2f ms,"
                    " peak RSS then %.1f MB (%.2f x the bare program)\n",
                    bench::detail::median(column(ours, ready)), bench::detail::median(column(ours, readyHwm)),
                    bench::detail::median(column(ours, readyHwm)) / theirHwm);
    }
    // The cue, plugins and threads are shown for the last launch only; unlike the marks they are
    // not compared across launches.
    const Launch &last = ours.back();
    std::printf("# splash cue \"\\startups\": %s\n", cuePath(last).c_str());
    std::printf("#   multimedia plugins mapped: %s\n", joined(last.plugins).c_str());
    std::printf("# threads at first paint: Starquill: %s; bare: %s\n", joined(last.threads).c_str(),
                joined(theirs.back().threads).c_str());
    printBreakdown("Starquill", ours, kStarquillPhases);
    printBreakdown("bare QLabel program", theirs, kBarePhases);
    std::fflush(stdout);
#ifdef SQ_BENCH_XCB
    // Windows can only be watched from outside on a real X server, so the offscreen default skips
    // this part.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        userStartup(dir);
#endif
}

// --- Calculate against an empty slot ------------------------------------

// The clicks alone: the repaints they schedule happen between rounds,
// outside the clock, so the event queue does not grow.
template <class Click>
bench::Round clicks(Click click)
{
    // The time is read before processEvents(), which keeps the repaints out of it. The click is
    // held by value, so the round does not depend on the caller's copy.
    return [click](int n) {
        const double ns = bench::timeCalls(n, click);
        QApplication::processEvents();
        return ns;
    };
}

// Both buttons have the same geometry and sit in windows of the same size, so the difference
// between the rounds is what the Calculate handler does.
void calculateAgainstEmptySlot(test::FakePlatform &fake)
{
    Form2 form;
    const QList<QLineEdit *> results = bench::calculateForm2Example(form, fake);
    const QStringList &texts = bench::kForm2ExampleResults;

    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Calculate"), &window);
    button->setGeometry(form.cmdCalculate->geometry());
    window.setFixedSize(form.size());
    // The empty lambda gives the baseline a connected slot, so its click pays for a signal
    // delivery too.
    QObject::connect(button, &QPushButton::clicked, &window, [] {});
    bench::showAndSettle(&window);
    {
        // The spy lives only in this block. Left connected, it would record every timed click and
        // add its cost to the baseline.
        QSignalSpy spy(button, &QPushButton::clicked);
        button->click();
        bench::expect(spy.count() == 1, "baseline button emits clicked");
    }

    // A second click on unchanged inputs, as a user clicking again: the
    // boxes are handed the texts they already show.
    const auto calculate = [&](int) {
        // The fake's record of calls is emptied before each click so that it does not grow over
        // the round. The baseline does the same, to keep the two sides equal.
        fake.calls.clear();
        form.cmdCalculate->click();
    };
    const auto emptySlot = [&](int) {
        fake.calls.clear();
        button->click();
    };
    bench::compare("Form2 Calculate click, same inputs", clicks(calculate), "QPushButton click -> empty lambda",
                   clicks(emptySlot));
    // One more click outside the clock; the argument is the call index that timeCalls() passes,
    // which the lambda ignores.
    calculate(0);
    for (int i = 0; i < 5; ++i)
        bench::expect(results[i]->text() == texts[i], "results unchanged after the timed clicks");
}

} // namespace

// The order matters: the platform is set before any child inherits it, and the children are
// launched before QApplication enlarges this process, since their ru_maxrss starts from the
// parent's.
int main(int argc, char **argv)
{
    bench::defaultToOffscreen(); // the probes inherit it
    bench::printHeader("bench_startup");
    // Launched before this process builds any window of its own.
    startup();

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    bench::fixLocale();
    test::FakePlatform fake; // answers every prompt; no real dialog opens
    calculateAgainstEmptySlot(fake);
    return 0;
}
