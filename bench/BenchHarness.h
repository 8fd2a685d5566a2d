// SPDX-License-Identifier: MIT
#pragma once
// Shared by the benchmark programs: paired timing of an operation and its
// baseline, and the one-line-per-measurement output run_benchmarks.sh reads.
#include <QByteArray>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#ifndef SQ_BENCH_BUILD_TYPE
#define SQ_BENCH_BUILD_TYPE ""
#endif

namespace bench {

// Counts the paint events a widget receives, so a benchmark can check that
// what it times really repaints.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget *m_widget;
};

using Clock = std::chrono::steady_clock;

// One round: runs `n` operations and returns the nanoseconds they took.
// Work that must not be timed (building a window to be shown, deleting what
// was made) happens inside the round, outside its own clock readings.
using Round = std::function<double(int n)>;

inline double elapsedNs(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// Times `n` calls of `body(i)` as one stretch.
template <class Body>
double timeCalls(int n, Body &&body)
{
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i)
        body(i);
    return elapsedNs(start, Clock::now());
}

struct Settings {
    int warmupRounds = 5;
    int rounds = 41;
    double roundTargetNs = 4e6; // long enough that the clock's own cost vanishes
    int maxBatch = 1 << 20;
};

inline Settings &settings()
{
    static Settings s;
    return s;
}

// Keeps results observable so the compiler cannot drop the work.
inline volatile qint64 sink = 0;
inline void consume(qint64 v)
{
    sink = sink + v;
}

namespace detail {

inline int calibrate(const Round &round)
{
    int n = 1;
    while (n < settings().maxBatch && round(n) < settings().roundTargetNs)
        n *= 2;
    return n;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

inline void printTime(char *buf, size_t size, double ns)
{
    if (ns < 1e3)
        std::snprintf(buf, size, "%.1f ns", ns);
    else if (ns < 1e6)
        std::snprintf(buf, size, "%.2f us", ns / 1e3);
    else
        std::snprintf(buf, size, "%.2f ms", ns / 1e6);
}

} // namespace detail

// The median and the quartiles of a set of figures.
inline void quartiles(std::vector<double> v, double &q1, double &med, double &q3)
{
    std::sort(v.begin(), v.end());
    const auto at = [&v](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
    q1 = at(0.25);
    med = detail::median(v);
    q3 = at(0.75);
}

// Measures `op` and `base` in alternating rounds, so that any drift of the
// machine during the run touches both alike, and prints one line:
//   name  op-median  baseline-name  baseline-median  ratio
// The medians are per operation.
inline void compare(const char *name, const Round &op, const char *baseName, const Round &base)
{
    const int opBatch = detail::calibrate(op);
    const int baseBatch = detail::calibrate(base);
    for (int i = 0; i < settings().warmupRounds; ++i) {
        op(opBatch);
        base(baseBatch);
    }
    std::vector<double> opTimes, baseTimes;
    for (int i = 0; i < settings().rounds; ++i) {
        opTimes.push_back(op(opBatch) / opBatch);
        baseTimes.push_back(base(baseBatch) / baseBatch);
    }
    const double opMedian = detail::median(opTimes);
    const double baseMedian = detail::median(baseTimes);
    char opText[32], baseText[32];
    detail::printTime(opText, sizeof opText, opMedian);
    detail::printTime(baseText, sizeof baseText, baseMedian);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", name, opText, baseName, baseText, opMedian / baseMedian);
    std::fflush(stdout);
}

inline void printHeader(const char *program)
{
    std::printf("# %s (build type: %s)\n", program, *SQ_BENCH_BUILD_TYPE ? SQ_BENCH_BUILD_TYPE : "unknown");
    std::printf("%-36s %11s   %-40s %11s   %8s\n", "measurement", "median/op", "baseline", "median/op", "ratio");
    std::fflush(stdout);
}

// A benchmark that measured the wrong path (a refusal instead of a result)
// would report a meaningless number, so each program checks its outcome.
inline void expect(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "bench: unexpected outcome: %s\n", what);
        std::exit(2);
    }
}

// Number texts are the same on every machine, as in the tests.
inline void fixLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

namespace detail {
inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen plugin warns on every shown fixed-size window, and a
// headless machine has no runtime directory; neither says anything here.
inline void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints"))
        || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler())
        previousHandler()(type, context, message);
}
} // namespace detail

// Headless unless the caller chose a platform: must run before QApplication.
inline void defaultToOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    detail::previousHandler() = qInstallMessageHandler(detail::quietHandler);
}

} // namespace bench
