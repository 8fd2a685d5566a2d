// SPDX-License-Identifier: MIT
#include "ProgramFixture.h"
#include "Sanitizers.h"
#include "TestEnvironment.h"
#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <malloc.h>

using namespace sq;

namespace {

// The test log keeps a record of every warning (the offscreen platform
// gives a few for each window shown): while the heap is measured nothing is
// said.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Bytes the program holds on the heap.
qint64 heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

// Cycles of the first batch: whatever a window makes once per program, and
// what Qt's own tables grow to, is in place by its end. The second batch is
// measured against it.
constexpr int kBatch = 600;
// What a window may still leave per cycle and count as flat: the heap's own
// bookkeeping (before, each Calculator opened left 5 KB, the About box 0.6 KB).
constexpr qint64 kFlatPerCycle = 128;

} // namespace

// Opens and closes each window that is discarded on close many times, as a
// user does from the menus: the heap must stay where the first batch of
// cycles left it.
class TestWindowMemory : public ProgramFixture {
    Q_OBJECT

    static void trigger(QWidget *window, const char *item)
    {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(item));
        QVERIFY2(action, item);
        action->trigger();
    }

    // Opens the window `id` by its menu item on `from`, then closes it and
    // lets it be deleted.
    static void cycle(WindowId id, const char *item, QWidget *from)
    {
        trigger(from, item);
        QPointer<QWidget> window = Shell::instance().existing(id);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // What the desktop says about the window (exposed, activated) is
        // taken in, as the event loop would.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(window.isNull());
    }

private slots:
    void windowLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("fromEditor"); // opened from the editor, else from Form1
        QTest::newRow("Calculator") << int(WindowId::Calculator) << "mnuCalculator" << false;
        QTest::newRow("frmEdit") << int(WindowId::Edit) << "mnuFileText" << false;
        QTest::newRow("frmFindDialog") << int(WindowId::FindDialog) << "mnuSearchFind" << true;
        QTest::newRow("frmMoon") << int(WindowId::Moon) << "mnuMoonItem" << false;
        QTest::newRow("frmTeletypes") << int(WindowId::Teletypes) << "mnuFileTeleTypes" << false;
        QTest::newRow("frmAbout") << int(WindowId::About) << "mnuAbout" << false;
    }
    void windowLeavesNothingBehind()
    {
        QFETCH(int, id);
        QFETCH(QString, item);
        QFETCH(bool, fromEditor);
        if (sq::test::kAddressSanitizer)
            QSKIP("the sanitizer's allocator keeps freed blocks aside, so the heap cannot be measured");
        QVERIFY(startPastSplash());
        QWidget *from = Shell::instance().existing(WindowId::Form1);
        if (fromEditor) {
            trigger(from, "mnuFileText");
            from = Shell::instance().existing(WindowId::Edit);
            QVERIFY(from);
        }
        const QByteArray name = item.toLatin1();
        const QtMessageHandler logged = qInstallMessageHandler(quiet);
        const auto restore = qScopeGuard([logged] { qInstallMessageHandler(logged); });
        // A leak grows the heap in every batch; a one-off growth that a
        // loaded machine brings (seen once, 157 bytes a cycle) does not, so
        // a batch over the limit is measured once more before it counts.
        const auto runBatch = [&] {
            const qint64 before = heapInUse();
            for (int i = 0; i < kBatch; ++i) {
                cycle(WindowId(id), name.constData(), from);
                if (QTest::currentTestFailed())
                    return 0.0;
            }
            return double(heapInUse() - before) / kBatch;
        };
        const double first = runBatch();
        double later = QTest::currentTestFailed() ? 0.0 : runBatch();
        double again = -1;
        if (!QTest::currentTestFailed() && later >= kFlatPerCycle) {
            again = runBatch();
            later = std::min(later, again);
        }
        qInstallMessageHandler(logged);
        if (QTest::currentTestFailed())
            return;
        qInfo("heap growth per cycle: %.1f bytes in the first %d cycles, %.1f in the next %d%s", first, kBatch, later,
              kBatch, again >= 0 ? " (the lower of two batches)" : "");
        QVERIFY2(later < kFlatPerCycle,
                 qPrintable(QStringLiteral("the heap grew %1 bytes per cycle after the first %2 (%3 during them)")
                                .arg(later)
                                .arg(kBatch)
                                .arg(first)));
    }
};

SQ_TEST_MAIN(TestWindowMemory)
#include "tst_windowmemory.moc"
