// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "program/Startup.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
        // The splash's cue starts the sound client once the splash is up: in
        // a helper process that asks whether there is an output, and in the
        // program itself where there is one. Both are done well within this.
        QTest::qWait(4000);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended with status %1, %2: %3")
                                .arg(program.exitCode())
                                .arg(program.exitStatus() == QProcess::CrashExit ? "killed" : "exited", errors)));
        QVERIFY2(!errors.contains(QLatin1String("ftruncate")), qPrintable(errors));
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }
};

SQ_TEST_MAIN(TestProgramLimits)
#include "tst_programlimits.moc"
