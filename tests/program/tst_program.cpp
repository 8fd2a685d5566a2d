// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace sq;
using sq::test::FakePlatform;

// The whole program as a user meets it: the splash, the hand-over, both
// levels, the auxiliary windows and the end.
class TestProgram : public QObject {
    Q_OBJECT
    FakePlatform *fake = nullptr;
    // Counts calls of the program-end hook rather than noting that one came, so that a second end
    // would show as 2.
    int ends = 0;

    // Only looks a window up. Null means the shell has none, which the exit test uses to tell that
    // a window is gone.
    QWidget *window(WindowId id) { return Shell::instance().existing(id); }

    // Key events for shortcuts and focus need the active window, so tests call this before they
    // type.
    void activate(QWidget *w)
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // Brings the program to the state most tests begin from: the splash is up with Form1 made but
    // hidden, then one click removes the splash and shows Form1.
    void startAndHandOver()
    {
        Shell::instance().start();
        QWidget *splash = window(WindowId::Splash);
        QVERIFY(splash);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QVERIFY(!window(WindowId::Form1)->isVisible());
        // The guard turns null when the splash is deleted. That happens in the event loop, so the
        // check after the click is retried instead of made once.
        QPointer<QWidget> guard(splash);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(guard.isNull());
        QVERIFY(window(WindowId::Form1)->isVisible());
    }

private slots:
    void init()
    {
        fake = new FakePlatform;
        ends = 0;
        registerProgramWindows();
        Shell::instance().setProgramEnd([this] { ++ends; });
    }
    void cleanup()
    {
        Shell::instance().reset();
        delete fake;
    }

    void startsBehindTheSplashAndHandsOverOnClick()
    {
        startAndHandOver();
        QCOMPARE(fake->cues().first(), QStringLiteral("\\startups"));
    }

    void keyOnSplashHandsOverToo()
    {
        Shell::instance().start();
        QWidget *splash = window(WindowId::Splash);
        activate(splash);
        QPointer<QWidget> guard(splash);
        QTest::keyClick(splash, Qt::Key_A);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(window(WindowId::Form1)->isVisible());
    }

    void firstLevelComputesThenAdvancedKeepsItsState()
    {
        startAndHandOver();
        QWidget *form1 = window(WindowId::Form1);
        activate(form1);
        // The answers are queued before the click because click() runs the button's handler before
        // it returns. 1000 / 25 gives the 40 expected below.
        fake->promptAnswers = {"1000", "25"};
        form1->findChild<QPushButton *>("cmdMagnification")->click();
        QCOMPARE(form1->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("40 X"));

        QTest::keyClick(form1, Qt::Key_A, Qt::ControlModifier);
        QWidget *form2 = window(WindowId::Form2);
        QVERIFY(form2 && form2->isVisible());
        QVERIFY(!form1->isVisible());
        activate(form2);
        auto *input = form2->findChild<QLineEdit *>("Text1");
        input->setFocus();
        QTest::keyClicks(input, "1200");
        QTest::keyClick(input, Qt::Key_Tab);
        // From here on the keys go to whichever widget has the focus, so the Tab order is tested
        // along with the results: a wrong order would put the numbers into other fields.
        QTest::keyClicks(QApplication::focusWidget(), "9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "114");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "52");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 1200 / 9 = 133.333..., shown with two decimals.
        QCOMPARE(form2->findChild<QLineEdit *>("Text5")->text(), QStringLiteral("133.33 X"));
        QCOMPARE(form2->findChild<QLineEdit *>("Text10")->text(), QStringLiteral("0.9824561 sec."));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(form1->isVisible());
        QVERIFY(!form2->isVisible());
        // The level switch hides Form1 without clearing it, so the result from before is still
        // there.
        QCOMPARE(form1->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("40 X"));
        activate(form1);
        QTest::keyClick(form1, Qt::Key_A, Qt::ControlModifier);
        // The same pointer shows that Form2 was hidden and shown again, not made anew; the last
        // number typed and the result must have survived with it.
        QCOMPARE(window(WindowId::Form2), form2);
        QCOMPARE(form2->findChild<QLineEdit *>("Text4")->text(), QStringLiteral("52"));
        QCOMPARE(form2->findChild<QLineEdit *>("Text5")->text(), QStringLiteral("133.33 X"));
    }

    void aboutShowsTheCallersIcon_data()
    {
        QTest::addColumn<bool>("fromAdvanced");
        QTest::newRow("Form1") << false;
        QTest::newRow("Form2") << true;
    }
    void aboutShowsTheCallersIcon()
    {
        QFETCH(bool, fromAdvanced);
        startAndHandOver();
        // The switch comes before the lookup of the caller, so that Form2 is there to be found and
        // its menu used.
        if (fromAdvanced)
            Shell::instance().switchToAdvanced();
        QWidget *caller = window(fromAdvanced ? WindowId::Form2 : WindowId::Form1);
        caller->findChild<QAction *>("mnuAbout")->trigger();
        QWidget *about = window(WindowId::About);
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        const QImage shown = about->findChild<QLabel *>("picIcon")->pixmap().toImage();
        // Drawn at the size of the picture shown, since images of different sizes are never equal.
        const QImage expected = caller->windowIcon().pixmap(shown.size()).toImage();
        // Two null images compare equal, so without this an empty icon on both sides would pass.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        // The two levels have different icons, so the comparison tells them apart.
        const QImage form1Icon = QIcon(":/icons/starquill.svg").pixmap(shown.size()).toImage();
        const QImage form2Icon = QIcon(":/icons/advanced.svg").pixmap(shown.size()).toImage();
        QVERIFY(form1Icon != form2Icon);
    }

    void exitClosesEverythingAfterTheDelay()
    {
        startAndHandOver();
        QWidget *form1 = window(WindowId::Form1);
        form1->findChild<QAction *>("mnuMoonItem")->trigger();
        form1->findChild<QAction *>("mnuCalculator")->trigger();
        // The moon window is asked for a second time with the calculator opened in between; the
        // exit must still leave neither behind.
        form1->findChild<QAction *>("mnuMoonItem")->trigger();
        QWidget *moon = window(WindowId::Moon);
        QVERIFY(moon);
        activate(form1);
        QTest::keyClick(form1, Qt::Key_X, Qt::ControlModifier);
        // The wait cursor and the cue come at once with the key, while the end itself waits for
        // the timer.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(fake->cues().last(), QStringLiteral("\\ShutDown"));
        auto *timer = form1->findChild<QTimer *>("Timer1");
        QVERIFY(timer->isActive());
        // Shows that the full delay has only begun: more than 2.5 of its 3 seconds remain. The 6
        // seconds allowed below leave room for the rest.
        QVERIFY(timer->remainingTime() > 2500);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, 6000);
        QVERIFY(!form1->isVisible());
        // Form1 is only hidden and its pointer stays usable, but the shell must no longer know the
        // auxiliary windows.
        QVERIFY(!window(WindowId::Moon));
        QVERIFY(!window(WindowId::Calculator));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The timer stays with the window the exit was given on.
    void exitThenLevelSwitchStillEnds()
    {
        startAndHandOver();
        QWidget *form1 = window(WindowId::Form1);
        activate(form1);
        QTest::keyClick(form1, Qt::Key_X, Qt::ControlModifier);
        // The level can still be switched while the exit is pending, which leaves the running
        // timer on a hidden window.
        QTest::keyClick(form1, Qt::Key_A, Qt::ControlModifier);
        QWidget *form2 = window(WindowId::Form2);
        QVERIFY(form2 && form2->isVisible() && !form1->isVisible());
        // Form2 has a timer of the same name, so both are checked: only the one on Form1 may be
        // running.
        QVERIFY(!form2->findChild<QTimer *>("Timer1")->isActive());
        auto *timer = form1->findChild<QTimer *>("Timer1");
        QVERIFY(timer->isActive());
        timer->start(10); // the tick, without the 3 s wait
        QTRY_COMPARE(ends, 1);
        QVERIFY(!form2->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void closingAdvancedEndsTheProgram()
    {
        startAndHandOver();
        Shell::instance().switchToAdvanced();
        window(WindowId::Form2)->close();
        // Compared without retrying: closing Form2 must end the program before close() returns,
        // with no delay.
        QCOMPARE(ends, 1);
        QVERIFY(!window(WindowId::Form1)->isVisible());
        // indexOf gives -1 for a missing entry. The shutdown cue belongs to the exit command, and
        // closing the window must not play it.
        QVERIFY(fake->cues().indexOf("\\ShutDown") < 0);
    }
};

SQ_TEST_MAIN(TestProgram)
#include "tst_program.moc"
