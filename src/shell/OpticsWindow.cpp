// SPDX-License-Identifier: MIT
#include "OpticsWindow.h"
#include "optics/Optics.h"
#include "platform/DesignedLook.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "shell/MenuBuilding.h"
#include "shell/ProgramIcons.h"
#include "shell/WindowShortcuts.h"
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <limits>

namespace sq {

// Sets up only what needs no menu or toolbar. The menu, toolbar and item pointers stay null until
// the derived window calls the add functions, so those calls must come before anything that uses
// the pointers.
OpticsWindow::OpticsWindow(WindowId id, const QString &caption, const QIcon &icon)
    : QMainWindow(nullptr), CommonDialog1(this), m_id(id)
{
    setWindowTitle(caption);
    setWindowIcon(icon);
    // The save dialog's design values.
    CommonDialog1.DialogTitle = caption + QStringLiteral(" Save As");
    CommonDialog1.FileName = QStringLiteral("scope 1");
    CommonDialog1.InitDir = QStringLiteral("C:\\My Documents");
    setBorder(this, Border::FixedSingle, /*minimizeButton*/ true);
    setBackgroundColor(this, toQColor(kWindowGrey));
    // Never a native (global) menu bar, which drops the menu-bar items that
    // have no menu of their own. Set for the whole program rather than on
    // this window's bar, which is made only when its menus are built.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    // The timer that exitCommand() hands to the shell. Its timeout closes this window, which leads
    // into closeEvent(), and being single-shot it asks for one close per start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { close(); });

    m_shortcuts = WindowShortcuts::giveWindowPriority(this);
}

QAction *OpticsWindow::addItem(QMenu *menu, const char *objectName, const QString &caption,
                               const QKeySequence &shortcut, std::function<void()> handler)
{
    // Passing `this` as receiver ties the handler to the window's life, which is what lets the
    // items below capture `this`.
    return addMenuItem(menu, objectName, caption, shortcut, this, std::move(handler));
}

QAction *OpticsWindow::addSeparator(QMenu *menu, const char *objectName)
{
    return addMenuSeparator(menu, objectName);
}

QAction *OpticsWindow::addTitleItem(const char *objectName, const QString &caption, std::function<void()> handler)
{
    return addMenuTitle(menuBar(), objectName, caption, this, std::move(handler));
}

void OpticsWindow::addFileMenu()
{
    // Has to run before the functions that add File items, as they put them into mnuFile, and
    // before addPrintMenu(), which connects to it.
    mnuFile = addMenu(menuBar(), "mnuFile", QStringLiteral("&File"));
}

void OpticsWindow::addClearDataItem()
{
    // Kept in a member because refreshFileMenu() sets its enabling, and does so without a null
    // check. The same goes for the Save As item.
    m_clearDataItem = addItem(mnuFile, "mnuFileClearData", QStringLiteral("Clear Data"),
                              QKeySequence(Qt::CTRL | Qt::Key_D), [this] { clearData(); });
}

void OpticsWindow::addSaveAsItem(const QString &caption)
{
    // The route tells the window's own saveAsCommand() that the menu or its shortcut was used; the
    // toolbar button passes Route::Toolbar.
    m_saveAsItem = addItem(mnuFile, "mnuSaveAsItem", caption, QKeySequence(Qt::CTRL | Qt::Key_S),
                           [this] { saveAsCommand(Route::Menu); });
}

void OpticsWindow::addCalculatorItem()
{
    addItem(mnuFile, "mnuCalculator", QStringLiteral("Calculator"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { openWindow(WindowId::Calculator); });
}

void OpticsWindow::addMoonItem()
{
    addItem(mnuFile, "mnuMoonItem", QStringLiteral("Moon Comparison"), QKeySequence(Qt::CTRL | Qt::Key_M),
            [this] { openWindow(WindowId::Moon); });
}

void OpticsWindow::addTeletypesItem(const char *objectName)
{
    addItem(mnuFile, objectName, QStringLiteral("Telescope Types"), QKeySequence(Qt::CTRL | Qt::Key_T),
            [this] { openWindow(WindowId::Teletypes); });
}

void OpticsWindow::addEditorItem(const char *objectName)
{
    addItem(mnuFile, objectName, QStringLiteral("Text Editor"), QKeySequence(Qt::CTRL | Qt::Key_E),
            [this] { openWindow(WindowId::Edit); });
}

void OpticsWindow::addExitItem()
{
    addItem(mnuFile, "mnuExitItem", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this] { exitCommand(); });
}

// Call this after addFileMenu(): watchReportMenus() at the end connects to both menus. The Clear
// Data and Save As items must also exist by the time the File menu first opens.
void OpticsWindow::addPrintMenu(const char *printerSetupObjectName)
{
    mnuPrint = addMenu(menuBar(), "mnuPrint", QStringLiteral("&Print"));
    addItem(mnuPrint, printerSetupObjectName, QStringLiteral("Printer Setup"), QKeySequence(Qt::CTRL | Qt::Key_U),
            [this] { printerSetupCommand(); });
    m_printItem = addItem(mnuPrint, "mnuPrintItem", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                          [this] { printCommand(Route::Menu); });
    watchReportMenus();
}

void OpticsWindow::addHelpMenu()
{
    mnuHelp = addMenu(menuBar(), "mnuHelp", QStringLiteral("&Help"));
}

void OpticsWindow::addAboutTitle()
{
    addTitleItem("mnuAbout", QStringLiteral("&About"), [this] { openAbout(); });
}

void OpticsWindow::addToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A main window normally offers a context menu for hiding its toolbars. With this action
    // disabled and the context menu turned off below, the user has neither way to lose the
    // toolbar.
    Toolbar1->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void OpticsWindow::addToolButton(const QString &key, const QString &tooltip, const QString &picture,
                                 std::function<void()> command)
{
    // The tooltip also serves as the action's text, which the icon-only style keeps off the
    // button.
    QAction *action = Toolbar1->addAction(toolbarIcon(picture, Toolbar1->iconSize()), tooltip);
    action->setToolTip(tooltip);
    // The object name drops the key's spaces while the property keeps them: "Save As" gives
    // "Toolbar1_SaveAs", but toolButton() still has to be asked for "Save As".
    action->setObjectName(QStringLiteral("Toolbar1_") + QString(key).remove(QLatin1Char(' ')));
    action->setProperty("key", key);
    connect(action, &QAction::triggered, this, std::move(command));
}

void OpticsWindow::addToolSeparator()
{
    Toolbar1->addSeparator();
}

void OpticsWindow::addReportButtons(const QString &eraseTooltip)
{
    // The refresh functions set only the menu items' enabling, so these buttons stay clickable
    // without report data and the commands have to deal with that case themselves.
    addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("Print.png"),
                  [this] { printCommand(Route::Toolbar); });
    addToolButton(QStringLiteral("Save As"), QStringLiteral("Save As"), QStringLiteral("SaveAs.png"),
                  [this] { saveAsCommand(Route::Toolbar); });
    addToolButton(QStringLiteral("Erase"), eraseTooltip, QStringLiteral("Erase.png"), [this] { clearData(); });
}

void OpticsWindow::addCalculatorButton()
{
    addToolButton(QStringLiteral("Calculator"), QStringLiteral("Calculator"), QStringLiteral("Calculator.png"),
                  [this] { openWindow(WindowId::Calculator); });
}

void OpticsWindow::addEditorButton(const QString &picture)
{
    addToolButton(QStringLiteral("Editor"), QStringLiteral("Text Editor"), picture,
                  [this] { openWindow(WindowId::Edit); });
}

void OpticsWindow::addMoonButton()
{
    addToolButton(QStringLiteral("Moon"), QStringLiteral("Compare FOV to Moon"), QStringLiteral("Moon.png"),
                  [this] { openWindow(WindowId::Moon); });
}

void OpticsWindow::addTeletypesButton(const QString &key)
{
    addToolButton(key, QStringLiteral("Telescope Types"), QStringLiteral("Teletypes.png"),
                  [this] { openWindow(WindowId::Teletypes); });
}

void OpticsWindow::addExitButton()
{
    addToolButton(QStringLiteral("Exit"), QStringLiteral("Exit"), QStringLiteral("Exit.png"),
                  [this] { exitCommand(); });
}

// Compares the key exactly, case and spaces included. The result is null for an unknown key and
// also before addToolbar() has run.
QAction *OpticsWindow::toolButton(const QString &key) const
{
    if (!Toolbar1)
        return nullptr;
    for (QAction *action : Toolbar1->actions())
        if (action->property("key").toString() == key)
            return action;
    return nullptr;
}

void OpticsWindow::exitCommand()
{
    // Does not close the window here: the close comes from Timer1's timeout, and closeEvent() can
    // still turn it down.
    Shell::instance().beginExit(Timer1);
}

void OpticsWindow::colorCommand(const QList<QWidget *> &targets)
{
    // The same dialog object serves the print dialogs, whose flags would otherwise still be set.
    CommonDialog1.Flags = 0;
    CommonDialog1.CancelError = true;
    // On false the targets keep their colours; nothing has been changed yet.
    if (!CommonDialog1.ShowColor())
        return;
    const QColor chosen = toQColor(CommonDialog1.Color);
    for (QWidget *target : targets)
        setBackgroundColor(target, chosen);
}

void OpticsWindow::printerSetupCommand()
{
    CommonDialog1.Flags = 0;
    CommonDialog1.CancelError = true;
    CommonDialog1.Flags = CommonDialog::FlagPrintSetup;
    (void)CommonDialog1.ShowPrinter();
}

void OpticsWindow::showHelp(const QString &title, const QStringList &lines)
{
    // An empty string in `lines` becomes a blank line: "a", "", "b" is shown as "a", a gap, then
    // "b".
    platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgStyle::OkOnly, title);
}

void OpticsWindow::refuse(const QStringList &lines, const QString &title)
{
    // The doubled backslash is C++ escaping; the cue's name is passed with a single one in front.
    platform().playCue(QStringLiteral("\\cfunable"));
    platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgStyle::Exclamation, title);
}

void OpticsWindow::openWindow(WindowId id)
{
    Shell::instance().open(id);
}

void OpticsWindow::openAbout()
{
    Shell::instance().openModal(WindowId::About, this);
}

bool OpticsWindow::askReportFileName()
{
    CommonDialog1.Filter = QStringLiteral("Text (*.txt)|*.txt");
    CommonDialog1.CancelError = true;
    // On true the chosen name is left in CommonDialog1.FileName for the caller to read.
    return CommonDialog1.ShowSave() && !CommonDialog1.FileName.isEmpty();
}

bool OpticsWindow::askPrinter()
{
    // Replaces the flags outright, so the set-up flag from printerSetupCommand() does not carry
    // over and turn this into the set-up dialog.
    CommonDialog1.Flags = CommonDialog::FlagPrintDisablePrintToFile | CommonDialog::FlagPrintNoSelection;
    CommonDialog1.CancelError = true;
    return CommonDialog1.ShowPrinter();
}

void OpticsWindow::watchReportMenus()
{
    // Working out the enabling as a menu opens means that code changing the data need not tell the
    // menus. Between openings the items may lag behind the data.
    connect(mnuFile, &QMenu::aboutToShow, this, &OpticsWindow::refreshFileMenu);
    connect(mnuPrint, &QMenu::aboutToShow, this, &OpticsWindow::refreshPrintMenu);
}

// Needs both menus in place, since the lambda reads them when a shortcut comes. Ctrl+S, for
// example, brings the Save As action, which is found in mnuFile, so hasReportData() decides afresh
// whether it is enabled. An action from another menu changes nothing.
void OpticsWindow::refreshReportMenusBeforeShortcuts()
{
    connect(m_shortcuts, &WindowShortcuts::aboutToTrigger, this, [this](QAction *action) {
        if (mnuFile->actions().contains(action))
            refreshFileMenu();
        else if (mnuPrint->actions().contains(action))
            refreshPrintMenu();
    });
}

void OpticsWindow::refreshFileMenu()
{
    // Two separate tests, because a window may have something to clear while it has no report to
    // save.
    m_clearDataItem->setEnabled(hasClearableData());
    m_saveAsItem->setEnabled(hasReportData());
}

void OpticsWindow::refreshPrintMenu()
{
    m_printItem->setEnabled(hasReportData());
}

void OpticsWindow::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar and closing through Timer1 both arrive here, so both go through
    // the cascade. Its answer alone decides whether the window closes.
    if (Shell::instance().runClosingCascade(m_id)) {
        event->accept();
        return;
    }
    // The editor kept its document: this window stays, and so does the
    // program; an exit given earlier is withdrawn.
    Timer1->stop();
    event->ignore();
}

void makeGreenBox(QWidget *box, const QString &accessibleName)
{
    QPalette p = box->palette();
    // Base is the fill behind the text of an entry box. Without a colour group, setColor() sets
    // active, inactive and disabled alike, so the box looks the same in all three states.
    p.setColor(QPalette::Base, toQColor(oleRgb(0, 255, 0)));
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    box->setAccessibleName(accessibleName);
}

} // namespace sq

namespace sq {

QLineEdit *makeGreenLineEdit(QWidget *parent, const char *objectName, const QString &accessibleName, bool locked,
                             int minimumWidth)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    // Read-only rather than disabled, so the text of a locked box can still be selected and
    // copied.
    box->setReadOnly(locked);
    // Qt's default would cut a paste at 32,767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setMinimumWidth(minimumWidth);
    makeGreenBox(box, accessibleName);
    return box;
}

QPushButton *makeCommandButton(QWidget *parent, const char *objectName, const QString &caption, const QString &tooltip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(tooltip);
    // Qt turns auto-default on for a push button inside a QDialog, where Enter could then press
    // it.
    button->setAutoDefault(false);
    return button;
}

} // namespace sq
