// The baseline for Starquill's start-up: a bare Qt Widgets program showing
// one label, ended at the label's first paint. See StartupProbe.h.
#include "StartupProbe.h"
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    probe::launchNs();
    probe::mark("main");
    QApplication app(argc, argv);
    probe::mark("qapplication");
    QApplication::setQuitOnLastWindowClosed(false);

    QLabel label(QStringLiteral("Starquill"));
    probe::Watcher watcher([&label] { return &label; });
    label.show();
    probe::mark("label_shown");
    return app.exec();
}
