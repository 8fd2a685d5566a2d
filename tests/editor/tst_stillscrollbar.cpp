// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include "editor/StillScrollBar.h"
#include <QEvent>
#include <QTest>

using namespace sq;

namespace {
// An event filter that tallies the paint events of the object it is installed on. It returns
// false, so each event still reaches that object and the counting does not alter what is painted.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for another type.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

// The editor's scroll bars repaint when their handle or ends change, and
// only then.
class TestStillScrollBar : public QObject {
    Q_OBJECT

private slots:
    void repaintsOnlyWhatMoves_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("repaints");
        // From range 0..100000 at 50000, 300 pixels tall.
        QTest::newRow("one more line") << 100001 << 50000 << false;
        // One step in 100000 over 300 pixels is 0.003 pixel, too little to move the handle on the
        // screen.
        QTest::newRow("one line on") << 100000 << 50001 << false;
        // A tenth of the range is up to 30 of the 300 pixels.
        QTest::newRow("a tenth on") << 100000 << 60000 << true;
        QTest::newRow("to the end") << 100000 << 100000 << true;
        QTest::newRow("range halved") << 50000 << 50000 << true;
    }
    void repaintsOnlyWhatMoves()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(bool, repaints);
        StillScrollBar bar(Qt::Vertical);
        bar.setRange(0, 100000);
        bar.setValue(50000);
        bar.resize(16, 300);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintCount count;
        bar.installEventFilter(&count);
        // A direct repaint paints before it returns, which fixes the starting count at exactly 1.
        bar.repaint();
        QCOMPARE(count.paints, 1);
        bar.setMaximum(maximum);
        bar.setValue(value);
        // The value must be taken over even where no repaint follows.
        QCOMPARE(bar.value(), value);
        // Updates asked for by the two setters wait in the event queue, so they are delivered
        // before counting.
        QCoreApplication::processEvents();
        // More than 1, because the repaint above is in the count.
        QCOMPARE(count.paints > 1, repaints);
    }

    void editorTextBoxHasStillScrollBars()
    {
        EditorTextBox box;
        QVERIFY(qobject_cast<StillScrollBar *>(box.verticalScrollBar()));
        QVERIFY(qobject_cast<StillScrollBar *>(box.horizontalScrollBar()));
    }
};

SQ_TEST_MAIN(TestStillScrollBar)
#include "tst_stillscrollbar.moc"
