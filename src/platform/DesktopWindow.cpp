// SPDX-License-Identifier: MIT
#include "DesktopWindow.h"
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace sq {

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

class StateGuard : public QObject {
public:
    StateGuard(QWidget *widget, Qt::WindowStates refused) : QObject(widget), m_widget(widget), m_refused(refused)
    {
        widget->installEventFilter(this);
        watchWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
                watchWindow();
            else if (event->type() == QEvent::Paint && m_awaitingFrame) {
                // The maximised frame is drawn and goes out with this turn;
                // only after it may the window leave that state.
                m_awaitingFrame = false;
                QTimer::singleShot(0, this, [this] { setStates(m_window->windowStates() & ~Qt::WindowMaximized); });
            }
        } else if (watched == m_window && event->type() == QEvent::WindowStateChange) {
            // A state change event on the window is the platform's answer.
            if (m_growing) {
                if (m_window->windowStates() & Qt::WindowMaximized)
                    m_awaitingFrame = true;
                else
                    restoreSizeLimits();
            }
            // An X window manager says when it has iconified the window.
            if (!onWayland() && (m_refused & Qt::WindowMinimized) && (m_window->windowStates() & Qt::WindowMinimized))
                showAgain();
        }
        return false;
    }

private:
    void watchWindow()
    {
        QWindow *window = m_widget->windowHandle();
        if (!window || window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
        connect(window, &QWindow::windowStateChanged, this, &StateGuard::stateChanged);
    }

    void setStates(Qt::WindowStates states)
    {
        if (m_window && m_window->windowStates() != states)
            m_window->setWindowStates(states);
    }

    void stateChanged(Qt::WindowState state)
    {
        if (state == Qt::WindowMinimized && (m_refused & Qt::WindowMinimized)) {
            // A Wayland compositor never says it has minimised a window.
            if (onWayland())
                showAgain();
        } else if (state == Qt::WindowMaximized && (m_refused & Qt::WindowMaximized)) {
            if (!onWayland()) {
                QTimer::singleShot(0, this, [this] { setStates(m_window->windowStates() & ~Qt::WindowMaximized); });
            } else if (!m_growing) {
                // The request has gone out; the compositor will configure the
                // maximised size and end the connection unless the next
                // frame has it.
                m_growing = true;
                m_window->setMinimumSize(QSize(0, 0));
                m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
                // A compositor that refuses to maximise never answers.
                QTimer::singleShot(2000, this, [this] {
                    if (m_growing && !(m_window->windowStates() & Qt::WindowMaximized))
                        restoreSizeLimits();
                });
            }
        }
    }

    // Back in the normal state: on X by asking for it (the window manager
    // maps an iconified window again), on Wayland, where no way back exists,
    // by showing the window afresh; and so on X too when the request finds
    // Qt already thinking the window normal (iconified by the window manager).
    void showAgain()
    {
        QTimer::singleShot(0, this, [this] {
            if (!m_widget->isVisible())
                return;
            if (!onWayland()) {
                setStates(m_window->windowStates() & ~Qt::WindowMinimized);
                QTimer::singleShot(500, this, [this] {
                    if (m_widget->isVisible() && !m_window->isExposed())
                        showAfresh();
                });
            } else {
                showAfresh();
            }
        });
    }

    void showAfresh()
    {
        hideInPlace(m_widget);
        setStates(m_window->windowStates() & ~Qt::WindowMinimized);
        m_widget->show();
    }

    void restoreSizeLimits()
    {
        m_growing = false;
        m_awaitingFrame = false;
        if (!m_window)
            return;
        m_window->setMinimumSize(m_widget->minimumSize());
        m_window->setMaximumSize(m_widget->maximumSize());
        setStates(m_window->windowStates() & ~Qt::WindowMaximized);
    }

    QWidget *m_widget;
    QPointer<QWindow> m_window;
    Qt::WindowStates m_refused;
    bool m_growing = false;
    bool m_awaitingFrame = false;
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Qt merges the states it sets itself with those already on a window that
// is not mapped yet, so these survive its own.
void addNetWmStates(QWidget *window, std::initializer_list<const char *> names)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    QList<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms = QList<xcb_atom_t>(values, values + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    for (const char *name : names) {
        const xcb_atom_t atom = internAtom(connection, name);
        if (atom != XCB_ATOM_NONE && !atoms.contains(atom))
            atoms << atom;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());
    xcb_flush(connection);
}

class TaskBarGuard : public QObject {
public:
    explicit TaskBarGuard(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped.
        if (event->type() == QEvent::Show && onX11())
            addNetWmStates(static_cast<QWidget *>(watched), {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
        return false;
    }
};

} // namespace

void refuseWindowStates(QWidget *window, Qt::WindowStates refused)
{
    if (refused)
        new StateGuard(window, refused);
}

void keepOffTaskBar(QWidget *window)
{
    static const char *const kKept = "sqOffTaskBar";
    if (window->property(kKept).toBool())
        return;
    window->setProperty(kKept, true);
    new TaskBarGuard(window);
}

void hideInPlace(QWidget *window)
{
    if (QWindow *handle = window->windowHandle(); handle && window->isVisible())
        handle->setFramePosition(handle->framePosition());
    window->setVisible(false);
}

void placeCentred(QWidget *window, const QRect &area)
{
    const bool frameKnown = window->frameGeometry() != window->geometry();
    const QWidget *frameFrom = frameKnown || !window->parentWidget() ? window : window->parentWidget()->window();
    const QRect outer = frameFrom->frameGeometry();
    const QRect inner = frameFrom->geometry();
    const QSize frame = window->size() + QSize(outer.width() - inner.width(), outer.height() - inner.height());
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    // Before the native window exists, move() asks the window manager to put
    // the frame's corner there; on a window made but not yet framed it
    // places the window's inside.
    if (!frameKnown && window->testAttribute(Qt::WA_WState_Created))
        topLeft += inner.topLeft() - outer.topLeft();
    window->move(topLeft);
}

QWidget *dialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // With no window active (a compositor that has given no focus yet), the
    // program's own visible window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return w;
    }
    return nullptr;
}

void keepNoSettings()
{
    // Qt's dialogs name the native format, which on this system is a file
    // below the user's configuration folder. Aimed at a folder that cannot
    // exist, a settings object reads nothing, and its write fails before it
    // has made a folder or a lock file on the way.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
}

} // namespace sq
