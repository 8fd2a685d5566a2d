// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "first_level/Form1.h"
#include "platform/CuePlayer.h"
#include "program/Startup.h"
#include "shell/Shell.h"
#include "ut_time/Module1.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolBar>

using namespace sq;
using sq::test::FakePlatform;

namespace {

// The font files this process has mapped.
QStringList mappedFontFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList files;
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && (path.endsWith(QLatin1String(".ttf")) || path.endsWith(QLatin1String(".otf"))))
            files << path;
    }
    files.removeDuplicates();
    return files;
}

// A click that reaches the splash the moment it is shown. Qt's show() of a
// splash screen runs the pending events before the event loop does, while
// the shell is still making Form1 (whose load shows the splash): a user's
// early click is handled there, as the accessibility bus makes likely.
class ClickAsTheSplashShows : public QObject {
public:
    bool clicked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!clicked && event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSplash")) {
            clicked = true;
            const QPointF at(5, 5);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    watched,
                    new QMouseEvent(type, at, at, Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        }
        return false;
    }
};

} // namespace

// The start-up sequence itself: the splash is built and painted before
// anything of Form1 that the user cannot see yet, and whatever needs Form1
// gets it whole.
class TestStartup : public QObject {
    Q_OBJECT
    FakePlatform *fake = nullptr;
    QStringList steps;

    Form1 *form1() { return qobject_cast<Form1 *>(Shell::instance().existing(WindowId::Form1)); }
    QWidget *splash() { return Shell::instance().existing(WindowId::Splash); }

    void start()
    {
        StartupHooks hooks;
        hooks.mark = [this](const char *step) { steps << QString::fromLatin1(step); };
        startProgram(hooks);
    }

    bool clickSplashAway()
    {
        QPointer<QWidget> guard(splash());
        QTest::mouseClick(splash(), Qt::LeftButton, {}, QPoint(5, 5));
        return QTest::qWaitFor([&guard] { return guard.isNull(); });
    }

    // The initial state of Form1's time panel, whenever the panel was built.
    void verifyPanelLoaded(Form1 *form)
    {
        QVERIFY(form->isBuilt());
        QVERIFY(form->fraUTtime);
        QVERIFY(form->fraUTtime->optEST->isChecked());
        QVERIFY(!form->fraUTtime->cmdStandard->isEnabled());
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
    }

private slots:
    void init()
    {
        fake = new FakePlatform;
        steps.clear();
        Module1::PreviousDay = QStringLiteral("True");
        Shell::instance().setProgramEnd([] {});
    }
    void cleanup()
    {
        CuePlayer::releaseCues();
        Shell::instance().reset();
        delete fake;
    }

    void splashFirstThenForm1AtTheHandOver()
    {
        start();
        QVERIFY(splash());
        QVERIFY(form1());
        QVERIFY(!form1()->isVisible());
        // Only what the splash shows is made before its first paint; the
        // shared part of the panel's state is set at load all the same.
        QVERIFY(!form1()->isBuilt());
        QVERIFY(!form1()->fraUTtime);
        QVERIFY(!form1()->Toolbar1);
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\startups")});
        QCOMPARE(steps, (QStringList{"registered", "started"}));

        // Nothing is built into the hidden window while the splash is up:
        // the screen reader would take those controls as not on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(splash()));
        QTRY_COMPARE(steps, (QStringList{"registered", "started", "sound_ready"}));
        QTest::qWait(50);
        QVERIFY(!form1()->isBuilt());
        QVERIFY(splash()->isVisible());
        QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\startups")});

        QVERIFY(clickSplashAway());
        QVERIFY(form1()->isVisible());
        verifyPanelLoaded(form1());
        QVERIFY(form1()->Toolbar1);
        QCOMPARE(steps, (QStringList{"registered", "started", "sound_ready", "form1_completed"}));
    }

    // A click that comes before the splash has painted gets a whole Form1 at once.
    void handOverBeforeTheIdleTurnBuildsForm1()
    {
        start();
        QVERIFY(clickSplashAway());
        QVERIFY(form1()->isVisible());
        verifyPanelLoaded(form1());
        QTRY_VERIFY(steps.contains("form1_completed"));
        QCOMPARE(form1()->findChildren<TimePanel *>().size(), 1);
    }

    // Whoever asks the shell for Form1 to work with gets it built.
    void askingForForm1CompletesIt()
    {
        start();
        QVERIFY(!form1()->isBuilt());
        auto *form = qobject_cast<Form1 *>(Shell::instance().window(WindowId::Form1));
        QVERIFY(form);
        verifyPanelLoaded(form);
        QVERIFY(!form->isVisible());
        QVERIFY(form->cmdMagnification);
    }

    // A hidden Form1 that is asked for behind the splash (to work with, or
    // opened as the level switch opens it) and then shown by the hand-over
    // is built once: one set of controls, menus and toolbar.
    void form1AskedForBehindTheSplashIsBuiltOnce_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("asked for") << false;
        QTest::newRow("opened") << true;
    }
    void form1AskedForBehindTheSplashIsBuiltOnce()
    {
        QFETCH(bool, opened);
        start();
        QSignalSpy built(form1(), &Form1::built);
        if (opened)
            Shell::instance().open(WindowId::Form1);
        else
            QVERIFY(Shell::instance().window(WindowId::Form1));
        QVERIFY(form1()->isBuilt());
        QCOMPARE(form1()->isVisible(), opened);
        QVERIFY(clickSplashAway());
        QVERIFY(form1()->isVisible());
        verifyPanelLoaded(form1());
        QCOMPARE(built.size(), 1);
        QCOMPARE(steps.count("form1_completed"), 1);
        QCOMPARE(form1()->findChildren<TimePanel *>().size(), 1);
        QCOMPARE(form1()->findChildren<QToolBar *>().size(), 1);
        QCOMPARE(form1()->findChildren<QPushButton *>(QStringLiteral("cmdMagnification")).size(), 1);
        QCOMPARE(form1()->menuBar()->actions().size(), 5); // File, Print, Color, Help, About
        QCOMPARE(form1()->findChildren<QAction *>(QStringLiteral("mnuMagItem")).size(), 1);
    }

    // The closing cascade behind the splash (as Form2's closes Form1) ends
    // the program without building the hidden Form1 first.
    void closingBehindTheSplashBuildsNothing()
    {
        int ends = 0;
        Shell::instance().setProgramEnd([&ends] { ++ends; });
        start();
        QPointer<QWidget> guard(splash());
        QVERIFY(form1()->close());
        QCOMPARE(ends, 1);
        QVERIFY(!form1()->isBuilt());
        QTRY_VERIFY(guard.isNull());
    }

    // The splash and Form1 are never built at once: Form1 is built once the
    // splash's controls are gone, and the faces only they used with them.
    void form1IsBuiltOnceTheSplashHasLetGo()
    {
        start();
        QVERIFY(QTest::qWaitForWindowExposed(splash()));
        auto *title = splash()->findChild<QLabel *>(QStringLiteral("lblCompanyProduct"));
        QVERIFY(title);
        QVERIFY(!title->grab().isNull()); // its face is realised
        const QStringList splashFaces = mappedFontFiles();
        QStringList splashWidgetsAtBuild{QStringLiteral("(not built)")};
        connect(form1(), &Form1::built, this, [&splashWidgetsAtBuild] {
            splashWidgetsAtBuild.clear();
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName().startsWith(QLatin1String("lbl")) && w->window()->objectName() == "frmSplash")
                    splashWidgetsAtBuild << w->objectName();
        });

        QPointer<QWidget> guard(splash());
        QTest::mouseClick(splash(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(guard.isNull());
        QVERIFY(form1()->isVisible());
        QCOMPARE(splashWidgetsAtBuild, QStringList());

        // "Times New Roman" bold italic: the title's face, no other control's.
        QStringList titleFaces;
        for (const QString &file : splashFaces)
            if (file.contains(QLatin1String("Serif")) && file.contains(QLatin1String("BoldItalic")))
                titleFaces << file;
        if (titleFaces.isEmpty())
            QSKIP("no serif bold italic face stands in for \"Times New Roman\" here");
        const QStringList now = mappedFontFiles();
        for (const QString &file : titleFaces)
            QVERIFY2(!now.contains(file), qPrintable(file + QStringLiteral(" is still mapped")));
    }

    // The earliest click still hands over: Form1 shows once the splash is
    // gone, not while the shell has no Form1 to show yet.
    void aClickAsTheSplashShowsStillHandsOver()
    {
        ClickAsTheSplashShows clicker;
        qApp->installEventFilter(&clicker);
        start();
        qApp->removeEventFilter(&clicker);
        QVERIFY(clicker.clicked);
        QTRY_VERIFY(!splash());
        QVERIFY(form1());
        QVERIFY(form1()->isVisible());
        verifyPanelLoaded(form1());
    }

    // The sound back end waits for the splash, and so does its cue.
    void cuesWaitForTheRelease()
    {
        start();
        QVERIFY(CuePlayer::cuesHeld());
        QVERIFY(QTest::qWaitForWindowExposed(splash()));
        QTRY_VERIFY(!CuePlayer::cuesHeld());
    }
};

SQ_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
