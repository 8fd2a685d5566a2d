// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "program/Startup.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace sq;

namespace {

// Whether an X server holds display `n`: its lock, its socket file, or its
// socket in the abstract namespace, which clients try first.
bool displayTaken(int n)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray abstract = "@/tmp/.X11-unix/X" + QByteArray::number(n) + '\n';
    return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
        || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
        || (sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains(abstract));
}

// A display number no X server on this machine answers on.
int freeDisplayNumber(int from)
{
    int n = from;
    while (displayTaken(n))
        ++n;
    return n;
}

QString deadXDisplay()
{
    return QStringLiteral(":%1").arg(freeDisplayNumber(4000));
}

// Qt's messages unfiltered, and no display or platform unless a row names one.
QProcessEnvironment bareEnvironment(const QString &runtimeFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_LOGGING_RULES", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return env;
}

// "NAME=value" pairs into the environment.
void setAll(QProcessEnvironment &env, const QStringList &pairs)
{
    for (const QString &pair : pairs)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
}

bool mapsLibrary(qint64 pid, const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Makes the program's process start with a file-size limit of `bytes`.
void limitFileSize(QProcess &program, rlim_t bytes)
{
    program.setChildProcessModifier([bytes] {
        struct rlimit limit {
            bytes, bytes
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

// A private X display with a window manager, on which xdotool types and
// clicks as a user would.
class XSession {
public:
    ~XSession()
    {
        for (QProcess *p : {&m_manager, &m_server}) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }

    bool start()
    {
        // A number of its own: a display another server already answers on
        // would take the program's windows.
        const int number = freeDisplayNumber(100 + int(QCoreApplication::applicationPid() % 500));
        m_display = QStringLiteral(":%1").arg(number);
        m_server.start(QStringLiteral("Xvfb"), {m_display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (!m_server.waitForStarted(10000) || !QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000)
            || m_server.state() != QProcess::Running)
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_manager.setProcessEnvironment(env);
        m_manager.start(QStringLiteral("openbox"), {});
        return m_manager.waitForStarted(10000);
    }

    QString display() const { return m_display; }

    // Runs xdotool on the display; its standard output.
    QString xdotool(const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    // How many visible windows have a title matching `pattern`.
    int windows(const QString &pattern) const
    {
        return int(xdotool({"search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts).size());
    }

    void keys(const QStringList &keys) const { xdotool(QStringList{"key", "--delay", "50"} + keys); }
    void type(const QString &text) const { xdotool({"type", "--delay", "20", text}); }

private:
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
};

} // namespace

// The real program started as a user would where it meets a limit of the
// machine: no display to open, a file-size limit.
class TestProgramLimits : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QVERIFY(QFile::setPermissions(m_runtime.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    void displayThatCannotBeOpenedGivesOneLine_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        const QString x = deadXDisplay();
        QTest::newRow("X display with no server")
            << QStringList{"DISPLAY=" + x} << QStringList{} << "starquill: cannot open display " + x;
        QTest::newRow("no display set") << QStringList{} << QStringList{}
                                        << "starquill: cannot open display (DISPLAY is not set)";
        QTest::newRow("-display") << QStringList{"DISPLAY=:0"} << QStringList{"-display", x}
                                  << "starquill: cannot open display " + x;
        QTest::newRow("-platform xcb") << QStringList{"DISPLAY=" + x, "QT_QPA_PLATFORM=offscreen"}
                                       << QStringList{"-platform", "xcb"} << "starquill: cannot open display " + x;
        QTest::newRow("Wayland display with no compositor")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=starquill-none"} << QStringList{}
            << "starquill: cannot open display starquill-none";
        QTest::newRow("Wayland session, then X") << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=" + x}
                                                 << QStringList{} << "starquill: cannot open display wayland-0 or " + x;
    }
    void displayThatCannotBeOpenedGivesOneLine()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        QProcessEnvironment env = bareEnvironment(m_runtime.path());
        setAll(env, environment);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(STARQUILL_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), line + QLatin1Char('\n'));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }

    // Not a display: Qt's own account of a platform that does not exist, or
    // that cannot start, stays as Qt gives it.
    void otherPlatformsAreNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("offscreen") << QStringList{"starquill", "-platform", "offscreen"} << QStringList{};
        QTest::newRow("a platform that does not exist")
            << QStringList{"starquill"} << QStringList{"QT_QPA_PLATFORM=nosuchplatform"};
        QTest::newRow("offscreen, then X") << QStringList{"starquill"} << QStringList{"QT_QPA_PLATFORM=offscreen;xcb"};
    }
    void otherPlatformsAreNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QProcessEnvironment env;
        setAll(env, environment);
        QCOMPARE(displayFailureLine(arguments, env), QString());
    }

    // Under a file-size limit below the 64 MiB the sound client sizes its
    // shared memory with, the program starts, stays up and prints nothing
    // of the client's complaint.
    void startsUnderAFileSizeLimit()
    {
        QProcessEnvironment env = bareEnvironment(m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        limitFileSize(program, 1024 * 1024);
        program.start(QStringLiteral(STARQUILL_PROGRAM), QStringList{});
        QVERIFY(program.waitForStarted());
        // The splash's cue starts the sound client once the splash is up.
        QTRY_VERIFY_WITH_TIMEOUT(program.state() != QProcess::Running || mapsLibrary(program.processId(), "libpulse"),
                                 20000);
        QTest::qWait(3000);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended with status %1, %2: %3")
                                .arg(program.exitCode())
                                .arg(program.exitStatus() == QProcess::CrashExit ? "killed" : "exited", errors)));
        QVERIFY2(!errors.contains(QLatin1String("ftruncate")), qPrintable(errors));
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    // A save past the file-size limit fails like any failed save: the old
    // file is kept and the document stays unsaved, so closing the editor
    // asks whether to save it. Typed into the real program on an X display.
    void saveUnderAFileSizeLimitKeepsTheFileAndTheEdits()
    {
        XSession x;
        QVERIFY2(x.start(), "Xvfb and openbox start");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("notes.txt"));
        QByteArray previous;
        for (int i = 0; previous.size() < 8192; ++i)
            previous += "line " + QByteArray::number(i) + " of the notes as they were\r\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(previous), qint64(previous.size()));
        }
        const QStringList namesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

        QProcessEnvironment env = bareEnvironment(m_runtime.path());
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess program;
        program.setProcessEnvironment(env);
        limitFileSize(program, 4096);
        program.start(QStringLiteral(STARQUILL_PROGRAM), QStringList{});
        QVERIFY(program.waitForStarted());
        const QString editor = QStringLiteral("^Starquill - Text Editor$");
        // Any key closes the splash; Ctrl+E on Form1 then opens the editor.
        QTRY_VERIFY_WITH_TIMEOUT(!x.xdotool({"search", "--onlyvisible", "--class", "starquill"}).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT((x.keys({"ctrl+e"}), x.windows(editor) == 1), 20000);
        x.keys({"ctrl+o"});
        QTRY_COMPARE_WITH_TIMEOUT(x.windows(editor), 2, 10000); // the editor and its Open dialog
        x.type(path);
        x.keys({"Return"});
        const QString opened = QLatin1Char('^') + QRegularExpression::escape(path) + QStringLiteral(" - Text Editor$");
        QTRY_COMPARE_WITH_TIMEOUT(x.windows(opened), 1, 10000);

        x.keys({"x", "ctrl+s"});
        QTest::qWait(1000);
        QVERIFY2(program.state() == QProcess::Running, "the program outlives the save");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), namesBefore);

        // File > Exit: the document is still unsaved, so the editor asks.
        x.keys({"alt+f", "x"});
        QTRY_COMPARE_WITH_TIMEOUT(x.windows(editor), 1, 10000);
        QCOMPARE(x.windows(opened), 1);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }
};

SQ_TEST_MAIN(TestProgramLimits)
#include "tst_programlimits.moc"
