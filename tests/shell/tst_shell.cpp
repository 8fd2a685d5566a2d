// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "shell/Shell.h"
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

using namespace sq;
using sq::test::FakePlatform;

namespace {

// Gives the name that LoggingWindow writes to the log and that failure messages show. The switch
// has no default, so a compiler that checks enum switches can point out an id added without a
// name.
const char *nameOf(WindowId id)
{
    switch (id) {
    case WindowId::Form1: return "Form1";
    case WindowId::Form2: return "Form2";
    case WindowId::Splash: return "frmSplash";
    case WindowId::Calculator: return "Calculator";
    case WindowId::Edit: return "frmEdit";
    case WindowId::FindDialog: return "frmFindDialog";
    case WindowId::Moon: return "frmMoon";
    case WindowId::Teletypes: return "frmTeletypes";
    case WindowId::About: return "frmAbout";
    }
    return "?";
}

// Used both to register the factories and to open the windows. The order differs from the closing
// orders expected below, so a cascade that merely followed the order of opening would fail.
const WindowId kAll[]
    = {WindowId::Form1,      WindowId::Form2, WindowId::Splash,    WindowId::Calculator, WindowId::Edit,
       WindowId::FindDialog, WindowId::Moon,  WindowId::Teletypes, WindowId::About};

// Logs its closing; calculator windows run their cascade like the real ones.
class LoggingWindow : public QWidget {
public:
    // The log belongs to the test object and is only pointed to, so it must outlive the window. A
    // refusal has no effect on Form1 and Form2, whose closing is decided by the cascade alone.
    LoggingWindow(WindowId id, QStringList *log, bool refuseClose) : m_id(id), m_log(log), m_refuse(refuseClose)
    {
        // The two calculator windows outlive their closing; the others are deleted by it, which
        // lets a test check that they are made afresh.
        if (id != WindowId::Form1 && id != WindowId::Form2)
            setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        *m_log << QString::fromLatin1(nameOf(m_id));
        // The name is logged before the cascade runs, so the window that starts a shutdown stands
        // ahead of the windows it closes. A cascade that returns false makes this window refuse
        // its own close too.
        if (m_id == WindowId::Form1 || m_id == WindowId::Form2) {
            if (Shell::instance().runClosingCascade(m_id))
                event->accept();
            else
                event->ignore();
            return;
        }
        if (m_refuse)
            event->ignore();
        else
            event->accept();
    }

private:
    WindowId m_id;
    QStringList *m_log;
    bool m_refuse;
};

} // namespace

class TestShell : public QObject {
    Q_OBJECT
    QStringList log;
    // Counts calls of the program-end callback, so that a test can tell one end from none or from
    // two.
    int programEnds = 0;
    // How often each factory ran, keyed by the id as an int; an id never created reads as 0.
    QHash<int, int> created;

    // Gives every id a factory but opens nothing; windows appear only when the shell asks for
    // them. The ids in refusing get windows that ignore a close, as an editor does whose user
    // cancels the save question.
    void registerAll(const QList<WindowId> &refusing = {})
    {
        for (WindowId id : kAll) {
            const bool refuse = refusing.contains(id);
            Shell::instance().setFactory(id, [this, id, refuse] {
                ++created[int(id)];
                return new LoggingWindow(id, &log, refuse);
            });
        }
        Shell::instance().setProgramEnd([this] { ++programEnds; });
    }

private slots:
    // Runs before each test function and again before each data row, so counts and log entries do
    // not carry over.
    void init()
    {
        log.clear();
        programEnds = 0;
        created.clear();
    }
    // The shell is one instance for the whole process, so windows and factories left from one test
    // would reach the next.
    void cleanup() { Shell::instance().reset(); }

    void openingTwiceKeepsOneWindow()
    {
        registerAll();
        Shell::instance().open(WindowId::Moon);
        QWidget *first = Shell::instance().existing(WindowId::Moon);
        Shell::instance().open(WindowId::Moon);
        QCOMPARE(Shell::instance().existing(WindowId::Moon), first);
        QCOMPARE(created.value(int(WindowId::Moon)), 1);
    }

    // start() leaves Form1 unpolished, so that it builds the rest of itself
    // as it shows; window() hands a window out polished, without showing
    // it, whether it makes the window or finds it.
    void windowPolishesWhatStartLeftUnpolished()
    {
        registerAll();
        Shell::instance().start();
        // existing() only looks the window up. Asking window() here would polish Form1 and spoil
        // the next check.
        QWidget *form1 = Shell::instance().existing(WindowId::Form1);
        QVERIFY(form1);
        QVERIFY(!form1->testAttribute(Qt::WA_WState_Polished));
        QCOMPARE(Shell::instance().window(WindowId::Form1), form1);
        QVERIFY(form1->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!form1->isVisible());
        QCOMPARE(created.value(int(WindowId::Form1)), 1);
        QWidget *moon = Shell::instance().window(WindowId::Moon);
        QVERIFY(moon && moon->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!moon->isVisible());
    }

    void closedWindowStartsAfreshNextTime()
    {
        registerAll();
        Shell::instance().open(WindowId::Calculator);
        QPointer<QWidget> first = Shell::instance().existing(WindowId::Calculator);
        first->close();
        // The deletion follows the close as a posted event; the shell's view is checked only after
        // the window is really gone.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!Shell::instance().isLoaded(WindowId::Calculator));
        Shell::instance().open(WindowId::Calculator);
        QCOMPARE(created.value(int(WindowId::Calculator)), 2);
    }

    void cascadeClosesInFixedOrder_data()
    {
        QTest::addColumn<int>("closing");
        QTest::addColumn<QStringList>("expected");
        // The editor is asked first. Closing Form1 reaches Form2, whose own
        // cascade closes what is left.
        QTest::newRow("Form1") << int(WindowId::Form1)
                               << QStringList{"Form1",     "frmEdit", "Calculator",   "frmFindDialog", "frmMoon",
                                              "frmSplash", "Form2",   "frmTeletypes", "frmAbout"};
        // Closing Form2 closes Form1 first, whose cascade closes all the rest.
        QTest::newRow("Form2") << int(WindowId::Form2)
                               << QStringList{"Form2",   "frmEdit",   "Form1",    "Calculator",  "frmFindDialog",
                                              "frmMoon", "frmSplash", "frmAbout", "frmTeletypes"};
    }
    void cascadeClosesInFixedOrder()
    {
        QFETCH(int, closing);
        QFETCH(QStringList, expected);
        registerAll();
        for (WindowId id : kAll)
            Shell::instance().open(id);
        Shell::instance().existing(WindowId(closing))->close();
        // The log holds each of the nine names once, so a window closed twice fails as well as one
        // out of order. In the Form1 row, the nested cascade of Form2 finds only frmTeletypes and
        // frmAbout left.
        QCOMPARE(log, expected);
        // Both calculator windows run a cascade, one inside the other, yet the program must end
        // once.
        QCOMPARE(programEnds, 1);
    }

    void cascadeSkipsWindowsNotOpen()
    {
        registerAll();
        Shell::instance().open(WindowId::Form1);
        Shell::instance().open(WindowId::Moon);
        Shell::instance().existing(WindowId::Form1)->close();
        // Every factory is registered but two windows are open, so an entry for a third would mean
        // the cascade had opened it.
        QCOMPARE(log, (QStringList{"Form1", "frmMoon"}));
        QCOMPARE(created.value(int(WindowId::Form2)), 0); // never created just to be closed
        QCOMPARE(programEnds, 1);
    }

    void editorKeepingItsDocumentAbandonsTheShutdown_data()
    {
        QTest::addColumn<int>("closing");
        QTest::newRow("Form1") << int(WindowId::Form1);
        QTest::newRow("Form2") << int(WindowId::Form2);
    }
    void editorKeepingItsDocumentAbandonsTheShutdown()
    {
        QFETCH(int, closing);
        FakePlatform fake;
        registerAll({WindowId::Edit});
        const QList<WindowId> open{WindowId::Form1, WindowId::Form2, WindowId::Calculator,
                                   WindowId::Edit,  WindowId::Moon,  WindowId::About};
        for (WindowId id : open)
            Shell::instance().open(id);
        QTimer timer;
        // Puts up the hourglass as a real Exit does, so that the test can see the abandoned
        // shutdown take it down again.
        Shell::instance().beginExit(&timer);

        const bool closed = Shell::instance().existing(WindowId(closing))->close();

        // Cancel at the save question: asked before anything closed, so
        // every window stays as it was and the program goes on.
        QVERIFY(!closed);
        // Two entries only: the window asked to close and the editor that refused. A third name
        // would mean that something was closed before the question was settled.
        QCOMPARE(log, (QStringList{nameOf(WindowId(closing)), "frmEdit"}));
        QCOMPARE(programEnds, 0);
        for (WindowId id : open)
            QVERIFY2(Shell::instance().existing(id) && Shell::instance().existing(id)->isVisible(), nameOf(id));
        QVERIFY(!QGuiApplication::overrideCursor());
        // The mark must be taken back as well, because the same window is closed again below and
        // has to run a full cascade.
        QVERIFY(!Shell::instance().isClosing(WindowId(closing)));

        // A later shutdown that the editor lets through ends the program.
        log.clear();
        // This editor refuses every close, so it is deleted directly, leaving a shutdown with
        // nobody to object.
        delete Shell::instance().existing(WindowId::Edit);
        QVERIFY(Shell::instance().existing(WindowId(closing))->close());
        QCOMPARE(programEnds, 1);
    }

    void exitShowsHourglassPlaysCueAndArmsTimer()
    {
        FakePlatform fake;
        registerAll();
        QTimer timer;
        Shell::instance().beginExit(&timer);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(fake.cues(), QStringList{"\\ShutDown"});
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 3000);
        QVERIFY(timer.isSingleShot());

        // A second Exit while one is pending neither replays nor restarts:
        // once the timer has run a millisecond, a restart would show.
        QElapsedTimer running;
        running.start();
        // Right after the start the remaining time equals the interval of 3000. The loop runs
        // until it drops below that, and the limit of one second keeps a stuck timer from hanging
        // the test; the check after it then fails.
        while (timer.remainingTime() >= timer.interval() && running.elapsed() < 1000)
            QCoreApplication::processEvents();
        const int remaining = timer.remainingTime();
        QVERIFY(remaining < timer.interval());
        Shell::instance().beginExit(&timer);
        QCOMPARE(fake.cues(), QStringList{"\\ShutDown"});
        // A restart would lift the remaining time back to about 3000, above the value noted
        // before, for example 2999.
        QVERIFY(timer.remainingTime() <= remaining);
    }

    void cascadeRestoresPointer()
    {
        FakePlatform fake;
        registerAll();
        Shell::instance().open(WindowId::Form1);
        QTimer timer;
        Shell::instance().beginExit(&timer);
        // The pointer is restored by the cascade itself; the exit timer has not run out by then.
        Shell::instance().existing(WindowId::Form1)->close();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void levelSwitchKeepsOneCalculatorVisible()
    {
        registerAll();
        Shell::instance().open(WindowId::Form1);
        // Form2 has not been opened yet, so this first switch also creates it through its factory.
        Shell::instance().switchToAdvanced();
        QVERIFY(!Shell::instance().existing(WindowId::Form1)->isVisible());
        QVERIFY(Shell::instance().existing(WindowId::Form2)->isVisible());
        QWidget *form2 = Shell::instance().existing(WindowId::Form2);
        Shell::instance().switchToFirstLevel();
        QVERIFY(Shell::instance().existing(WindowId::Form1)->isVisible());
        QVERIFY(!form2->isVisible());
        Shell::instance().switchToAdvanced();
        // Switching hides a window and does not close it: the same Form2 comes back, and what it
        // held is not lost between levels.
        QCOMPARE(Shell::instance().existing(WindowId::Form2), form2);
        QCOMPARE(created.value(int(WindowId::Form2)), 1);
    }
};

SQ_TEST_MAIN(TestShell)
#include "tst_shell.moc"
