// SPDX-License-Identifier: MIT
#include "WindowShortcuts.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace sq {

// Gives the shortcuts of a window's own actions precedence over the focused control. The filter
// sits on the application and sees each ShortcutOverride before the widget does; if the widget's
// window has a helper and an action matches, it announces the action and withholds the event.
// giveWindowPriority() sets up both the one shared filter and the helper.
class ShortcutOverrideFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Unmodified Delete, Backspace and arrow keys also number below Key_F1, so they stay with
        // the control too.
        if (key->modifiers() == Qt::NoModifier && key->key() < Qt::Key_F1)
            return false; // plain typing belongs to the control
        QWidget *top = static_cast<QWidget *>(watched)->window();
        auto *helper = top->findChild<WindowShortcuts *>(QString(), Qt::FindDirectChildrenOnly);
        if (!helper)
            return false;
        const QKeySequence pressed(key->keyCombination());
        for (QAction *action : top->findChildren<QAction *>()) {
            for (const QKeySequence &shortcut : action->shortcuts()) {
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                    emit helper->aboutToTrigger(action);
                    // Left unaccepted, the override lets Qt go on to its normal shortcut lookup;
                    // nothing is triggered here.
                    key->ignore();
                    return true;
                }
            }
        }
        return false;
    }
};

WindowShortcuts::WindowShortcuts(QWidget *window) : QObject(window) {}

WindowShortcuts *WindowShortcuts::giveWindowPriority(QWidget *window)
{
    static ShortcutOverrideFilter *filter = nullptr;
    if (!filter) {
        filter = new ShortcutOverrideFilter(qApp);
        qApp->installEventFilter(filter);
    }
    if (auto *existing = window->findChild<WindowShortcuts *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WindowShortcuts(window);
}

} // namespace sq
