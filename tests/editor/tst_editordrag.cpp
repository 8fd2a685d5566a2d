// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include <QTimer>

using namespace sq;

namespace {
// Where box position `at` shows, in the viewport.
QPoint pointAt(EditorTextBox &box, int at)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(at);
    return box.cursorRect(cursor).center();
}

// Drags the selection with the mouse and drops it at box position `to`;
// with Ctrl held at the drop it is copied, else moved.
void dragSelection(EditorTextBox &box, int to, Qt::KeyboardModifiers atDrop)
{
    QWidget *viewport = box.viewport();
    const int start = box.textCursor().selectionStart();
    // On the selection's first letter: a drag starts only on a glyph.
    const QPoint grab = (pointAt(box, start) + pointAt(box, start + 1)) / 2;
    const QPoint drop = pointAt(box, to);
    // The drag runs an event loop of its own; the moves and the drop come
    // in it.
    QTimer::singleShot(50, viewport, [=] {
        QTest::mouseMove(viewport, drop + QPoint(1, 0), 0);
        QTest::mouseMove(viewport, drop, 0);
        QTest::mouseRelease(viewport, Qt::LeftButton, atDrop, drop);
    });
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(viewport, grab + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(viewport, grab + QPoint(QApplication::startDragDistance() + 8, 0));
}
} // namespace

// A mouse drag of text inside the text box, moved or copied: the line ends
// outside what it moves stay as they were, what it moves keeps its own, and
// one undo gives back the text before the drag.
class TestEditorDrag : public QObject {
    Q_OBJECT
private slots:
    void dragKeepsEveryLineEnd_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("after");
        // box: a|b|c|d
        const QString mixed("a\nb\rc\r\nd");
        QTest::newRow("line b moved to the end") << mixed << 2 << 2 << 7 << false << "a\nc\r\ndb\r";
        QTest::newRow("line c moved to the start") << mixed << 4 << 2 << 0 << false << "c\r\na\nb\rd";
        QTest::newRow("lines b and c moved to the end") << mixed << 2 << 4 << 7 << false << "a\ndb\rc\r\n";
        QTest::newRow("line b copied to the end") << mixed << 2 << 2 << 7 << true << "a\nb\rc\r\ndb\r";
        QTest::newRow("a letter moved across line ends") << mixed << 0 << 1 << 5 << false << "\nb\rca\r\nd";
        // box: a|||b, two empty lines between LF, CR and CR LF
        QTest::newRow("last line moved onto an empty one")
            << QString("a\n\r\r\nb") << 4 << 1 << 2 << false << "a\nb\r\r\n";
    }
    void dragKeepsEveryLineEnd()
    {
        QFETCH(QString, document);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, to);
        QFETCH(bool, copy);
        QFETCH(QString, after);
        EditorTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setDocumentText(document);
        QTextCursor selection = box.textCursor();
        selection.setPosition(start);
        selection.setPosition(start + length, QTextCursor::KeepAnchor);
        box.setTextCursor(selection);

        dragSelection(box, to, copy ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(box.documentText(), after);
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.documentText(), document);
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform ends every drag at once; the minimal one runs
    // Qt's own drag loop, as a desktop does.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    sq::test::prepareEnvironment();
    TestEditorDrag tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_editordrag.moc"
