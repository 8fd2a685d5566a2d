#pragma once
#include "platform/CommonDialog.h"
#include "shell/Shell.h"
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>

class QIcon;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;

namespace sq {

class WindowShortcuts;

// What the two calculator windows share: the fixed light-grey frame, the
// exit timer, the dialog object, the closing cascade, menu and toolbar
// building, the colour command, printer set-up and help messages.
class OpticsWindow : public QMainWindow {
    Q_OBJECT
public:
    struct HelpItem {
        const char *objectName;
        QString caption;
        QKeySequence shortcut;
        QString title;
        QStringList lines;
    };

    struct ToolButton {
        QString key;     // empty for a separator
        QString tooltip;
        QString picture; // file name under :/toolbar/
    };

    QTimer *Timer1 = nullptr;
    CommonDialog CommonDialog1;
    QToolBar *Toolbar1 = nullptr;

    // The toolbar button with `key` (tests click it like a user would).
    QAction *toolButton(const QString &key) const;

protected:
    OpticsWindow(WindowId id, const QString &caption, const QIcon &icon);

    QAction *addItem(QMenu *menu, const char *objectName, const QString &caption,
                     const QKeySequence &shortcut, std::function<void()> handler);
    QAction *addSeparator(QMenu *menu, const char *objectName);
    // A menu-bar title with no items of its own that runs `handler`.
    QAction *addTitleItem(const char *objectName, const QString &caption, std::function<void()> handler);

    // Builds the toolbar; a click is dispatched by comparing the button's
    // key with `order` (first equal key wins) under one failure guard.
    void buildToolbar(const QList<ToolButton> &buttons,
                      const QList<QPair<QString, std::function<void()>>> &order);

    void exitCommand();
    void colorCommand(const QList<QWidget *> &targets);
    void printerSetupCommand();
    void showHelp(const QString &title, const QStringList &lines);
    // A refusal: the "cfunable" cue, then an exclamation message.
    void refuse(const QStringList &lines, const QString &title);
    // Help items that each show their message: OK only, no icon, no cue.
    void addHelpItems(QMenu *menu, const QList<HelpItem> &items);
    void openWindow(WindowId id);
    void openAbout();

    WindowShortcuts *shortcuts() const { return m_shortcuts; }

    void closeEvent(QCloseEvent *event) override;

private:
    WindowId m_id;
    WindowShortcuts *m_shortcuts = nullptr;
};

// Result and input boxes of both levels: bright green, black text.
void makeGreenBox(QWidget *box, const QString &accessibleName);
QLineEdit *makeGreenLineEdit(QWidget *parent, const char *objectName, const QString &accessibleName, bool locked,
                             int minimumWidth);
// Command buttons never take Enter as a default button would.
QPushButton *makeCommandButton(QWidget *parent, const char *objectName, const QString &caption,
                               const QString &tooltip);

} // namespace sq
