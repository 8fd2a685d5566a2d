// SPDX-License-Identifier: MIT
// The splash's marquee while it scrolls: one step (the tick handler, then
// the repaint it schedules) against one repaint of a plain QLabel of the
// marquee's size, in a window of the splash's size. Each timed operation is
// 1,000 steps or 1,000 repaints; the per-step cost then gives the share of
// one core the marquee takes while the splash waits, ticking at its
// interval (10 times a second). Offscreen there is no compositor or
// display, so a real screen costs more on both sides.
#include "BenchHarness.h"
#include "BenchWidgets.h"
#include "FakePlatform.h"
#include "splash/Scroller.h"
#include "splash/frmSplash.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace sq;

namespace {

constexpr int kSteps = 1000;

// Counts the paint events a widget receives.

QtMessageHandler previousHandler = nullptr;

// Showing a tool window raises it, which the offscreen plugin warns about.
void quietRaise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support raise()")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// What the event loop does on a tick: the handler, then the repaint.
void marqueeStep(Scroller *marquee)
{
    marquee->Timer1_Timer();
    QApplication::processEvents();
}

void labelRepaint(QLabel *label)
{
    label->update();
    QApplication::processEvents();
}

// Runs n operations of kSteps calls of `step` each; every call must reach
// the widget as one paint, or the round measured no repaint.
template <class Step>
bench::Round stepRound(bench::PaintCounter &paints, Step step, const char *what)
{
    return [&paints, step, what](int n) {
        const int before = paints.count;
        const double ns = bench::timeCalls(n * kSteps, [&](int) { step(); });
        bench::expect(paints.count - before == n * kSteps, what);
        return ns;
    };
}

// compare() prints but does not return its medians, and the idle share
// needs them: this keeps every round's time per operation, of which the
// last settings().rounds are the ones compare() took its median of.
class Recorded {
public:
    explicit Recorded(bench::Round round) : m_round(std::move(round)) {}
    bench::Round round()
    {
        return [this](int n) {
            const double ns = m_round(n);
            m_perOp.push_back(ns / n);
            return ns;
        };
    }
    double median() const
    {
        const int rounds = bench::settings().rounds;
        bench::expect(int(m_perOp.size()) >= rounds, "every timed round recorded");
        return bench::detail::median(std::vector<double>(m_perOp.end() - rounds, m_perOp.end()));
    }

private:
    bench::Round m_round;
    std::vector<double> m_perOp;
};

QByteArray timeText(double ns)
{
    char text[32];
    bench::detail::printTime(text, sizeof text, ns);
    return text;
}

QByteArray sizeText(QSize size)
{
    return QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
}

// CPU time of a whole process and all its threads so far, in nanoseconds,
// from the scheduler's own accounting.
double processCpuNs(qint64 pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns;
}

// A program launched as a user would, left alone on its first window for
// `seconds` after `settle` seconds: its CPU share of one core, in percent.
double idleShare(const QString &program, const QStringList &env, double settle, double seconds)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : env)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    bench::expect(process.waitForStarted(5000), "idle program started");
    QThread::msleep(qRound(settle * 1000));
    bench::expect(process.state() == QProcess::Running, "idle program still up before the measurement");
    const double before = processCpuNs(process.processId());
    const auto start = bench::Clock::now();
    QThread::msleep(qRound(seconds * 1000));
    const double after = processCpuNs(process.processId());
    const double wall = bench::elapsedNs(start, bench::Clock::now());
    bench::expect(process.state() == QProcess::Running, "idle program still up after the measurement");
    process.kill();
    process.waitForFinished(5000);
    return (after - before) / wall * 100.0;
}

// The machine's load over the last minute, which the figures move with.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

QString programBeside(const char *relative)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    bench::expect(n > 0, "readlink /proc/self/exe");
    path[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(path)).dir().filePath(QString::fromLatin1(relative));
}

} // namespace

int main(int argc, char **argv)
{
    bench::defaultToOffscreen();
    previousHandler = qInstallMessageHandler(quietRaise);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    bench::fixLocale();
    test::FakePlatform fake; // takes the start-up cue

    bench::printHeader("bench_marquee");

    // The real splash, with its design's settings, shown and running.
    // Outlives the paint counters, which unhook themselves from it.
    auto splash = std::make_unique<frmSplash>();
    auto *marquee = splash->findChild<Scroller *>(QStringLiteral("Scroller1"));
    bench::expect(marquee, "the splash has its marquee");
    bench::expect(marquee->Caption() == QLatin1String("Click Me !"), "marquee caption from the design");
    bench::expect(marquee->BackColor() == 16711680u && marquee->ForeColor() == 65535u,
                  "marquee colours from the design");
    bench::expect(marquee->Font().family() == QLatin1String("MS Sans Serif") && marquee->Font().bold(),
                  "marquee font from the design");
    bench::expect(marquee->timer()->isActive() && marquee->Interval() > 0, "marquee timer running");
    const double ticksPerSecond = 1000.0 / marquee->Interval();
    bench::showAndSettle(splash.get());
    bench::expect(marquee->isVisible() && marquee->userMode(), "marquee shown and in run mode");
    // The benchmark does the ticking, so that no extra step lands in a round.
    marquee->timer()->stop();

    const QImage drawn = marquee->surfaceImage();
    bench::expect(!drawn.isNull() && drawn.pixelColor(drawn.width() - 1, drawn.height() - 1) == QColor(0, 0, 255),
                  "marquee drawn on blue");
    bool yellow = false;
    for (int y = 0; y < drawn.height() && !yellow; ++y)
        for (int x = 0; x < drawn.width() && !yellow; ++x)
            yellow = drawn.pixelColor(x, y) == QColor(255, 255, 0);
    bench::expect(yellow, "marquee caption drawn in yellow");

    // The stand-in: a plain label of the marquee's size, where the marquee
    // sits, in a window of the splash's size.
    auto base = std::make_unique<QWidget>();
    base->setFixedSize(splash->size());
    auto *label = new QLabel(QStringLiteral("Click Me !"), base.get());
    label->setGeometry(QRect(marquee->mapTo(splash.get(), QPoint(0, 0)), marquee->size()));
    bench::showAndSettle(base.get());
    bench::expect(label->size() == marquee->size() && base->size() == splash->size(), "stand-in sizes");

    bench::PaintCounter marqueePaints(marquee), labelPaints(label);
    // Everything else on the splash: a marquee step must repaint none of it.
    std::vector<std::unique_ptr<bench::PaintCounter>> others;
    others.push_back(std::make_unique<bench::PaintCounter>(splash.get()));
    for (QWidget *w : splash->findChildren<QWidget *>())
        if (w != marquee)
            others.push_back(std::make_unique<bench::PaintCounter>(w));
    const auto otherPaints = [&others] {
        int n = 0;
        for (const auto &c : others)
            n += c->count;
        return n;
    };

    // 1,000 steps untimed first: each must paint once and move the caption.
    int moved = 0, surfaceChanges = 0;
    QImage last = marquee->surfaceImage();
    for (int i = 0; i < kSteps; ++i) {
        const QString before = marquee->Caption();
        const int painted = marqueePaints.count;
        marqueeStep(marquee);
        bench::expect(marqueePaints.count == painted + 1, "each marquee step repaints once");
        moved += marquee->Caption() != before;
        const QImage now = marquee->surfaceImage();
        surfaceChanges += now != last;
        last = now;
    }
    bench::expect(moved == kSteps, "each marquee step moves the caption");
    bench::expect(otherPaints() == 0, "marquee steps repaint nothing of the splash but the marquee");
    bench::expect(surfaceChanges > 0, "marquee steps change what is drawn");
    const int painted = labelPaints.count;
    labelRepaint(label);
    bench::expect(labelPaints.count == painted + 1, "a label update repaints once");

    const QFontInfo resolved(marquee->Font());
    std::printf("# marquee %s in window %s, font %s %.2f pt bold (asked: %s), scroll text %d characters\n",
                sizeText(marquee->size()).constData(), sizeText(splash->size()).constData(),
                resolved.family().toUtf8().constData(), resolved.pointSizeF(),
                marquee->Font().family().toUtf8().constData(), int(marquee->scrollText().size()));

    Recorded op(stepRound(
        marqueePaints, [marquee] { marqueeStep(marquee); }, "every timed step repainted"));
    Recorded baseline(stepRound(
        labelPaints, [label] { labelRepaint(label); }, "every timed label update repainted"));
    const QByteArray name = "Scroller1 " + QByteArray::number(kSteps) + " steps";
    const QByteArray baseName = "QLabel " + sizeText(label->size()) + ", " + QByteArray::number(kSteps) + " repaints";
    bench::compare(name.constData(), op.round(), baseName.constData(), baseline.round());
    bench::consume(marquee->scrollPosition());

    const double stepNs = op.median() / kSteps;
    const double repaintNs = baseline.median() / kSteps;
    std::printf("# per step: marquee %s, plain label repaint %s\n", timeText(stepNs).constData(),
                timeText(repaintNs).constData());
    // Nanoseconds busy per second of wall time, as a share of one core.
    const auto share = [ticksPerSecond](double ns) { return ns * ticksPerSecond / 1e9 * 100.0; };
    std::printf("# idle CPU at %g steps/s: marquee %.4f%% of one core (plain label repaints: %.4f%%)\n", ticksPerSecond,
                share(stepNs), share(repaintNs));
    std::fflush(stdout);

    // From outside: the whole program, left on its splash, against the bare
    // one-label program repainting its label as often at the marquee's
    // size, each as its own process, launched in turn kRounds times so that
    // the machine's load touches both alike; the idle bare program once.
    constexpr double kSettle = 3, kSeconds = 10;
    constexpr int kRounds = 5;
    const QString starquill = programBeside("../src/starquill");
    const QString bare = programBeside("bench_bare_label");
    bench::expect(QFileInfo(starquill).isExecutable() && QFileInfo(bare).isExecutable(), "programs to leave idle");
    const QString size = QString::fromLatin1(sizeText(marquee->size()));
    const QStringList repaintingEnv{QStringLiteral("SQ_PROBE_STAY=repaint"), QStringLiteral("SQ_PROBE_SIZE=") + size};
    std::vector<double> ours, repainting, ratios, load;
    for (int round = 0; round < kRounds; ++round) {
        load.push_back(loadAverage());
        ours.push_back(idleShare(starquill, {}, kSettle, kSeconds));
        repainting.push_back(idleShare(bare, repaintingEnv, kSettle, kSeconds));
        ratios.push_back(ours.back() / repainting.back());
    }
    load.push_back(loadAverage());
    const double idle = idleShare(bare, {QStringLiteral("SQ_PROBE_STAY=1")}, kSettle, kSeconds);
    double q1, med, q3, lq1, lmed, lq3, rq1, rmed, rq3;
    bench::quartiles(ours, q1, med, q3);
    bench::quartiles(repainting, lq1, lmed, lq3);
    bench::quartiles(ratios, rq1, rmed, rq3);
    std::printf(
        "# whole process left on its first window, CPU over %g s after %g s, %d alternating launches each"
        " (QT_QPA_PLATFORM=%s, load average %.1f-%.1f), median (q1-q3):\n"
        "#   Starquill on its splash %.3f%% of one core (%.3f-%.3f)\n"
        "#   bare label program, its label repainted 10 times a second at the marquee's size %.3f%% (%.3f-%.3f)\n"
        "#   bare label program idle %.3f%%\n"
        "#   splash x repainted label, per launch pair %.2f (%.2f-%.2f)"
        " (aim: at most 0.25%% of a core, or no more than that label)\n",
        kSeconds, kSettle, kRounds, qgetenv("QT_QPA_PLATFORM").constData(), *std::min_element(load.begin(), load.end()),
        *std::max_element(load.begin(), load.end()), med, q1, q3, lmed, lq1, lq3, idle, rmed, rq1, rq3);
    std::fflush(stdout);
    return 0;
}
