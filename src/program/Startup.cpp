// SPDX-License-Identifier: MIT
#include "Startup.h"
#include "ProgramWindows.h"
#include "first_level/Form1.h"
#include "platform/CuePlayer.h"
#include "platform/DesktopWindow.h"
#include "platform/FontWarmUp.h"
#include "shell/ProgramStyle.h"
#include "shell/Shell.h"
#include "starquill/Version.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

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

// Qt's option in the forms Qt reads: "-name value" and "--name value".
QString qtOptionValue(const QStringList &arguments, const QString &name)
{
    for (int i = 1; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1Char('-') + name || arguments.at(i) == QStringLiteral("--") + name)
            return arguments.at(i + 1);
    return {};
}

// What Qt says while the application object is being made, held back: when
// making it ends in Qt's fatal error over a display, the program's one line
// replaces all of it; otherwise it is passed on as it came.
class StartMessages {
public:
    explicit StartMessages(const QString &displayFailure)
    {
        s_displayFailure = displayFailure.toLocal8Bit();
        s_previous = qInstallMessageHandler(hold);
    }
    ~StartMessages()
    {
        qInstallMessageHandler(s_previous);
        release();
    }
    StartMessages(const StartMessages &) = delete;
    StartMessages &operator=(const StartMessages &) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString message;
    };

    static void passOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_previous)
            s_previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    static void release()
    {
        std::vector<Held> held;
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            held.swap(s_held);
        }
        for (const Held &m : held) {
            const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                             m.function.isNull() ? nullptr : m.function.constData(),
                                             m.category.isNull() ? nullptr : m.category.constData());
            passOn(m.type, context, m.message);
        }
    }

    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtFatalMsg) {
            if (!s_displayFailure.isEmpty()) {
                std::fprintf(stderr, "%s\n", s_displayFailure.constData());
                std::fflush(stderr);
                // The application object is half made: nothing is left to tidy.
                std::_Exit(1);
            }
            release();
            passOn(type, context, message);
            return;
        }
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_held.push_back({type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                          context.line, message});
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QByteArray s_displayFailure;
    static inline std::mutex s_mutex;
    static inline std::vector<Held> s_held;
};

} // namespace

QString displayFailureLine(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QString platforms = qtOptionValue(arguments, QStringLiteral("platform"));
    if (platforms.isEmpty())
        platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (platforms.isEmpty()) {
        // Qt's own choice: X, after Wayland where a Wayland session is named.
        platforms = QStringLiteral("xcb");
        if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
            || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland"))
            platforms.prepend(QStringLiteral("wayland;"));
    }
    QStringList names;
    for (const QString &entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString plugin = entry.section(QLatin1Char(':'), 0, 0);
        if (plugin == QLatin1String("xcb")) {
            QString name = qtOptionValue(arguments, QStringLiteral("display"));
            if (name.isEmpty())
                name = environment.value(QStringLiteral("DISPLAY"));
            names << (name.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : name);
        } else if (plugin.startsWith(QLatin1String("wayland"))) {
            // The name the Wayland client library falls back on.
            const QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
            names << (name.isEmpty() ? QStringLiteral("wayland-0") : name);
        } else {
            return {};
        }
    }
    names.removeDuplicates();
    if (names.isEmpty())
        return {};
    return QStringLiteral("starquill: cannot open display ") + names.join(QStringLiteral(" or "));
}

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

    QApplication::setStyle(new ProgramStyle);
    registerProgramWindows();
    markStep(hooks, "registered");

    // The splash's cue waits for the sound back end, which comes up only
    // once the splash is on the screen.
    CuePlayer::holdCues();
    Shell &shell = Shell::instance();
    shell.start();
    markStep(hooks, "started");

    // Form1's controls, menus and toolbar come when the splash hands over:
    // built into the hidden window behind the splash, the screen reader
    // would take them as not on the screen once it shows.
    if (auto *form1 = qobject_cast<Form1 *>(shell.existing(WindowId::Form1)))
        QObject::connect(form1, &Form1::built, form1, [hooks] { markStep(hooks, "form1_completed"); });
    afterFirstPaint(shell.existing(WindowId::Splash), [hooks] {
        CuePlayer::releaseCues();
        markStep(hooks, "sound_ready");
    });
}

int runProgram(int &argc, char **argv, const StartupHooks &hooks)
{
    // Under a file-size limit (ulimit -f) a write past it fails like any
    // failed write, instead of killing the program: a save keeps the old
    // file and the document, and the sound client, which sizes a 64 MiB
    // pool of shared memory, starts without it or not at all.
    std::signal(SIGXFSZ, SIG_IGN);

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    auto messages
        = std::make_unique<StartMessages>(displayFailureLine(arguments, QProcessEnvironment::systemEnvironment()));
    // The font configuration is read while the display is connected to.
    FontWarmUp fonts;
    QApplication app(argc, argv);
    messages.reset();
    fonts.wait();
    markStep(hooks, "qapplication");
    if (hooks.applicationReady)
        hooks.applicationReady();
    startProgram(hooks);
    return app.exec();
}

} // namespace sq
