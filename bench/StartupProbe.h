// SPDX-License-Identifier: MIT
#pragma once
// Shared by the two start-up probe programs that bench_startup launches.
// Each reports on stdout, one tab-separated record a line:
//   mark <name> <ns since launch>   (in the order they happened)
//   hwm_kb <peak resident KB>       (VmHWM, read once the first paint is done)
//   hwm_ready_kb <peak resident KB> (VmHWM once the deferred start-up work
//                                    is done, for a probe that waits for it)
//   thread <name>                   (every thread alive at the end)
//   plugin <path>                   (every multimedia plugin or sound
//                                    module mapped at the end)
// and then ends at once: after the first paint, or after the deferred work.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace probe {

inline long long monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The launcher's CLOCK_MONOTONIC reading just before it spawned us, so the
// time to load the executable and its libraries counts too. Run by hand,
// without it, times count from main().
inline long long launchNs()
{
    static const long long launch = [] {
        const QByteArray value = qgetenv("SQ_PROBE_LAUNCH_NS");
        return value.isEmpty() ? monotonicNs() : value.toLongLong();
    }();
    return launch;
}

inline void mark(const char *name)
{
    std::printf("mark\t%s\t%lld\n", name, monotonicNs() - launchNs());
}

inline void reportPeak(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::printf("%s\t%s\n", key, line.mid(6).trimmed().split(' ').value(0).constData());
    }
}

inline void reportProcess()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            std::printf("thread\t%s\n", comm.readAll().trimmed().constData());
    }
    // A loaded backend plugin is the sign that a cue reached QtMultimedia.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        QByteArrayList seen;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const int at = line.indexOf('/');
            const QByteArray path = at < 0 ? QByteArray() : line.mid(at);
            if ((path.contains("/plugins/multimedia/") || path.contains("starquill_sound")) && !seen.contains(path)) {
                seen << path;
                std::printf("plugin\t%s\n", path.constData());
            }
        }
    }
}

// Marks the events of interest as they reach their widgets. `target` names
// the window whose first paint ends the run; it may not exist yet when the
// first events arrive.
class Watcher : public QObject {
public:
    using Target = std::function<QObject *()>;
    using Extra = std::function<void(QObject *, QEvent *)>;
    using Report = std::function<void()>;

    // `extra` sees every event; `report` adds records at the end. With
    // `untilFinished` the run goes on after the first paint until finish().
    explicit Watcher(Target target, Extra extra = {}, Report report = {}, bool untilFinished = false)
        : m_target(std::move(target)), m_extra(std::move(extra)), m_report(std::move(report)),
          m_untilFinished(untilFinished)
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A window that never paints must not hang the launcher.
        QTimer::singleShot(20000, [] {
            std::fprintf(stderr, "probe: no first paint within 20 s\n");
            std::_Exit(3);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_extra)
            m_extra(watched, event);
        if (m_painted)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::Paint && type != QEvent::Expose && type != QEvent::Show)
            return false;
        QObject *target = m_target();
        if (!target)
            return false;
        if (type == QEvent::Show && watched == target && !m_shown) {
            m_shown = true;
            mark("shown");
        } else if (type == QEvent::Expose && !m_exposed && target->isWidgetType()
                   && watched == static_cast<QWidget *>(target)->windowHandle()) {
            m_exposed = true;
            mark("exposed");
        } else if (type == QEvent::Paint && watched == target) {
            m_painted = true;
            mark("first_paint");
            // Queued behind the rest of this repaint: the children's paint
            // and the flush to the screen.
            QTimer::singleShot(0, [this] {
                mark("painted");
                reportPeak("hwm_kb");
                if (!m_untilFinished)
                    end();
            });
        }
        return false;
    }

public:
    // The deferred work is done: the last records, and the end.
    void finish()
    {
        reportPeak("hwm_ready_kb");
        end();
    }

private:
    void end()
    {
        reportProcess();
        if (m_report)
            m_report();
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    Target m_target;
    Extra m_extra;
    Report m_report;
    bool m_untilFinished = false;
    bool m_shown = false, m_exposed = false, m_painted = false;
};

} // namespace probe
