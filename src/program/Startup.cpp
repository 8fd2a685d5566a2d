// SPDX-License-Identifier: MIT
#include "Startup.h"
#include "ProgramWindows.h"
#include "first_level/Form1.h"
#include "platform/CuePlayer.h"
#include "platform/DesktopWindow.h"
#include "shell/Shell.h"
#include "starquill/Version.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace sq {

namespace {

void markStep(const StartupHooks &hooks, const char *step)
{
    if (hooks.mark)
        hooks.mark(step);
}

// Waits for a window's first paint, then runs its work on the next turn of
// the event loop, once the painted frame has gone to the screen.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> work)
        : QObject(qApp), m_window(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &FirstPaintWatch::fire);
        // A window the desktop never exposes must not keep the rest back.
        QTimer::singleShot(1000, this, &FirstPaintWatch::fire);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, this, &FirstPaintWatch::fire);
        }
        return false;
    }

private:
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        if (m_window)
            m_window->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    bool m_fired = false;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    if (!window) {
        QTimer::singleShot(0, qApp, std::move(work));
        return;
    }
    new FirstPaintWatch(window, std::move(work));
}

void startProgram(const StartupHooks &hooks)
{
    // The name of the desktop entry: the windows' class on X and the app id
    // on Wayland, which tie them to the entry and its icon. Qt takes the
    // class from the application's name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.starquill.Starquill"));
    QApplication::setApplicationName(QStringLiteral("org.starquill.Starquill"));
    keepNoSettings();
    QApplication::setApplicationVersion(QString::fromLatin1(version::kText));
    // The program ends through the closing cascade, never because the last
    // visible window went away (the splash hands over to a hidden Form1).
    QApplication::setQuitOnLastWindowClosed(false);
    // The designed faces ("MS Sans Serif", "Arial", "Times New Roman") are
    // left to Qt's own fall-back: a substitution table does not spare Qt
    // 6.4 its search for the missing name, and makes it work out every
    // substitute's fall-backs at once besides.

    registerProgramWindows();
    markStep(hooks, "registered");

    // The splash's cue waits for the sound back end, which comes up only
    // once the splash is on the screen.
    CuePlayer::holdCues();
    Shell &shell = Shell::instance();
    shell.start();
    markStep(hooks, "started");

    afterFirstPaint(shell.existing(WindowId::Splash), [hooks] {
        CuePlayer::releaseCues();
        markStep(hooks, "sound_ready");
        // A turn of its own, so a click that came in meanwhile goes first.
        QTimer::singleShot(0, qApp, [hooks] {
            if (auto *form1 = qobject_cast<Form1 *>(Shell::instance().existing(WindowId::Form1)))
                form1->completeBuild();
            markStep(hooks, "form1_completed");
        });
    });
}

int runProgram(int &argc, char **argv, const StartupHooks &hooks)
{
    QApplication app(argc, argv);
    markStep(hooks, "qapplication");
    if (hooks.applicationReady)
        hooks.applicationReady();
    startProgram(hooks);
    return app.exec();
}

} // namespace sq
