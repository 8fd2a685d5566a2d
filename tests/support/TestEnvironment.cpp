// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "shell/ProgramStyle.h"
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace sq::test {

namespace {
// Prepares the application for window tests and guards them against desktop dialogs. A timer looks
// through the visible top-level windows every 50 ms and ends the process with code 3 when one
// matches this list.
const char *const kRealDialogs[] = {
    "QMessageBox", "QInputDialog", "QFileDialog",      "QColorDialog",
    "QFontDialog", "QPrintDialog", "QPageSetupDialog", "QProgressDialog",
};

void checkForRealDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        for (const char *cls : kRealDialogs) {
            if (w->inherits(cls) || w->objectName() == QLatin1String("sqRealFontDialog")) {
                std::fprintf(stderr, "FAIL: a real %s opened (\"%s\"); tests must answer through the fake platform\n",
                             cls, qPrintable(w->windowTitle()));
                std::fflush(stderr);
                // Leaves at once, without unwinding the dialog's nested event loop; it does not
                // flush streams either, hence the fflush before it.
                std::_Exit(3);
            }
        }
    }
}
} // namespace

// Needs an existing QApplication, which becomes the timer's parent.
void prepareEnvironment()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The style start-up gives the program, so that windows behave as there.
    QApplication::setStyle(new ProgramStyle);
    auto *watchdog = new QTimer(qApp);
    QObject::connect(watchdog, &QTimer::timeout, watchdog, &checkForRealDialogs);
    watchdog->start(50);
}

} // namespace sq::test
