// SPDX-License-Identifier: MIT
#include "Shell.h"
#include "CallerIcon.h"
#include "OwnDialogs.h"
#include "platform/DesktopWindow.h"
#include "platform/Platform.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>

namespace sq {

Shell &Shell::instance()
{
    static Shell shell;
    return shell;
}

Shell::Shell() : m_end([] { QCoreApplication::exit(0); }) {}

void Shell::setFactory(WindowId id, Factory factory)
{
    m_factories.insert(id, std::move(factory));
}

QWidget *Shell::existing(WindowId id) const
{
    return m_windows.value(id).data();
}

void Shell::adopt(WindowId id, QWidget *window)
{
    m_windows.insert(id, window);
}

QWidget *Shell::window(WindowId id)
{
    QWidget *w = load(id);
    if (w)
        w->ensurePolished();
    return w;
}

QWidget *Shell::load(WindowId id)
{
    if (QWidget *w = existing(id))
        return w;
    const Factory factory = m_factories.value(id);
    if (!factory)
        return nullptr;
    // The factory runs the window's load, which may open other windows
    // (Form1's load shows the splash); one of those may already have asked
    // for this window and got it.
    QWidget *w = factory();
    if (!w)
        return nullptr;
    if (QWidget *raced = existing(id))
        return raced;
    m_windows.insert(id, w);
    emit windowCreated(id, w);
    return w;
}

void Shell::start()
{
    load(WindowId::Form1);
}

void Shell::open(WindowId id)
{
    QWidget *w = load(id);
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

void Shell::openModal(WindowId id, QWidget *caller)
{
    if (QWidget *old = existing(id)) {
        old->show();
        old->raise();
        old->activateWindow();
        return;
    }
    QWidget *w = load(id);
    if (!w)
        return;
    if (auto *shows = dynamic_cast<ShowsCallerIcon *>(w); shows && caller)
        shows->setCallerIcon(caller->windowIcon());
    // A dialog of the window that opened it: kept above it, off the task
    // bar, and found again through it.
    if (caller && !w->parentWidget()) {
        w->setParent(caller->window(), w->windowFlags());
        // Over its owner, unless it places itself.
        if (!w->testAttribute(Qt::WA_Moved)) {
            if (QLayout *layout = w->layout())
                layout->activate(); // its size, which the place depends on
            placeCentred(w, caller->window()->frameGeometry());
        }
    }
    keepOffTaskBar(w);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

void Shell::switchToAdvanced()
{
    if (QWidget *first = existing(WindowId::Form1))
        hideInPlace(first);
    open(WindowId::Form2);
}

void Shell::switchToFirstLevel()
{
    open(WindowId::Form1);
    if (QWidget *advanced = existing(WindowId::Form2))
        hideInPlace(advanced);
}

void Shell::beginExit(QTimer *timer)
{
    if (timer->isActive())
        return;
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    platform().playCue(QStringLiteral("\\ShutDown"));
    timer->setSingleShot(true);
    timer->start(m_exitDelay);
}

bool Shell::closeWindow(WindowId id)
{
    QWidget *w = existing(id);
    if (!w || m_closing.contains(id) || m_cascading.contains(id))
        return true;
    // A hidden calculator window is still loaded and still runs its unload.
    const bool calculatorWindow = id == WindowId::Form1 || id == WindowId::Form2;
    if (!w->isVisible() && !calculatorWindow) {
        w->deleteLater();
        m_windows.remove(id);
        return true;
    }
    m_closing.insert(id);
    const bool closed = w->close();
    m_closing.remove(id);
    return closed;
}

bool Shell::editorHasOwnDialogOpen() const
{
    const auto *editor = dynamic_cast<const HasOwnDialogs *>(existing(WindowId::Edit));
    return editor && editor->hasOwnDialogOpen();
}

bool Shell::runClosingCascade(WindowId closing)
{
    if (m_cascading.contains(closing))
        return true;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // The exit timer can fire while the editor waits for the user's answer
    // to a question or file dialog of its own: closing it now would drop
    // that answer and the document with it, so the shutdown is abandoned.
    if (editorHasOwnDialogOpen())
        return false;
    // The editor is asked before anything closes: if the user keeps the
    // document (Cancel, or a save that did not happen), the whole shutdown
    // is abandoned and every window stays as it was.
    if (!closeWindow(WindowId::Edit))
        return false;

    static const WindowId form1Order[] = {
        WindowId::Calculator, WindowId::FindDialog, WindowId::Edit,  WindowId::Moon,
        WindowId::Splash,     WindowId::Form2,      WindowId::About, WindowId::Teletypes,
    };
    static const WindowId form2Order[] = {
        WindowId::Form1,     WindowId::Edit,       WindowId::FindDialog, WindowId::Moon,
        WindowId::Teletypes, WindowId::Calculator, WindowId::About,      WindowId::Splash,
    };
    m_cascading.insert(closing);
    for (WindowId id : (closing == WindowId::Form1 ? form1Order : form2Order))
        closeWindow(id);
    // Nested cascades each reach this point; the program ends once.
    if (!m_ended) {
        m_ended = true;
        m_end();
    }
    return true;
}

void Shell::reset()
{
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        delete w.data();
    m_windows.clear();
    m_closing.clear();
    m_cascading.clear();
    m_ended = false;
    m_factories.clear();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    m_end = [] { QCoreApplication::exit(0); };
    m_exitDelay = kExitDelay;
}

} // namespace sq
