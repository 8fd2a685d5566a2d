// SPDX-License-Identifier: MIT
#pragma once
#include "shell/Shell.h"
#include <QString>
#include <QWidget>
#include <functional>

class QAction;

// The program run as itself on a real display server, driven from inside:
// the splash clicked away, its menus triggered, its boxes answered, and the
// requests Qt's own title bar sends made the way it makes them. Any check
// that fails ends the run at once with status 2.
namespace sq::session {

[[noreturn]] void fail(const QString &what);
void check(bool ok, const QString &what);
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);

QWidget *window(WindowId id);
// A shown window that the display server has put on the screen.
QWidget *waitShown(WindowId id);
// The window's menu item or toolbar action of that object name, triggered on
// the next turn (so a modal box it opens does not hold the caller up).
void trigger(QWidget *window, const char *action);

// The window's action of that object name, found or the run fails.
QAction *actionOf(QWidget *window, const char *action);

// Runs `open`, and hands every modal box that comes up until it returns to
// `answer`, which inspects and closes it.
void answerBoxes(const std::function<void()> &open, const std::function<void(QWidget *box)> &answer);
// Closes a message or prompt box the way Esc does.
void dismiss(QWidget *box);

// Asks for maximised and then minimised, as the title bar's buttons do,
// and checks that the window ends as it was (refused) or gets the state
// (allowed; it is then brought back).
void tryTitleBarButtons(QWidget *window, bool maximizeAllowed, bool minimizeAllowed);

// What a display server adds to the walk through the program: each call
// checks what that server shows of the window handed in.
class ServerChecks {
public:
    virtual ~ServerChecks() = default;
    virtual void splash(QWidget *) {}
    // A message box, prompt box or modal dialog and the window it came from.
    virtual void ownedBy(QWidget *, QWidget *) {}
    virtual void about(QWidget *) {}
    virtual void find(QWidget *, QWidget *) {}
    virtual void beforeLevelSwitch(QWidget *) {}
    virtual void afterLevelSwitch(QWidget *) {}
};

// Every window opened, their title-bar buttons tried, a message box, a
// prompt box and the editor's question answered, the About box and the
// Find dialog shown and closed, both levels switched, and then Exit.
void walkThrough(ServerChecks &checks);

// The program's start, with `drive` run once its event loop turns; returns
// the program's exit status.
int run(int argc, char **argv, std::function<void()> drive);

} // namespace sq::session
