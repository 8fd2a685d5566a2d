// SPDX-License-Identifier: MIT
// The program under a real Wayland compositor, with Qt's own title bars:
// every window's buttons tried, the boxes' owners checked, then Exit. A
// protocol error ends the connection and the program with status 1.
#include "SessionDriver.h"
#include <QGuiApplication>

using namespace sq::session;

int main(int argc, char *argv[])
{
    ServerChecks checks;
    return run(argc, argv, [&checks] {
        check(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
              QStringLiteral("not on Wayland but on ") + QGuiApplication::platformName());
        walkThrough(checks);
    });
}
