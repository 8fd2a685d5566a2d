// SPDX-License-Identifier: MIT
#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace sq {

// What a start-up probe can hook into; every member may be left empty.
struct StartupHooks {
    // Called with the name of each step as it is reached: "qapplication",
    // "registered", "started", then after the splash's first paint
    // "sound_ready", and "form1_completed" once the splash hands over.
    std::function<void(const char *step)> mark;
    // Runs once the application object exists, before any window is made.
    std::function<void()> applicationReady;
};

// The program's run once its command line has been read: the application
// object, the splash built and painted first, the sound after that paint,
// the rest of Form1 when the splash hands over, then the event loop.
// Returns the exit status.
int runProgram(int &argc, char **argv, const StartupHooks &hooks = {});

// The same sequence without the application object and the event loop:
// names the application, registers the windows and starts on Form1, whose
// load shows the splash; the sound back end comes up on the first idle turn
// after the splash's first paint, the rest of Form1 as it is shown.
void startProgram(const StartupHooks &hooks = {});

// The one line the program gives instead of Qt's abort when the platform
// it starts on cannot open its display: "starquill: cannot open display"
// and the display's name (each tried, when Qt tries Wayland, then X).
// Empty when the platform asked for is no display (offscreen, a name that
// no plugin has), whose failure Qt reports itself.
QString displayFailureLine(const QStringList &arguments, const QProcessEnvironment &environment);

// Runs `work` once, on the first idle turn after `window` first paints (or
// at once when it is gone before painting, or after a second at the latest).
void afterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace sq
