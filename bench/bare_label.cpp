// SPDX-License-Identifier: MIT
// The baseline for Starquill's start-up: a bare Qt Widgets program showing
// one label, ended at the label's first paint. See StartupProbe.h.
#include "StartupProbe.h"
#include <QApplication>
#include <QLabel>
#include <memory>

int main(int argc, char *argv[])
{
    probe::launchNs();
    probe::mark("main");
    QApplication app(argc, argv);
    probe::mark("qapplication");
    QApplication::setQuitOnLastWindowClosed(false);

    QLabel label(QStringLiteral("Starquill"));
    // SQ_PROBE_STAY=1: stays up, for a measurement of the idle program;
    // SQ_PROBE_STAY=repaint: and repaints its label ten times a second, as
    // the splash's marquee steps.
    std::unique_ptr<probe::Watcher> watcher;
    QTimer repaint;
    const QByteArray stay = qgetenv("SQ_PROBE_STAY");
    if (stay.isEmpty())
        watcher = std::make_unique<probe::Watcher>([&label] { return &label; });
    else if (stay == "repaint") {
        // SQ_PROBE_SIZE=WxH: the label at that size, as the marquee is.
        const QList<QByteArray> size = qgetenv("SQ_PROBE_SIZE").split('x');
        if (size.size() == 2)
            label.setFixedSize(size[0].toInt(), size[1].toInt());
        QObject::connect(&repaint, &QTimer::timeout, &label, [&label] { label.update(); });
        repaint.start(100);
    }
    label.show();
    probe::mark("label_shown");
    return app.exec();
}
