// SPDX-License-Identifier: MIT
#include "platform/Announcement.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace sq {

namespace {

// Puts a short text on show in a small child widget of the focused window, where accessibility
// sees it as a notification. The free announce() passes the text to a single Announcer, which
// delivers at once if the focus is settled and otherwise polls until it is or the wait runs out.
// Delivery moves one Notice to the right window, and NoticeInterface, made by the installed
// factory, hands its text to the screen reader as the name.
constexpr char kNoticeName[] = "sqAnnouncement";

// A widget that has the focus in the active window, or nullptr while the
// focus is still on its way back from a closed prompt or message box.
QWidget *settledFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !focus->window()->isActiveWindow())
        return nullptr;
    // An open modal window other than the focus's own means the focus is about to move, so it does
    // not count as settled.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != focus->window())
        return nullptr;
    return focus;
}

class Notice : public QWidget {
public:
    explicit Notice(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1String(kNoticeName));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    QString text;
};

class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Notice *>(widget())->text : QString();
    }
};

QAccessibleInterface *noticeFactory(const QString &className, QObject *object)
{
    // Notice declares no Q_OBJECT, so its class name is plain QWidget; the object name and the
    // cast pick it out from other widgets.
    if (className == QLatin1String("QWidget") && object && object->objectName() == QLatin1String(kNoticeName))
        if (auto *notice = dynamic_cast<Notice *>(object))
            return new NoticeInterface(notice);
    return nullptr;
}

class Announcer : public QObject {
public:
    static Announcer &instance()
    {
        static auto *announcer = new Announcer;
        return *announcer;
    }

    void announce(const QString &text)
    {
        // Only the newest text is kept, and its wait starts afresh: texts at 0 and 2000 ms with no
        // settled focus leave just the second, tried until about 5000 ms.
        m_pending = text;
        m_waitingSince.start();
        if (settledFocus())
            deliver();
        else
            m_retry.start();
    }

private:
    Announcer() : QObject(qApp)
    {
        QAccessible::installFactory(noticeFactory);
        m_retry.setInterval(50);
        connect(&m_retry, &QTimer::timeout, this, [this] {
            if (settledFocus())
                deliver();
            else if (m_waitingSince.hasExpired(kGiveUpMs))
                m_retry.stop(); // no window has the focus: there is no one to tell
        });
        m_offScreen.setSingleShot(true);
        m_offScreen.setInterval(kOnShowMs);
        connect(&m_offScreen, &QTimer::timeout, this, [this] {
            if (m_notice)
                m_notice->hide();
        });
    }

    void deliver()
    {
        m_retry.stop();
        QWidget *focus = settledFocus();
        if (!focus)
            return;
        QWidget *window = focus->window();
        // The pointer empties itself when a closed window destroys its notice, so deleting here is
        // harmless then.
        if (!m_notice || m_notice->window() != window) {
            delete m_notice;
            m_notice = new Notice(window);
        }
        // Coming into view is what Orca reads, so each text comes anew.
        m_notice->hide();
        // Set while hidden, so the name is already new when the show is noticed.
        m_notice->text = m_pending;
        m_notice->setGeometry(0, 0, 0, 0);
        m_notice->show();
        // Restarts a running countdown: a text shown 2000 ms after another stays until 5000 ms.
        m_offScreen.start();
    }

    // Long enough for Orca to read the notification's text from it.
    static constexpr int kOnShowMs = 3000;
    static constexpr qint64 kGiveUpMs = 3000;
    QTimer m_retry;
    QTimer m_offScreen;
    QElapsedTimer m_waitingSince;
    QString m_pending;
    QPointer<Notice> m_notice;
};

} // namespace

void announce(const QString &text)
{
    if (text.isEmpty() || !qApp)
        return;
    Announcer::instance().announce(text);
}

QWidget *announcementNotice(const QWidget *window)
{
    if (!window)
        return nullptr;
    // isVisibleTo() ignores whether the window itself is on screen; only the notice's own hiding
    // counts.
    for (auto *notice : window->findChildren<Notice *>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly))
        if (notice->isVisibleTo(window))
            return notice;
    return nullptr;
}

} // namespace sq
