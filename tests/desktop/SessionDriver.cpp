// SPDX-License-Identifier: MIT
#include "SessionDriver.h"
#include "program/Startup.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace sq::session {

// Drives the program from inside its own event loop and ends the process at the first failed
// check. run starts the program and queues the driver for after start-up, and walkThrough is the
// long script of steps. Waiting keeps the event loop turning, which is what lets queued triggers,
// timers and window changes happen between steps. Steps in walkThrough rely on windows that
// earlier ones opened, so their order matters.
void fail(const QString &what)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    // _Exit runs no destructors or exit handlers and need not flush streams, so the message is
    // pushed out first.
    std::fflush(stderr);
    std::_Exit(2);
}

void check(bool ok, const QString &what)
{
    if (!ok)
        fail(what);
}

// Events are processed between tests of the condition, so program code may run, and windows may
// come and go, before this returns. A timeout gives false and leaves the failure to the caller.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

QWidget *window(WindowId id)
{
    return Shell::instance().existing(id);
}

QWidget *waitShown(WindowId id)
{
    // The window is looked up afresh each time because it may not exist yet. Being visible isn't
    // enough: Qt reports that once show is called, while exposure waits for the display.
    const bool shown = waitFor([id] {
        QWidget *w = window(id);
        return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
    });
    QWidget *w = window(id);
    // The message is built even when the check passes, so the test for a null w has to come first.
    check(shown,
          QStringLiteral("window %1 is not shown (%2)")
              .arg(int(id))
              .arg(!w                    ? QStringLiteral("not loaded")
                       : !w->isVisible() ? QStringLiteral("hidden")
                                         : QStringLiteral("not exposed")));
    return window(id);
}

QAction *actionOf(QWidget *window, const char *action)
{
    auto *found = window->findChild<QAction *>(QLatin1String(action));
    check(found, QStringLiteral("%1 has no action %2").arg(window->objectName(), QLatin1String(action)));
    return found;
}

void trigger(QWidget *window, const char *action)
{
    // The lookup happens now, so a missing action fails here. Only the trigger waits, until the
    // caller next turns the event loop, usually in waitShown.
    QTimer::singleShot(0, actionOf(window, action), &QAction::trigger);
}

// A modal box holds `open` in an event loop of its own. The poll timer also fires in that loop,
// which is how a box gets answered while the call that opened it is still waiting.
void answerBoxes(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    bool returned = false;
    // Guarded pointers turn null when a box is destroyed, so a later box at the same address isn't
    // taken for one already answered.
    QList<QPointer<QWidget>> answered;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || answered.contains(box) || !box->isVisible() || !box->windowHandle()
            || !box->windowHandle()->isExposed())
            return;
        answered << box;
        // Answering may turn the event loop, and polling is stopped so that the handler isn't
        // entered again meanwhile.
        poll.stop();
        answer(box);
        poll.start();
    });
    poll.start();
    QTimer::singleShot(0, [&] {
        open();
        returned = true;
    });
    check(waitFor([&] { return returned; }, 20000), QStringLiteral("a box was left open"));
    check(!answered.isEmpty(), QStringLiteral("no box came up"));
}

void dismiss(QWidget *box)
{
    if (auto *dialog = qobject_cast<QDialog *>(box))
        dialog->reject();
    else
        box->close();
}

// The requests go to the QWindow, not the widget, so the widget's own show methods play no part.
// With maximising refused, the program has to undo the state by itself; with it allowed, this
// method restores the window. Both paths must end in the same normal state and size.
void tryTitleBarButtons(QWidget *w, bool maximizeAllowed, bool minimizeAllowed)
{
    const QString name = w->objectName();
    QWindow *handle = w->windowHandle();
    check(handle, name + QStringLiteral(" has no window"));
    const QSize size = w->size();
    QPointer<QWidget> alive(w);

    handle->setWindowStates(Qt::WindowMaximized);
    if (maximizeAllowed) {
        check(waitFor([&] { return w->isMaximized(); }), name + QStringLiteral(" was not maximised"));
        handle->setWindowStates(Qt::WindowNoState);
    }
    const auto normal = [&] {
        return alive && !(handle->windowStates() & (Qt::WindowMaximized | Qt::WindowMinimized)) && w->size() == size
            && handle->isExposed();
    };
    // This may hold at once, before the request has taken effect, so the same test is made again
    // after a pause.
    check(waitFor(normal), name + QStringLiteral(" did not come back from maximised"));
    // Nothing left in flight: the window stays as it is.
    QTest::qWait(300);
    check(normal(), name + QStringLiteral(" did not stay as it was after maximise"));

    handle->setWindowState(Qt::WindowMinimized);
    QTest::qWait(300);
    if (minimizeAllowed) {
        // No task bar here to bring it back: shown afresh.
        w->hide();
        w->showNormal();
    }
    // Shown again, placed again: a user's next click comes later than this.
    QTest::qWait(300);
    check(waitFor(normal),
          name
              + QStringLiteral(" is not back on the screen after minimise (states %1, %2)")
                    .arg(int(handle->windowStates()))
                    .arg(handle->isExposed() ? QStringLiteral("exposed") : QStringLiteral("hidden")));
}

namespace {

void checkOwner(ServerChecks &checks, QWidget *box, QWidget *owner)
{
    const QWindow *parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    // The parent is tested for null first, or a box without an owner would match an owner without
    // a native window.
    check(parent && parent == owner->windowHandle(),
          QStringLiteral("\"%1\" does not belong to %2").arg(box->windowTitle(), owner->objectName()));
    checks.ownedBy(box, owner);
}

void answerPrompts(ServerChecks &checks, QWidget *owner, const std::function<void()> &open)
{
    // One call may bring up several boxes, such as a prompt and then a message, and the owner is
    // checked for each.
    answerBoxes(open, [&](QWidget *box) {
        checkOwner(checks, box, owner);
        if (auto *prompt = qobject_cast<QInputDialog *>(box)) {
            prompt->setTextValue(QStringLiteral("100"));
            prompt->accept();
        } else {
            dismiss(box);
        }
    });
}

void closeByTitleBar(WindowId id)
{
    // Closing may delete the widget, so a guarded pointer tells the wait below that it is gone.
    QPointer<QWidget> w = window(id);
    check(w && w->windowHandle(), QStringLiteral("window %1 is not open").arg(int(id)));
    // What a click on the title bar's close button does: the desktop
    // activates the window, then Qt closes it.
    QApplication::setActiveWindow(w);
    w->windowHandle()->close();
    check(waitFor([&] { return w.isNull() || !w->isVisible(); }), w->objectName() + QStringLiteral(" did not close"));
}

} // namespace

// form1 is fetched once and used to the end, so switching levels must hide that window and not
// destroy it.
void walkThrough(ServerChecks &checks)
{
    QWidget *splash = waitShown(WindowId::Splash);
    check(splash->windowType() == Qt::SplashScreen, QStringLiteral("the splash is not a splash window"));
    checks.splash(splash);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *form1 = waitShown(WindowId::Form1);
    tryTitleBarButtons(form1, false, true);
    // Triggered directly, not through trigger(), which would return before the box is up and let
    // answerBoxes finish too early.
    answerPrompts(checks, form1, [form1] { actionOf(form1, "mnuMagItem")->trigger(); });
    answerPrompts(checks, form1,
                  [form1] { form1->findChild<QPushButton *>(QStringLiteral("cmdMagnification"))->click(); });

    trigger(form1, "mnuAbout");
    QWidget *about = waitShown(WindowId::About);
    checkOwner(checks, about, form1);
    checks.about(about);
    tryTitleBarButtons(about, false, false);
    QPointer<QWidget> aboutAlive(about);
    about->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
    // The About box must be destroyed, not just hidden. The Find dialog below only has to hide.
    check(waitFor([&] { return aboutAlive.isNull(); }), QStringLiteral("the About box did not close"));

    // Paired with afterLevelSwitch on the same window, so a server check can compare its state
    // before and after.
    checks.beforeLevelSwitch(form1);
    trigger(form1, "mnuAdvancedItem");
    QWidget *form2 = waitShown(WindowId::Form2);
    tryTitleBarButtons(form2, false, true);
    answerPrompts(checks, form2, [form2] { actionOf(form2, "mnuHelpMag")->trigger(); });
    trigger(form2, "mnuFirstLevelItem");
    waitShown(WindowId::Form1);
    check(waitFor([form2] { return !form2->isVisible(); }), QStringLiteral("Form2 stayed up"));
    checks.afterLevelSwitch(form1);

    trigger(form1, "mnuCalculator");
    tryTitleBarButtons(waitShown(WindowId::Calculator), false, true);
    trigger(form1, "mnuMoonItem");
    tryTitleBarButtons(waitShown(WindowId::Moon), false, true);
    trigger(form1, "mnuFileTeleTypes");
    tryTitleBarButtons(waitShown(WindowId::Teletypes), false, false);

    trigger(form1, "mnuFileText");
    QWidget *edit = waitShown(WindowId::Edit);
    // The editor is the only window in this walk that may be maximised.
    tryTitleBarButtons(edit, true, true);
    trigger(edit, "mnuSearchFind");
    QWidget *find = waitShown(WindowId::FindDialog);
    checkOwner(checks, find, edit);
    checks.find(find, edit);
    tryTitleBarButtons(find, false, false);
    find->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    check(waitFor([find] { return !find->isVisible(); }), QStringLiteral("the Find dialog stayed up"));

    // The editor's question, asked as its title-bar close button closes it.
    edit->findChild<QPlainTextEdit *>()->insertPlainText(QStringLiteral("Jupiter"));
    // The inserted text leaves the document modified, so closing asks about saving. The close call
    // waits inside that question until No is clicked, which is why it runs under answerBoxes.
    answerBoxes([] { closeByTitleBar(WindowId::Edit); },
                [&](QWidget *box) {
                    checkOwner(checks, box, edit);
                    auto *question = qobject_cast<QMessageBox *>(box);
                    check(question && question->button(QMessageBox::No), QStringLiteral("no save question"));
                    question->button(QMessageBox::No)->click();
                });
    // The editor has to be gone from the Shell, as being hidden wouldn't satisfy this.
    check(waitFor([] { return !window(WindowId::Edit); }), QStringLiteral("the editor did not close"));

    for (WindowId id : {WindowId::Calculator, WindowId::Moon, WindowId::Teletypes})
        closeByTitleBar(id);

    // The delayed exit ends the program, whose status is the run's.
    trigger(form1, "mnuExitItem");
}

int run(int argc, char **argv, std::function<void()> drive)
{
    StartupHooks hooks;
    // Once Form1 is loaded and the splash up: the splash's first show turns
    // the event loop before that.
    hooks.mark = [drive](const char *step) {
        // Other steps are ignored. The driver is queued, not called, so that it runs from the
        // program's event loop with windows able to respond.
        if (qstrcmp(step, "started") == 0)
            QTimer::singleShot(0, qApp, drive);
    };
    // Doesn't return until the program ends, so the whole driver runs inside this call.
    return runProgram(argc, argv, hooks);
}

} // namespace sq::session
