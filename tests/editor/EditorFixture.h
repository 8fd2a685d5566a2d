// SPDX-License-Identifier: MIT
#pragma once
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include "editor/SearchText.h"
#include "editor/frmEdit.h"
#include "editor/frmFindDialog.h"
#include "shell/Shell.h"
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

namespace sq::test {

// The editor and its Find dialog as the shell makes them.
inline void registerEditorWindows()
{
    Shell::instance().setFactory(WindowId::Edit, [] { return new frmEdit; });
    Shell::instance().setFactory(WindowId::FindDialog, [] { return new frmFindDialog; });
}

inline frmEdit *editorWindow()
{
    return qobject_cast<frmEdit *>(Shell::instance().existing(WindowId::Edit));
}

inline frmFindDialog *findDialog()
{
    return qobject_cast<frmFindDialog *>(Shell::instance().existing(WindowId::FindDialog));
}

// qWaitForWindowActive() also counts a dialog whose owner is active.
inline bool waitUntilActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

inline bool activate(QWidget *window)
{
    window->activateWindow();
    return waitUntilActive(window);
}

// Opens the editor through the shell, shown and active, or nullptr.
inline frmEdit *openEditor()
{
    Shell::instance().open(WindowId::Edit);
    frmEdit *editor = editorWindow();
    if (!editor || !waitUntilActive(editor))
        return nullptr;
    return editor;
}

// The caption as the window system shows it.
inline QString caption(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->title() : window->windowTitle();
}

inline EditorTextBox *textBox(QWidget *editor)
{
    return editor->findChild<EditorTextBox *>(QStringLiteral("txtEdit"));
}

inline QAction *menuItem(QWidget *editor, const char *name)
{
    return editor->findChild<QAction *>(QString::fromLatin1(name));
}

// Opens a menu with a click on its title, as the user does, and closes it
// with a second click.
inline bool glanceAtMenu(QMainWindow *editor, const char *menuName)
{
    auto *menu = editor->findChild<QMenu *>(QString::fromLatin1(menuName));
    if (!menu)
        return false;
    QMenuBar *bar = editor->menuBar();
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
    if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000))
        return false;
    return activate(editor);
}

inline void keyIntoBox(QWidget *editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(textBox(editor), key, modifiers);
}

// Typed as key presses; letters beyond ASCII come as the key's text, as
// from a keyboard layout that has them.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void selectInBox(QWidget *editor, int start, int length)
{
    EditorTextBox *box = textBox(editor);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

inline QPair<int, int> selectionOf(QWidget *editor)
{
    const QTextCursor cursor = textBox(editor)->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lets deleteLater() of closed windows run.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace sq::test
