// SPDX-License-Identifier: MIT
#pragma once
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace sq {

// Menus as the windows are designed: every menu, item and separator carries
// its designed name, and an item runs `handler` for as long as `receiver` lives.
QMenu *addMenu(QMenuBar *bar, const char *objectName, const QString &caption);
QAction *addMenuItem(QMenu *menu, const char *objectName, const QString &caption, const QKeySequence &shortcut,
                     QObject *receiver, std::function<void()> handler);
QAction *addMenuSeparator(QMenu *menu, const char *objectName);
// A menu-bar title with no items of its own that runs `handler`.
QAction *addMenuTitle(QMenuBar *bar, const char *objectName, const QString &caption, QObject *receiver,
                      std::function<void()> handler);

} // namespace sq
