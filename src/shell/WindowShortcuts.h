// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>

class QAction;
class QWidget;

namespace sq {

// A focused text box claims Ctrl+C, Ctrl+X, Ctrl+A and other editing keys
// before the window's shortcuts see them. For a window handed to this, its
// own actions' shortcuts win over the focused control.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    // The helper of `window` (created once, owned by the window).
    static WindowShortcuts *giveWindowPriority(QWidget *window);

signals:
    // Just before the shortcut of `action` is looked up: the place to
    // refresh enabled states that a menu would refresh on opening.
    void aboutToTrigger(QAction *action);

private:
    explicit WindowShortcuts(QWidget *window);
    friend class ShortcutOverrideFilter;
};

} // namespace sq
