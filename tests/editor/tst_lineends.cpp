// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include "editor/LineEnds.h"
#include <QClipboard>

using namespace sq;

namespace {
// Test rows write the box's breaks as '|'.
QString box(const QString &withBars)
{
    return QString(withBars).replace(QLatin1Char('|'), LineEnds::Break);
}
} // namespace

// How the text box's breaks keep the line ends of the document.
class TestLineEnds : public QObject {
    Q_OBJECT
private slots:
    void loadShowsEachLineEndAsBreak_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("boxText");
        QTest::newRow("crlf") << "a\r\nb"
                              << "a|b";
        QTest::newRow("lf") << "a\nb"
                            << "a|b";
        QTest::newRow("cr") << "a\rb"
                            << "a|b";
        QTest::newRow("lf then cr is two") << "a\n\rb"
                                           << "a||b";
        QTest::newRow("trailing crlf is an empty last line") << "abc\r\n"
                                                             << "abc|";
        QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029b") << "a|b";
        QTest::newRow("frame characters") << QString::fromUtf16(u"x\uFDD0y\uFDD1z") << "x|y|z";
        QTest::newRow("nothing to break")
            << QString::fromUtf16(u"a\u2028b\0c", 5) << QString::fromUtf16(u"a\u2028b\0c", 5);
    }
    void loadShowsEachLineEndAsBreak()
    {
        QFETCH(QString, document);
        QFETCH(QString, boxText);
        LineEnds ends;
        QCOMPARE(ends.load(document), box(boxText));
        QCOMPARE(ends.documentText(), document);

        // The real box makes the same breaks, and gives the document back.
        EditorTextBox textBox;
        textBox.setDocumentText(document);
        QCOMPARE(textBox.document()->toRawText(), box(boxText));
        QCOMPARE(textBox.documentText(), document);
    }

    void boxEditsKeepOtherLineEnds_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("documentAfter");

        QTest::newRow("enter at line end") << "a\nb"
                                           << "a||b" << 1 << 0 << 1 << "a\r\n\nb";
        QTest::newRow("enter at line start") << "a\nb"
                                             << "a||b" << 2 << 0 << 1 << "a\n\r\nb";
        QTest::newRow("delete first of two breaks") << "a\n\rb"
                                                    << "a|b" << 1 << 1 << 0 << "a\rb";
        QTest::newRow("delete second of two breaks") << "a\n\rb"
                                                     << "a|b" << 2 << 1 << 0 << "a\nb";
        QTest::newRow("typing inside a line") << "a\nb\rc"
                                              << "aX|b|c" << 1 << 0 << 1 << "aX\nb\rc";
        QTest::newRow("typing over a selection with a break") << "a\nb\rc"
                                                              << "Z|c" << 0 << 3 << 1 << "Z\rc";
        QTest::newRow("whole text reported, nothing changed") << "a\nb\rc"
                                                              << "a|b|c" << 0 << 5 << 5 << "a\nb\rc";
        QTest::newRow("whole text reported, one letter changed") << "a\nb\rc"
                                                                 << "a|B|c" << 0 << 5 << 5 << "a\nB\rc";
        QTest::newRow("report counts the last paragraph end") << "a\nb"
                                                              << "a|bc" << 3 << 1 << 2 << "a\nbc";
        QTest::newRow("report that does not fit") << "a\nb\rc"
                                                  << "a|b|cd" << 0 << 0 << 0 << "a\nb\rcd";
        QTest::newRow("all deleted") << "a\nb"
                                     << "" << 0 << 3 << 0 << "";
    }
    void boxEditsKeepOtherLineEnds()
    {
        QFETCH(QString, document);
        QFETCH(QString, boxAfter);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(int, added);
        QFETCH(QString, documentAfter);
        LineEnds ends;
        ends.load(document);
        ends.boxChanged(box(boxAfter), position, removed, added);
        QCOMPARE(ends.documentText(), documentAfter);
        QCOMPARE(ends.boxText(), box(boxAfter));
        QCOMPARE(ends.breakCount(), int(box(boxAfter).count(LineEnds::Break)));
    }

    void replaceKeepsInsertedLineEnds_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("documentAfter");

        QTest::newRow("insert lf lines") << "ab" << 1 << 1 << "x\ny"
                                         << "ax\nyb";
        QTest::newRow("lf over a crlf break") << "a\r\nb" << 1 << 2 << "\n"
                                              << "a\nb";
        QTest::newRow("replace across breaks") << "a\nb\rc\r\nd" << 1 << 5 << "\r\n"
                                               << "a\r\n\r\nd";
        QTest::newRow("remove all") << "a\nb" << 0 << 3 << ""
                                    << "";
    }
    void replaceKeepsInsertedLineEnds()
    {
        QFETCH(QString, document);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, inserted);
        QFETCH(QString, documentAfter);
        LineEnds ends;
        ends.load(document);
        ends.replace(from, to, inserted);
        QCOMPARE(ends.documentText(), documentAfter);
        QCOMPARE(ends.breakCount(), int(ends.boxText().count(LineEnds::Break)));
    }

    void rangeGivesItsOwnLineEnds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        // document "a\nb\r\nc", box "a|b|c"
        QTest::newRow("middle") << 1 << 4 << "\nb\r\n";
        QTest::newRow("second break only") << 3 << 4 << "\r\n";
        QTest::newRow("empty range") << 2 << 2 << "";
        QTest::newRow("past the end is clamped") << 4 << 99 << "c";
    }
    void rangeGivesItsOwnLineEnds()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        LineEnds ends;
        ends.load("a\nb\r\nc");
        QCOMPARE(ends.documentText(from, to), text);
    }

    // Real keystrokes in the real box.
    void typingInTheBoxKeepsFileLineEnds()
    {
        EditorTextBox textBox;
        textBox.setDocumentText("one\ntwo\rthree");
        QTextCursor cursor = textBox.textCursor();
        cursor.setPosition(7); // after "two"
        textBox.setTextCursor(cursor);
        QTest::keyClick(&textBox, Qt::Key_Return);
        QTest::keyClicks(&textBox, "new");
        QCOMPARE(textBox.documentText(), QString("one\ntwo\r\nnew\rthree"));

        textBox.undo();
        textBox.undo();
        QCOMPARE(textBox.documentText(), QString("one\ntwo\rthree"));

        cursor.setPosition(8); // start of "three"
        textBox.setTextCursor(cursor);
        QTest::keyClick(&textBox, Qt::Key_Backspace);
        QCOMPARE(textBox.documentText(), QString("one\ntwothree"));
    }

    void boxClipboardCarriesRealLineEnds()
    {
        EditorTextBox textBox;
        textBox.setDocumentText("a\nb\rc");
        textBox.selectAll();
        textBox.copy(); // the box's own copy, as its context menu does
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\nb\rc"));

        textBox.setDocumentText("[]");
        QTextCursor cursor = textBox.textCursor();
        cursor.setPosition(1);
        textBox.setTextCursor(cursor);
        textBox.paste();
        QCOMPARE(textBox.documentText(), QString("[a\nb\rc]"));
        QCOMPARE(textBox.textCursor().position(), 6);
    }
};

SQ_TEST_MAIN(TestLineEnds)
#include "tst_lineends.moc"
