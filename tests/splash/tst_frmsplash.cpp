// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "shell/Shell.h"
#include "splash/Scroller.h"
#include "splash/frmSplash.h"
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

using namespace sq;

class TestFrmSplash : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakePlatform> fake;
    // Both windows can be deleted by others, the splash by its own closing, so they are held in
    // pointers that turn null by themselves.
    QPointer<QWidget> form1;
    QPointer<frmSplash> splash;

    // The splash as Form1's load shows it, with Form1 hidden behind it.
    bool showSplash()
    {
        // The shell must know the splash as its own window before it is shown. The result tells
        // whether the window became active, which the key tests need: without an active window no
        // control can hold the focus. Callers must check it and stop on false.
        splash = new frmSplash;
        Shell::instance().adopt(WindowId::Splash, splash);
        splash->show();
        splash->activateWindow();
        return QTest::qWaitForWindowActive(splash);
    }

    // True when the splash is deleted and Form1 is visible; either one alone is not a handover. A
    // closed splash is only marked for deletion, and that event is delivered here by name because
    // no event loop runs in between to do it.
    bool handedOver()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return splash.isNull() && form1->isVisible();
    }

    // Finds a control by its object name. findChild() does not look at the splash itself, so its
    // own name is handled apart, which lets data rows name the window like any control. The result
    // is null when the name is unknown or the type does not fit.
    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return name == QLatin1String("frmSplash") ? qobject_cast<T *>(splash.data()) : splash->findChild<T *>(name);
    }

private slots:
    void init()
    {
        // Created before any window, because the splash plays its cue while it is being
        // constructed.
        fake = std::make_unique<test::FakePlatform>();
        form1 = new QWidget;
        form1->setObjectName(QStringLiteral("Form1"));
        // Form1 is adopted but never shown here, so if it turns visible in a test, the handover
        // did it.
        Shell::instance().adopt(WindowId::Form1, form1);
    }
    void cleanup()
    {
        Shell::instance().reset();
        // Covers a splash that was never given to the shell, as in marqueeHasItsDesignSettings().
        // If it is gone already, the pointer is null and the delete does nothing.
        delete splash.data();
        fake.reset();
    }

    void loadPlaysTheStartupCue()
    {
        // Constructing is enough: the window is not shown, and the comparison with the whole list
        // also rules out a second cue.
        frmSplash window;
        QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\startups")});
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("title") << "lblCompanyProduct"
                               << "STARQUILL"
                               << "Times New Roman" << 24.0 << true << true;
        QTest::newRow("freeware") << "lblCompany"
                                  << "Freeware"
                                  << "Arial" << 14.25 << false << true;
        // The text comes from the constant in frmSplash, so the credit line is written down in one
        // place only.
        QTest::newRow("credit line") << "lblName" << QString::fromUtf8(frmSplash::kCreditLine) << "Arial" << 14.25
                                     << false << false;
        QTest::newRow("platform") << "lblPlatform"
                                  << "Windows 95/98/NT"
                                  << "Arial" << 15.75 << true << false;
        QTest::newRow("version, not as designed") << "lblVersion"
                                                  << "Version 3.0.8"
                                                  << "Arial" << 12.0 << true << false;
        QTest::newRow("year") << "lblWarning"
                              << "1998"
                              << "Arial" << 12.0 << true << false;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QVERIFY(showSplash());
        const QLabel *label = control<QLabel>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // family() returns the family asked for, not the one the system found for it, so this
        // holds on a machine without these fonts.
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        QVERIFY(label->isVisible());
        // Sized to the text, and wholly inside the frame.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        // The geometry is relative to the parent, so it is compared with the parent's own
        // rectangle and not with the window's.
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
        // Reads the colour through the label's own background role, the one it would really use,
        // instead of assuming a role.
        QCOMPARE(label->palette().color(label->backgroundRole()), QColor(224, 224, 224));
    }

    void titleIsRed()
    {
        QVERIFY(showSplash());
        const QLabel *title = control<QLabel>(QStringLiteral("lblCompanyProduct"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void versionLine_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("expected");
        QTest::newRow("this program") << 3 << 0 << 8 << "Version 3.0.8";
        QTest::newRow("revision 0 still shown") << 3 << 1 << 0 << "Version 3.1.0";
        QTest::newRow("no leading zeros") << 10 << 2 << 15 << "Version 10.2.15";
    }
    void versionLine()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, expected);
        // The line is built from plain numbers, so versions other than the program's own can be
        // tried without a window.
        QCOMPARE(splashVersionLine(major, minor, revision), expected);
    }

    void windowLooksLikeASplash()
    {
        QVERIFY(showSplash());
        QVERIFY(splash->windowTitle().isEmpty());
        const Qt::WindowFlags flags = splash->windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QCOMPARE(splash->windowType(), Qt::SplashScreen);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(splash->testAttribute(Qt::WA_DeleteOnClose));
        // Equal limits fix the size of the window.
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Centres are whole numbers, so an even width or height rounds by a pixel: a span from 0
        // to 99 has its centre at 49. The small allowance absorbs that in both directions.
        QVERIFY((splash->geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(splash->palette().color(QPalette::Window), QColor(224, 224, 224));
        const QImage seen = splash->grab().toImage();
        // The palette alone does not prove what is painted, so a pixel is read near the left edge,
        // halfway down.
        QCOMPARE(seen.pixelColor(4, seen.height() / 2), QColor(224, 224, 224)); // the margin
        // The program's icon, as the window's icon and stretched as the logo.
        QVERIFY(!splash->windowIcon().isNull());
        const QLabel *logo = control<QLabel>(QStringLiteral("imgLogo"));
        QVERIFY(!logo->pixmap().isNull());
        QVERIFY(logo->hasScaledContents());
    }

    // The marquee comes with the settings saved in the window's design.
    void marqueeHasItsDesignSettings()
    {
        // Kept in the member and not shown: cleanup() deletes it, and without a resize the marquee
        // still has the font it was designed with.
        splash = new frmSplash;
        const Scroller *marquee = control<Scroller>(QStringLiteral("Scroller1"));
        QVERIFY(marquee);
        // These colours keep red in the lowest byte. 16711680 is 0xFF0000, which is pure blue, and
        // 65535 is 0x00FFFF, red and green together, which is yellow. The pixel tests below look
        // for the same two colours.
        QCOMPARE(marquee->BackColor(), 16711680u);
        QCOMPARE(marquee->ForeColor(), 65535u);
        QCOMPARE(marquee->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(marquee->Font().pointSizeF(), 13.5); // before the first resize fits it
        QVERIFY(marquee->Font().bold());
        QCOMPARE(marquee->Caption(), QStringLiteral("Click Me !"));
        QCOMPARE(marquee->Interval(), 100);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(marquee->BorderStyle(), qint16(0));
        QVERIFY(marquee->Enabled());
        // The timer runs from construction on; it does not wait for the window to be shown.
        QVERIFY(marquee->timer()->isActive());
    }

    void marqueeScrollsWhileTheSplashIsUp()
    {
        QVERIFY(showSplash());
        Scroller *marquee = control<Scroller>(QStringLiteral("Scroller1"));
        const QImage first = marquee->grab().toImage();
        // Close to the lower right corner the background is expected, so this reads the marquee's
        // blue as drawn.
        QCOMPARE(first.pixelColor(first.width() - 2, first.height() - 2), QColor(0, 0, 255));
        // Scrolling changes the caption itself, so a caption that differs from the design text
        // shows that a tick has been handled. The image check after it shows that the change is
        // also drawn.
        QTRY_VERIFY_WITH_TIMEOUT(marquee->Caption() != QStringLiteral("Click Me !"), 2000);
        QVERIFY(marquee->grab().toImage() != first);
        // The marquee's tick is the only thing that runs while the splash
        // waits: one more, and whatever it posted, must leave the splash up.
        QSignalSpy ticks(marquee->timer(), &QTimer::timeout);
        QVERIFY(ticks.wait(2000));
        // A plain call holds back deletions posted at this level, so they are asked for by name in
        // the next line. Without both, a close that was merely posted would go unnoticed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!form1->isVisible());
    }

    void clickAnywhereHandsOver_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("where"); // null: the middle
        // Every part of the window gets a row, since a control that kept its click to itself would
        // leave the user stuck there. A point of (0, 0) counts as null, so a row cannot aim at
        // that corner.
        QTest::newRow("margin") << "frmSplash" << QPoint(3, 3);
        QTest::newRow("frame") << "Frame1" << QPoint(4, 60);
        QTest::newRow("logo") << "imgLogo" << QPoint();
        QTest::newRow("marquee") << "Scroller1" << QPoint();
        QTest::newRow("title") << "lblCompanyProduct" << QPoint();
        QTest::newRow("freeware") << "lblCompany" << QPoint();
        QTest::newRow("credit line") << "lblName" << QPoint();
        QTest::newRow("platform") << "lblPlatform" << QPoint();
        QTest::newRow("version") << "lblVersion" << QPoint();
        QTest::newRow("year") << "lblWarning" << QPoint();
    }
    void clickAnywhereHandsOver()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, where);
        QVERIFY(showSplash());
        QWidget *target = control(name);
        QVERIFY(target);
        QVERIFY(!form1->isVisible());
        if (where.isNull())
            where = target->rect().center();
        // Otherwise a row such as the frame could hit a label lying on it and pass for the wrong
        // reason.
        QVERIFY(target->childAt(where) == nullptr); // the click lands on the control itself
        // Sent to the native window in window coordinates, so Qt itself picks the control under
        // the point, as with a real mouse. The target may be deleted after this and must not be
        // used again.
        QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {}, target->mapTo(splash.data(), where));
        QVERIFY(handedOver());
    }

    void doubleClickHandsOverOnTheFirstClick()
    {
        QVERIFY(showSplash());
        const QLabel *label = control<QLabel>(QStringLiteral("lblPlatform"));
        const QPoint at = label->mapTo(splash.data(), label->rect().center());
        // The first release already closes the splash, so the rest of the double click meets a
        // window on its way out. The handover must come through that unharmed.
        QTest::mouseDClick(splash->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(handedOver());
    }

    void heldButtonLeavesTheSplashOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("label") << "lblCompany";
        QTest::newRow("marquee") << "Scroller1";
        QTest::newRow("margin") << "frmSplash";
    }
    void heldButtonLeavesTheSplashOpen()
    {
        QFETCH(QString, name);
        QVERIFY(showSplash());
        QWidget *target = control(name);
        // The middle of the window is covered by controls, so the margin needs a point of its own
        // near the corner.
        const QPoint at
            = name == QLatin1String("frmSplash") ? QPoint(3, 3) : target->mapTo(splash.data(), target->rect().center());
        QTest::mousePress(splash->windowHandle(), Qt::LeftButton, {}, at);
        // Delivers whatever the press may have posted, so that a handover merely delayed would be
        // caught here. The splash must stay until the button is released.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!form1->isVisible());
        // Proves that the press was not lost: the same click, once completed, does hand over.
        QTest::mouseRelease(splash->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(handedOver());
    }

    // With key preview the window sees every key first, whichever control
    // has the focus.
    void characterKeyHandsOver_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The event's text as a platform gives it; unset: as QTest makes it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        // A null string, which is not the same as the empty but non-null one in the row "Ctrl+A
        // without a text". The test tells them apart with isNull(): null lets QTest make up the
        // text, while an empty one is sent as it is.
        const QString plain;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << plain << "frmSplash";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << plain << "frmSplash";
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << plain << "frmSplash";
        QTest::newRow("letter") << int(Qt::Key_Q) << 0 << plain << "frmSplash";
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << plain << "frmSplash";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << plain << "frmSplash";
        QTest::newRow("letter on the marquee") << int(Qt::Key_A) << 0 << plain << "Scroller1";
        QTest::newRow("Enter on a label") << int(Qt::Key_Enter) << 0 << plain << "lblVersion";
        // A Ctrl chord types a control character.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << plain << "frmSplash";
        // The control character is the letter's code less 64: M is 77 and gives 13, a carriage
        // return; H is 72 and gives 8, a backspace; A is 65 and gives 1. The bracket further down
        // is 91 and gives 27, an escape.
        QTest::newRow("Ctrl+M, a carriage return") << int(Qt::Key_M) << ctrl << QString("\r") << "frmSplash";
        QTest::newRow("Ctrl+H, a backspace") << int(Qt::Key_H) << ctrl << QString("\b") << "frmSplash";
        QTest::newRow("Ctrl+A, the character 1") << int(Qt::Key_A) << ctrl << QString("\x01") << "frmSplash";
        // Some key events carry no text for a chord, so the handover may not depend on the text
        // alone; key and modifier have to be enough.
        QTest::newRow("Ctrl+A without a text") << int(Qt::Key_A) << ctrl << QString("") << "frmSplash";
        QTest::newRow("Ctrl+Shift+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << plain
                                      << "frmSplash";
        QTest::newRow("Ctrl+[, an escape") << int(Qt::Key_BracketLeft) << ctrl << QString("\x1b") << "frmSplash";
        QTest::newRow("Ctrl+M on the marquee") << int(Qt::Key_M) << ctrl << plain << "Scroller1";
    }
    void characterKeyHandsOver()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, target);
        QVERIFY(showSplash());
        QWidget *receiver = control(target);
        // Labels do not take the focus by default, so the policy is set first. The wait makes sure
        // that the key really starts at this control and not at the window.
        if (receiver != splash) {
            receiver->setFocusPolicy(Qt::StrongFocus);
            receiver->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), receiver);
        }
        if (text.isNull())
            QTest::keyClick(splash->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::sendKeyEvent(QTest::Click, splash->windowHandle(), Qt::Key(key), text,
                                Qt::KeyboardModifiers(modifiers));
        // The receiver went with the splash, so only the guarded pointers are looked at from here
        // on.
        QVERIFY(handedOver());
    }

    void keysWithoutACharacterLeaveTheSplashOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Counterpart of the rows above: here the splash must stay.
        QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier);
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier);
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
        // Ctrl by itself does not make a key count. Ctrl+A has a control character to stand for,
        // an arrow or F5 has none.
        QTest::newRow("Ctrl+arrow") << int(Qt::Key_Right) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << int(Qt::ControlModifier);
        // A chord with Alt types nothing (the desktop gives it the letter's text).
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier);
        QTest::newRow("Alt+7") << int(Qt::Key_7) << int(Qt::AltModifier);
        // Alt outweighs Ctrl: Ctrl+M hands over, and the same chord with Alt added does not.
        QTest::newRow("Ctrl+Alt+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+Alt+M") << int(Qt::Key_M) << int(Qt::ControlModifier | Qt::AltModifier);
    }
    void keysWithoutACharacterLeaveTheSplashOpen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(showSplash());
        QTest::keyClick(splash->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A closed splash would still exist until its deletion is delivered, so that is done
        // before looking at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!form1->isVisible());
    }

    // The closing cascade closes the splash without bringing Form1 back.
    void closedByTheProgramLeavesForm1Alone()
    {
        QVERIFY(showSplash());
        // A close from code makes a close event that is not spontaneous, and this is what sets it
        // apart from the desktop's in the next test.
        splash->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
        QVERIFY(!form1->isVisible());
    }

    // Closed by the desktop (Alt+F4) it still hands over: otherwise the
    // program would run on with no window.
    void closedByTheDesktopHandsOver()
    {
        QVERIFY(showSplash());
        QCloseEvent desktopClose;
        QSpontaneKeyEvent::setSpontaneous(&desktopClose);
        // Sent to the native window, where a close request from the desktop arrives, and not to
        // the widget; Qt then passes it on to the splash as a close from outside.
        QCoreApplication::sendEvent(splash->windowHandle(), &desktopClose);
        QVERIFY(handedOver());
    }

    void picture()
    {
        QVERIFY(showSplash());
        const QImage shot = splash->grab().toImage();
        // On screen at its one fixed size, every control wholly inside it,
        // and the picture is that whole window.
        QCOMPARE(splash->windowHandle()->size(), splash->minimumSize());
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        // The search goes through all levels, so controls inside the frame are included; mapTo()
        // brings their corners into the window's coordinates.
        for (const QWidget *child : splash->findChildren<QWidget *>())
            QVERIFY2(QRect(QPoint(0, 0), splash->minimumSize())
                         .contains(QRect(child->mapTo(splash.data(), QPoint(0, 0)), child->size())),
                     qPrintable(child->objectName()));
        // The picture is measured in device pixels and the window in logical ones. At a ratio of
        // 2, a window 400 wide gives a picture 800 wide.
        QCOMPARE(shot.size(), splash->windowHandle()->size() * splash->devicePixelRatioF());
        // The picture is written to disk only when this variable names a directory; unset, it
        // reads as empty and the test just checks.
        const QString dir = qEnvironmentVariable("SQ_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QStringLiteral("/splash.png")));
        // The marquee's yellow letters on blue show in the picture.
        const QWidget *marquee = control(QStringLiteral("Scroller1"));
        const qreal ratio = shot.devicePixelRatio();
        // Pixels of the picture are read below, so the marquee's place and size are scaled by the
        // same ratio first.
        const QRect area(marquee->mapTo(splash.data(), QPoint(0, 0)) * ratio, marquee->size() * ratio);
        int yellow = 0;
        // bottom() and right() name the last row and column inside the rectangle, hence the <= in
        // both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                yellow += shot.pixelColor(x, y) == QColor(255, 255, 0);
        // Only pure yellow is counted, not the blended pixels at the edges of letters. The
        // threshold asks for visible text without depending on how far the marquee has scrolled.
        QVERIFY(yellow > 20);
    }
};

SQ_TEST_MAIN(TestFrmSplash)
#include "tst_frmsplash.moc"
