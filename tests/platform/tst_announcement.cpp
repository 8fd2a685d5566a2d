// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/Announcement.h"
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace sq;

namespace {
// Counts the times a widget comes into view: the screen reader reads a
// notification each time it does.
class ShowCounter : public QObject {
public:
    // Counts since the filter was installed; nothing resets it, so each test row uses a new
    // counter.
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Only watches: returning true would swallow the event and change the behaviour under
        // test.
        return false;
    }
};

// Gives an empty text when the widget has no accessible interface or another role, so comparing
// the text also checks that it is a notification.
QString toldText(QWidget *notice)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(notice);
    return face && face->role() == QAccessible::Notification ? face->text(QAccessible::Name) : QString();
}
} // namespace

class TestAnnouncement : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Points into the window made last, which owns it. It dangles after cleanup until init makes
    // the next window.
    QPushButton *button = nullptr;

    // Also redirects button to the new window, so a test that makes a second one can no longer
    // reach the first button through it.
    std::unique_ptr<QWidget> makeWindow()
    {
        auto made = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(made.get());
        button = new QPushButton(QStringLiteral("Equals"), made.get());
        column->addWidget(button);
        column->addWidget(new QPushButton(QStringLiteral("Plus"), made.get()));
        return made;
    }

    // Keyboard focus takes effect only in the active window, and activation arrives through the
    // event loop, hence the wait.
    bool showActive(QWidget *w)
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

private slots:
    // Runs before each test row, so no notice is carried over from an earlier one.
    void init() { window = makeWindow(); }
    void cleanup() { window.reset(); }

    void textIsToldWhereTheFocusIsWithoutMovingIt()
    {
        QVERIFY(showActive(window.get()));
        button->setFocus();
        announce(QStringLiteral("19"));
        QWidget *notice = announcementNotice(window.get());
        QVERIFY(notice);
        QCOMPARE(toldText(notice), QStringLiteral("19"));
        // The announcement must leave the keyboard focus where the user had it.
        QVERIFY(button->hasFocus());
        // Nothing on the screen, nothing to Tab to, nothing to click.
        QVERIFY(notice->size().isEmpty());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }

    // Each announcement comes into view anew, the same words twice included.
    void everyAnnouncementIsToldOnce_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one") << QStringList{"19"};
        QTest::newRow("two") << QStringList{"1.", "12."};
        QTest::newRow("the same twice") << QStringList{"40 X", "40 X"};
    }
    void everyAnnouncementIsToldOnce()
    {
        QFETCH(QStringList, texts);
        QVERIFY(showActive(window.get()));
        button->setFocus();
        // Brings the notice into being so that the counter can be attached to it. This
        // announcement comes before the filter and isn't counted.
        announce(QStringLiteral("first"));
        QWidget *notice = announcementNotice(window.get());
        QVERIFY(notice);
        ShowCounter counter;
        notice->installEventFilter(&counter);
        for (const QString &text : texts) {
            announce(text);
            QCOMPARE(toldText(notice), text);
        }
        // One show per text: fewer means a repeat went unread, more means one was read twice.
        QCOMPARE(counter.shows, texts.size());
    }

    // Said after a prompt box: once the focus is back in a window.
    void waitsForTheFocusToComeBack()
    {
        // The window hasn't been shown yet, so nothing has the focus and the text has to wait.
        announce(QStringLiteral("25.4 mm"));
        QVERIFY(!announcementNotice(window.get()));
        QVERIFY(showActive(window.get()));
        button->setFocus();
        // Polls, because the waiting text may arrive only after events have been processed.
        QTRY_VERIFY(announcementNotice(window.get()));
        QCOMPARE(toldText(announcementNotice(window.get())), QStringLiteral("25.4 mm"));
    }

    // The notification goes to the window the user is in.
    void followsTheActiveWindow()
    {
        QVERIFY(showActive(window.get()));
        button->setFocus();
        announce(QStringLiteral("in the first"));
        QVERIFY(announcementNotice(window.get()));
        std::unique_ptr<QWidget> other = makeWindow();
        QVERIFY(showActive(other.get()));
        // makeWindow has redirected button, so this focuses the second window.
        button->setFocus();
        announce(QStringLiteral("in the other"));
        QCOMPARE(toldText(announcementNotice(other.get())), QStringLiteral("in the other"));
        // The first window still exists; its notice must be gone, or the old text could still be
        // found there.
        QVERIFY(!announcementNotice(window.get()));
    }

    // Flat review must not find yesterday's announcement.
    void leavesTheScreenSoonAfter()
    {
        QVERIFY(showActive(window.get()));
        button->setFocus();
        announce(QStringLiteral("07:05 PM"));
        // Without this check the next one would also pass if no notice had ever appeared.
        QVERIFY(announcementNotice(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!announcementNotice(window.get()), 5000);
    }
};

SQ_TEST_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
