// SPDX-License-Identifier: MIT
#pragma once
#include "platform/CommonDialog.h"
#include "shell/Shell.h"
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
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

// What the two optics windows share: the fixed light-grey frame, the
// exit timer, the dialog object, the closing cascade, menu and toolbar
// building, the colour command, printer set-up, help messages, and the
// report's Save As, Print and menu enabling.
class OpticsWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Route { Menu, Toolbar };

    QTimer *Timer1 = nullptr;
    CommonDialog CommonDialog1;
    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuFile = nullptr, *mnuPrint = nullptr, *mnuHelp = nullptr;

    // The toolbar button with `key` (tests click it like a user would).
    QAction *toolButton(const QString &key) const;

    // Report data is present (Save As, Print and their refusals).
    virtual bool hasReportData() const = 0;
    virtual void clearData() = 0;

protected:
    OpticsWindow(WindowId id, const QString &caption, const QIcon &icon);

    // Clear Data has something to clear (its menu item's enabling).
    virtual bool hasClearableData() const = 0;
    virtual QStringList reportFileLines() const = 0;
    // Heading and data lines, "" for an empty line.
    virtual QStringList printedReportLines() const = 0;

    // Save As and Print, as each window runs them from its menu and toolbar.
    virtual void saveAsCommand(Route route) = 0;
    virtual void printCommand(Route route) = 0;
    // Their shared steps: the save dialog (false on Cancel or no name) and
    // the print dialog (false on Cancel).
    bool askReportFileName();
    bool askPrinter();
    QAction *addItem(QMenu *menu, const char *objectName, const QString &caption, const QKeySequence &shortcut,
                     std::function<void()> handler);
    QAction *addSeparator(QMenu *menu, const char *objectName);
    // A menu-bar title with no items of its own that runs `handler`.
    QAction *addTitleItem(const char *objectName, const QString &caption, std::function<void()> handler);

    // The File menu's items both windows carry, each with its caption and
    // shortcut; a window adds them in its own order, with its own level item
    // and separators.
    void addFileMenu();
    void addClearDataItem();
    void addSaveAsItem(const QString &caption);
    void addCalculatorItem();
    void addMoonItem();
    void addTeletypesItem(const char *objectName);
    void addEditorItem(const char *objectName);
    void addExitItem();
    // The Print menu, after the File menu. From then on Save As, Clear Data
    // and Print are enabled as their menu opens (and before their
    // shortcuts, where the routes say so).
    void addPrintMenu(const char *printerSetupObjectName);
    // Also before a File or Print shortcut acts; without this step it acts
    // on the enabling the menu last computed.
    void refreshReportMenusBeforeShortcuts();
    // The Help menu, whose items each window adds, and the About title after it.
    void addHelpMenu();
    void addAboutTitle();
    // The toolbar both windows carry: Print, Save As, Erase | Level,
    // Calculator, Editor, Moon, Telescope Types | Exit. A window adds the
    // buttons in order; `key` names a button for toolButton(), `picture` is
    // a file under :/toolbar/.
    void addToolbar();
    void addToolButton(const QString &key, const QString &tooltip, const QString &picture,
                       std::function<void()> command);
    void addToolSeparator();
    // Print, Save As and Erase, the toolbar's report buttons.
    void addReportButtons(const QString &eraseTooltip);
    void addCalculatorButton();
    void addEditorButton(const QString &picture);
    void addMoonButton();
    void addTeletypesButton(const QString &key);
    void addExitButton();

    void exitCommand();
    void colorCommand(const QList<QWidget *> &targets);
    void printerSetupCommand();
    // A help item's message: OK only, no icon, no cue.
    void showHelp(const QString &title, const QStringList &lines);
    // A refusal: the "cfunable" cue, then an exclamation message.
    void refuse(const QStringList &lines, const QString &title);
    void openWindow(WindowId id);
    void openAbout();

    void closeEvent(QCloseEvent *event) override;

private:
    void watchReportMenus();
    void refreshFileMenu();
    void refreshPrintMenu();

    WindowId m_id;
    QAction *m_clearDataItem = nullptr;
    QAction *m_saveAsItem = nullptr;
    QAction *m_printItem = nullptr;
    WindowShortcuts *m_shortcuts = nullptr;
};

// Result and input boxes of both levels: bright green, black text.
void makeGreenBox(QWidget *box, const QString &accessibleName);
QLineEdit *makeGreenLineEdit(QWidget *parent, const char *objectName, const QString &accessibleName, bool locked,
                             int minimumWidth);
// Command buttons never take Enter as a default button would.
QPushButton *makeCommandButton(QWidget *parent, const char *objectName, const QString &caption, const QString &tooltip);

} // namespace sq
