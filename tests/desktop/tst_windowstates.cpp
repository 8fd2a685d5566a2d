// SPDX-License-Identifier: MIT
// Each window's title-bar states and owner, on the headless platform: a
// state a window's title bar does not offer, asked for as Qt's own title bar
// asks (on Wayland it offers every button), does not last.
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace sq;
using sq::test::FakePlatform;

// Opens real program windows through the shell on a fake platform and sets states directly on
// their native QWindow. Two data-driven tests form a pair: one expects a state to be undone and
// the window to return to its old size, the other expects the state to stay. A third compares a
// modal window's widget parent and native transient parent with the window that opened it. Each
// test function gets its own platform and registered windows, and the shell is reset before that
// platform is destroyed.
Q_DECLARE_METATYPE(sq::WindowId)

class TestWindowStates : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatform> fake;

    // The window as its menu item or dialog command opens it.
    static QWidget *opened(WindowId id)
    {
        Shell &shell = Shell::instance();
        // About and FindDialog go through openModal, which takes an owner, so that owner is
        // fetched and shown first. The result is null when the window does not exist or is not
        // exposed in time, so callers verify it before use.
        if (id == WindowId::About || id == WindowId::FindDialog) {
            QWidget *owner = shell.window(id == WindowId::About ? WindowId::Form1 : WindowId::Edit);
            owner->show();
            shell.openModal(id, owner);
        } else {
            shell.open(id);
        }
        QWidget *w = shell.existing(id);
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }

private slots:
    void initTestCase() { test::prepareEnvironment(); }
    void init()
    {
        fake = std::make_unique<FakePlatform>();
        registerProgramWindows();
        Shell::instance().setProgramEnd([] {});
    }
    void cleanup()
    {
        Shell::instance().reset();
        fake.reset();
    }

    void refusedStatesDoNotLast_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<Qt::WindowState>("asked");
        const struct {
            const char *name;
            WindowId id;
            bool minimizeButton;
        } windows[] = {
            {"Form1", WindowId::Form1, true},
            {"Form2", WindowId::Form2, true},
            {"Calculator", WindowId::Calculator, true},
            {"Moon", WindowId::Moon, true},
            {"Telescope Types", WindowId::Teletypes, false},
            {"About", WindowId::About, false},
            {"Find", WindowId::FindDialog, false},
        };
        for (const auto &w : windows) {
            // Each of the seven windows gets a maximise row, and the three without a minimise
            // button also get a minimise row, which makes ten rows.
            QTest::addRow("%s, maximise", w.name) << w.id << Qt::WindowMaximized;
            if (!w.minimizeButton)
                QTest::addRow("%s, minimise", w.name) << w.id << Qt::WindowMinimized;
        }
    }
    void refusedStatesDoNotLast()
    {
        QFETCH(WindowId, id);
        QFETCH(Qt::WindowState, asked);
        QWidget *w = opened(id);
        QVERIFY(w);
        // Taken before the request, so a window that drops the maximised state but keeps the
        // enlarged size still fails.
        const QSize size = w->size();
        w->windowHandle()->setWindowStates(asked);
        // Polled, because the state may be taken back only after events have been processed.
        QTRY_COMPARE(w->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_VERIFY(w->isVisible() && w->windowHandle()->isExposed());
        QCOMPARE(w->size(), size);
        // Nothing left to undo it later.
        QTest::qWait(100);
        QCOMPARE(w->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
    }

    void offeredStatesAreKept_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::newRow("Form1, minimise") << WindowId::Form1 << Qt::WindowMinimized;
        QTest::newRow("editor, maximise") << WindowId::Edit << Qt::WindowMaximized;
        QTest::newRow("editor, minimise") << WindowId::Edit << Qt::WindowMinimized;
    }
    void offeredStatesAreKept()
    {
        QFETCH(WindowId, id);
        QFETCH(Qt::WindowState, asked);
        QWidget *w = opened(id);
        QVERIFY(w);
        w->windowHandle()->setWindowStates(asked);
        // A fixed wait rather than a polled compare: the state can match right after the request,
        // so polling would pass at once and miss a later undoing.
        QTest::qWait(100);
        QCOMPARE(w->windowHandle()->windowStates(), Qt::WindowStates(asked));
    }

    void modalWindowsBelongToTheirOpener_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<WindowId>("owner");
        QTest::newRow("About from Form1") << WindowId::About << WindowId::Form1;
        QTest::newRow("Find from the editor") << WindowId::FindDialog << WindowId::Edit;
    }
    void modalWindowsBelongToTheirOpener()
    {
        QFETCH(WindowId, id);
        QFETCH(WindowId, owner);
        QWidget *w = opened(id);
        QVERIFY(w);
        QWidget *opener = Shell::instance().existing(owner);
        QCOMPARE(w->parentWidget(), opener);
        QCOMPARE(w->windowHandle()->transientParent(), opener->windowHandle());
        // A widget with a parent is embedded in it unless it has a window flag, so the parent
        // check alone would not prove a separate window.
        QVERIFY(w->isWindow());
    }
};

QTEST_MAIN(TestWindowStates)
#include "tst_windowstates.moc"
