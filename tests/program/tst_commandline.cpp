// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "program/CommandLine.h"
#include "starquill/Version.h"
#include <QProcess>
#include <QProcessEnvironment>

using namespace sq;
using Action = sq::CommandLineAnswer::Action;
// Lets QTest carry an Action in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(sq::CommandLineAnswer::Action)

namespace {

// The program as a shell starts it on a machine without any display: no X,
// no Wayland, and no platform chosen for it unless the row names one. Qt's
// warnings are not filtered, so whatever Qt would say shows.
QProcessEnvironment withoutDisplay(const QString &platform)
{
    // Starts from the caller's environment, so search paths and the like still reach the program,
    // and takes out only what bears on display, platform and logging.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // An empty name leaves the variable unset, which is not the same as setting it to an empty
    // value.
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

const QString kVersionLine = QStringLiteral("starquill ") + QString::fromLatin1(version::kText);

} // namespace

// Works at two levels: the first tests call readCommandLine() in this process and check its action
// and text, the later ones start the built program and check its output streams, and its exit code
// where it ends by itself.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");

        QTest::newRow("nothing") << QStringList{} << Action::Run;
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help;
        QTest::newRow("-h") << QStringList{"-h"} << Action::Help;
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version;
        QTest::newRow("-v") << QStringList{"-v"} << Action::Version;
        // Help wins whatever the order: --version comes first here and still loses.
        QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << Action::Help;
        // Options that belong to Qt are accepted, together with their values, and on their own
        // lead to a normal run. Were the value not taken with its option, "offscreen" would count
        // as a stray argument and give Error.
        QTest::newRow("-platform name") << QStringList{"-platform", "offscreen"} << Action::Run;
        QTest::newRow("--platform name") << QStringList{"--platform", "xcb"} << Action::Run;
        QTest::newRow("-platform with options")
            << QStringList{"-platform", "offscreen:fontengine=freetype"} << Action::Run;
        QTest::newRow("-style=name") << QStringList{"-style=fusion"} << Action::Run;
        QTest::newRow("-style name") << QStringList{"-style", "fusion"} << Action::Run;
        QTest::newRow("-stylesheet file") << QStringList{"-stylesheet", "look.qss"} << Action::Run;
        QTest::newRow("-reverse -widgetcount") << QStringList{"-reverse", "-widgetcount"} << Action::Run;
        QTest::newRow("window geometry, title and icon")
            << QStringList{"-qwindowgeometry", "640x480+10+10", "-qwindowtitle", "Sky", "-qwindowicon", "i.png"}
            << Action::Run;
        QTest::newRow("X11 display and geometry")
            << QStringList{"-display", ":1", "-geometry", "100x100"} << Action::Run;
        QTest::newRow("session") << QStringList{"-session", "1234_5"} << Action::Run;
        QTest::newRow("Qt option before --version")
            << QStringList{"-platform", "offscreen", "--version"} << Action::Version;
        QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << Action::Error;
        QTest::newRow("unknown single-dash word") << QStringList{"-frobnicate"} << Action::Error;
        QTest::newRow("unknown letter") << QStringList{"-x"} << Action::Error;
        // An error outranks a valid request beside it, so a mistyped option isn't hidden by the
        // version line.
        QTest::newRow("unknown beside --version") << QStringList{"--version", "--frobnicate"} << Action::Error;
        QTest::newRow("a value for a switch") << QStringList{"--version=2"} << Action::Error;
        QTest::newRow("-platform without its name") << QStringList{"-platform"} << Action::Error;
        QTest::newRow("a file name") << QStringList{"report.txt"} << Action::Error;
        // After -- everything is a plain argument, so -platform is no longer an option here and is
        // refused like a file name.
        QTest::newRow("anything after --") << QStringList{"--", "-platform"} << Action::Error;
    }
    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        // The list begins with the program's name, as argv does; the rows hold only what follows
        // it.
        const CommandLineAnswer answer = readCommandLine(QStringList{"starquill"} + arguments);
        QCOMPARE(answer.action, action);
        switch (action) {
        case Action::Run: QCOMPARE(answer.text, QString()); break;
        case Action::Version: QCOMPARE(answer.text, kVersionLine); break;
        case Action::Help:
            QVERIFY2(answer.text.startsWith("Usage: starquill [options]\n"), qPrintable(answer.text));
            break;
        case Action::Error:
            QVERIFY2(answer.text.startsWith("starquill: "), qPrintable(answer.text));
            // The answer carries no line break of its own; the tests on the built program expect
            // exactly one on stderr, at the end.
            QVERIFY2(!answer.text.contains('\n'), qPrintable(answer.text));
            break;
        }
    }

    void helpNamesTheOptionsButNotQtsOwn()
    {
        const QString help = readCommandLine({"starquill", "--help"}).text;
        QVERIFY(help.contains("-h, --help"));
        QVERIFY(help.contains("-v, --version"));
        // Qt's options are accepted but must not be listed, and the usage line must name the
        // program, not a placeholder.
        QVERIFY(!help.contains("-platform <value>"));
        QVERIFY(!help.contains("<executable_name>"));
    }

    void errorNamesTheWrongArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        // The expected text leaves out the dashes, so the check holds whether or not the message
        // repeats them.
        QTest::newRow("option") << QStringList{"--frobnicate"} << "frobnicate";
        QTest::newRow("file name") << QStringList{"report.txt"} << "report.txt";
        QTest::newRow("missing value") << QStringList{"-style"} << "style";
    }
    void errorNamesTheWrongArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const CommandLineAnswer answer = readCommandLine(QStringList{"starquill"} + arguments);
        QCOMPARE(answer.action, Action::Error);
        QVERIFY2(answer.text.contains(named), qPrintable(answer.text));
    }

    // The built program itself, with no display to open a window on: it must
    // answer and end before it would need one.
    void programAnswersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // exact stdout, or a prefix ending in "..."
        QTest::addColumn<QString>("error"); // a text the single stderr line contains, or "" for none

        for (const QString &platform : {QString(), QStringLiteral("xcb")}) {
            // The tag keeps row names apart, since both platforms run the same five cases. It is a
            // named variable so that the pointer from constData() stays valid while addRow formats
            // the name.
            const QByteArray tag = platform.isEmpty() ? "no platform: " : "xcb: ";
            QTest::addRow("%s--version", tag.constData())
                << platform << QStringList{"--version"} << 0 << kVersionLine + "\n"
                << "";
            QTest::addRow("%s-v", tag.constData()) << platform << QStringList{"-v"} << 0 << kVersionLine + "\n"
                                                   << "";
            QTest::addRow("%s--help", tag.constData())
                << platform << QStringList{"--help"} << 0 << "Usage: starquill [options]\n..."
                << "";
            QTest::addRow("%sunknown option", tag.constData()) << platform << QStringList{"--frobnicate"} << 1 << ""
                                                               << "starquill: Unknown option 'frobnicate'.";
            QTest::addRow("%sstray argument", tag.constData()) << platform << QStringList{"sky.txt"} << 1 << ""
                                                               << "starquill: Unexpected argument 'sky.txt'.";
        }
    }
    void programAnswersWithoutDisplay()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, error);
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(platform));
        program.start(QStringLiteral(STARQUILL_PROGRAM), arguments);
        // False when the program failed to start or still runs after 20 seconds, for instance
        // because it opened a window instead of answering.
        QVERIFY(program.waitForFinished(20000));
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        if (out.endsWith("...")) {
            // Drops the three dots and compares the rest as a prefix. The end of the output is
            // then unchecked, hence the separate test for a final line break.
            QVERIFY2(stdOut.startsWith(out.chopped(3)), qPrintable(stdOut));
            QVERIFY(stdOut.endsWith('\n'));
        } else {
            QCOMPARE(stdOut, out);
        }
        if (error.isEmpty()) {
            // Even a single warning from Qt fails the row, so the program has to answer before Qt
            // looks for a display.
            QCOMPARE(stdErr, QString());
        } else {
            QVERIFY2(stdErr.startsWith(error), qPrintable(stdErr));
            // One line break in all, and that one at the end, means exactly one complete line: no
            // Qt message before or after it.
            QCOMPARE(stdErr.count('\n'), 1);
            QVERIFY(stdErr.endsWith('\n'));
        }
    }

    // Qt's options pass through to Qt: a platform name that does not exist
    // reaches the platform loader, which is what refuses it.
    void platformOptionReachesQt()
    {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(QString()));
        program.start(QStringLiteral(STARQUILL_PROGRAM), {"-platform", "nosuchplatform"});
        // Also true when the process ends by a crash. That matters because Qt aborts when it can't
        // load a platform, so no exit status is checked here.
        QVERIFY(program.waitForFinished(20000));
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(stdErr.contains("\"nosuchplatform\""), qPrintable(stdErr));
        // The program's own errors begin with this prefix; its absence shows that the refusal
        // didn't come from readCommandLine().
        QVERIFY2(!stdErr.contains("starquill:"), qPrintable(stdErr));
    }

    // With Qt's options the program starts: the platform comes from the
    // command line alone and the style name reaches QApplication.
    void qtOptionsStartTheProgram()
    {
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(QString()));
        // The style is one that doesn't exist because Qt warns about it by name, which gives
        // visible proof that the option arrived.
        program.start(QStringLiteral(STARQUILL_PROGRAM),
                      {"-platform", "offscreen", "-style", "nosuchstyle", "-reverse"});
        QVERIFY(program.waitForStarted());
        QString stdErr;
        // Each poll appends what has come in since the last one, because reading empties the
        // buffer and the warning may arrive in pieces. The comma expression then yields the result
        // of the search.
        QTRY_VERIFY2_WITH_TIMEOUT((stdErr += QString::fromLocal8Bit(program.readAllStandardError()),
                                   stdErr.contains("invalid style override 'nosuchstyle'")),
                                  qPrintable(stdErr), 20000);
        // The warning must not have ended the program: an unknown style is no reason to stop.
        QCOMPARE(program.state(), QProcess::Running);
        // Nothing closes the program by itself, so it is killed, and the wait lets it end before
        // the QProcess is destroyed.
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }
};

SQ_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
