// SPDX-License-Identifier: MIT
#include "MenuBuilding.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace sq {

namespace {

// Hands the action back so that the call can be nested around the one that creates it.
QAction *named(QAction *action, const char *objectName)
{
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

// `receiver` is the connection's context object: Qt drops the connection when it is destroyed, so
// a handler that captured it is not run afterwards. The lambda takes no argument and so discards
// the checked state that triggered() carries.
QAction *runs(QAction *action, QObject *receiver, std::function<void()> handler)
{
    QObject::connect(action, &QAction::triggered, receiver, [handler] { handler(); });
    return action;
}

} // namespace

QMenu *addMenu(QMenuBar *bar, const char *objectName, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QAction *addMenuItem(QMenu *menu, const char *objectName, const QString &caption, const QKeySequence &shortcut,
                     QObject *receiver, std::function<void()> handler)
{
    QAction *action = named(menu->addAction(caption), objectName);
    // An empty sequence means an item without a shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut); // in the window's context, Qt's default
    return runs(action, receiver, std::move(handler));
}

QAction *addMenuSeparator(QMenu *menu, const char *objectName)
{
    // Qt represents a separator as an action too, so it can carry a name.
    return named(menu->addSeparator(), objectName);
}

QAction *addMenuTitle(QMenuBar *bar, const char *objectName, const QString &caption, QObject *receiver,
                      std::function<void()> handler)
{
    return runs(named(bar->addAction(caption), objectName), receiver, std::move(handler));
}

} // namespace sq
