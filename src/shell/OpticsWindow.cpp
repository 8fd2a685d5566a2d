#include "OpticsWindow.h"
#include "optics/Optics.h"
#include "platform/Failure.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include "shell/WindowShortcuts.h"
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <limits>

namespace sq {

OpticsWindow::OpticsWindow(WindowId id, const QString &caption, const QIcon &icon)
    : QMainWindow(nullptr), CommonDialog1(this), m_id(id)
{
    setWindowTitle(caption);
    setWindowIcon(icon);
    // Fixed single border: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setBackgroundColor(this, toQColor(kWindowGrey));
    // Never a native (global) menu bar, which drops the menu-bar items that
    // have no menu of their own. Set for the whole program rather than on
    // this window's bar, which is made only when its menus are built.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { close(); });

    m_shortcuts = WindowShortcuts::giveWindowPriority(this);
}

QAction *OpticsWindow::addItem(QMenu *menu, const char *objectName, const QString &caption,
                                   const QKeySequence &shortcut, std::function<void()> handler)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [handler] { handler(); });
    return action;
}

QAction *OpticsWindow::addSeparator(QMenu *menu, const char *objectName)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(objectName));
    return separator;
}

QAction *OpticsWindow::addTitleItem(const char *objectName, const QString &caption,
                                        std::function<void()> handler)
{
    QAction *action = menuBar()->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, [handler] { handler(); });
    return action;
}

void OpticsWindow::buildToolbar(const QList<ToolButton> &buttons,
                                    const QList<QPair<QString, std::function<void()>>> &order)
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolButton &button : buttons) {
        if (button.key.isEmpty()) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction *action = Toolbar1->addAction(toolbarIcon(button.picture, Toolbar1->iconSize()), button.tooltip);
        action->setToolTip(button.tooltip);
        action->setObjectName(QStringLiteral("Toolbar1_") + QString(button.key).remove(QLatin1Char(' ')));
        action->setProperty("key", button.key);
        const QString key = button.key;
        connect(action, &QAction::triggered, this, [order, key] {
            guarded([&] {
                for (const auto &entry : order) {
                    if (entry.first == key) {
                        entry.second();
                        return;
                    }
                }
            });
        });
    }
}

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
    Shell::instance().beginExit(Timer1);
}

void OpticsWindow::colorCommand(const QList<QWidget *> &targets)
{
    guarded([&] {
        CommonDialog1.Flags = 0;
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowColor();
        const QColor chosen = toQColor(CommonDialog1.Color);
        for (QWidget *target : targets)
            setBackgroundColor(target, chosen);
    });
}

void OpticsWindow::printerSetupCommand()
{
    guarded([&] {
        CommonDialog1.Flags = 0;
        CommonDialog1.CancelError = true;
        CommonDialog1.Flags = CommonDialog::FlagPrintSetup;
        CommonDialog1.ShowPrinter();
    });
}

void OpticsWindow::showHelp(const QString &title, const QStringList &lines)
{
    platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgStyle::OkOnly, title);
}

void OpticsWindow::refuse(const QStringList &lines, const QString &title)
{
    platform().playCue(QStringLiteral("\\cfunable"));
    platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgStyle::Exclamation, title);
}

void OpticsWindow::addHelpItems(QMenu *menu, const QList<HelpItem> &items)
{
    for (const HelpItem &item : items) {
        const QString title = item.title;
        const QStringList lines = item.lines;
        addItem(menu, item.objectName, item.caption, item.shortcut, [this, title, lines] { showHelp(title, lines); });
    }
}

void OpticsWindow::openWindow(WindowId id)
{
    Shell::instance().open(id);
}

void OpticsWindow::openAbout()
{
    Shell::instance().openModal(WindowId::About, this);
}

void OpticsWindow::closeEvent(QCloseEvent *event)
{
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
    box->setReadOnly(locked);
    // Qt's default would cut a paste at 32,767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setMinimumWidth(minimumWidth);
    makeGreenBox(box, accessibleName);
    return box;
}

QPushButton *makeCommandButton(QWidget *parent, const char *objectName, const QString &caption,
                               const QString &tooltip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    return button;
}

} // namespace sq
