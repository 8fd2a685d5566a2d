// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <private/qtextdocument_p.h>

using namespace sq;

namespace {

// Lines of one width but for their number, so that the widest are the
// five-digit ones: the middle line is among them.
QString numberedLines(int count)
{
    QString text;
    for (int line = 1; line <= count; ++line)
        text += QStringLiteral("Line %1: focal length 1200 mm, eyepiece 25 mm\n").arg(line);
    return text;
}

// The lines that hold a layout object. Asking a block for its layout
// makes one, so the document's own record is read.
int linesWithLayouts(const QTextDocument *document)
{
    const QTextDocumentPrivate *stored = QTextDocumentPrivate::get(document);
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += stored->blockMap().fragment(block.fragmentIndex())->layout != nullptr;
    return count;
}

template <typename Box>
void prepare(Box &box, const QString &text)
{
    // As the editor has them: a viewport that keeps its width.
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.resize(400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if constexpr (std::is_same_v<Box, EditorTextBox>)
        box.setDocumentText(text);
    else
        box.setPlainText(text);
    QCoreApplication::processEvents();
}

// One step of a row, done alike on both boxes.
void act(QPlainTextEdit &box, const QString &step)
{
    const QString what = step.section(QLatin1Char(':'), 0, 0);
    const QString arg = step.section(QLatin1Char(':'), 1);
    if (what == QLatin1String("line")) {
        QTextCursor cursor(box.document()->findBlockByNumber(arg.toInt()));
        box.setTextCursor(cursor);
        box.centerCursor();
    } else if (what == QLatin1String("type")) {
        QTest::keyClicks(&box, arg);
    } else if (what == QLatin1String("key")) {
        QTest::keySequence(&box, QKeySequence(arg));
    } else if (what == QLatin1String("keys")) {
        const QStringList parts = arg.split(QLatin1Char('*'));
        for (int i = 0; i < parts.at(1).toInt(); ++i)
            QTest::keySequence(&box, QKeySequence(parts.at(0)));
    } else if (what == QLatin1String("paste")) {
        QApplication::clipboard()->setText(arg);
        QTest::keySequence(&box, QKeySequence::Paste);
    } else if (what == QLatin1String("resize")) {
        box.resize(arg.toInt(), box.height());
    } else if (what == QLatin1String("rtl")) {
        box.setLayoutDirection(Qt::RightToLeft);
    } else if (what == QLatin1String("font")) {
        QFont font = box.font();
        font.setPointSize(arg.toInt());
        box.setFont(font);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    QCoreApplication::processEvents();
}

} // namespace

// The editor lays out its lines itself, keeping the widest line's width
// without visiting every line.
class TestEditorLayout : public QObject {
    Q_OBJECT

private slots:
    void typingInTheWidestLineLaysOutNoOtherLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("middle") << 15000;
        QTest::newRow("first widest") << 9999;
        QTest::newRow("last") << 29999;
    }
    void typingInTheWidestLineLaysOutNoOtherLine()
    {
        QFETCH(int, line);
        EditorTextBox box;
        prepare(box, numberedLines(30000));
        act(box, QStringLiteral("line:%1").arg(line));
        for (int i = 0; i < 6; ++i)
            act(box, i % 2 ? QStringLiteral("key:Backspace") : QStringLiteral("type:q"));
        QCOMPARE(box.document()->findBlockByNumber(line).text(),
                 QStringLiteral("Line %1: focal length 1200 mm, eyepiece 25 mm").arg(line + 1));
        // What is shown, the last screen (for the scroll range) and the
        // first: not the 30,000 lines.
        QCOMPARE_LT(linesWithLayouts(box.document()), 200);
    }

    // Lines keep their width when the box gets narrower or wider: only
    // those laid out before are laid out again, and the scroll range still
    // holds the widest line (Qt's box forgets it until it is shown again).
    void aNewWidthLaysOutNoOtherLine()
    {
        EditorTextBox box;
        prepare(box, numberedLines(30000));
        act(box, QStringLiteral("line:15000"));
        act(box, QStringLiteral("key:End"));
        act(box, QStringLiteral("type:") + QString(80, QLatin1Char('w')));
        const int range = box.horizontalScrollBar()->maximum();
        for (const int width : {300, 380, 420}) {
            act(box, QStringLiteral("resize:%1").arg(width));
            QCOMPARE(box.horizontalScrollBar()->maximum(), range + 400 - width);
        }
        QCOMPARE_LT(linesWithLayouts(box.document()), 200);
    }

    // The horizontal scroll range and place, which the widest line sets,
    // against a bare Qt box that is given the same keys.
    void scrollsAsQtsOwnBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        const QString lines = numberedLines(400);
        const QString wide = QString(120, QLatin1Char('w'));
        QTest::newRow("widest line widened past the edge and back")
            << lines << QStringList{"line:200", "key:End", "type:" + wide, "keys:Backspace*60", "keys:Backspace*60"};
        QTest::newRow("letter and Backspace at the widest line's start")
            << lines << QStringList{"line:200", "type:q", "key:Backspace", "type:qq", "key:Backspace", "key:Backspace"};
        QTest::newRow("a wide line split and joined")
            << lines
            << QStringList{"line:200", "key:End", "type:" + wide, "keys:Left*100", "key:Return", "key:Backspace"};
        QTest::newRow("a wide line undone and redone")
            << lines << QStringList{"line:10", "type:" + wide, "key:Ctrl+Z", "key:Ctrl+Shift+Z", "key:Ctrl+Z"};
        QTest::newRow("a wide line pasted, then the line removed")
            << lines << QStringList{"line:300", "paste:" + wide + wide, "key:Home", "key:Shift+Down", "key:Delete"};
        QTest::newRow("font larger, then smaller")
            << lines << QStringList{"line:200", "key:End", "type:" + wide, "font:16", "font:8", "key:Ctrl+Home"};
        // Lines of a right-to-left box stand against its right edge, which
        // moves as the box is resized.
        QString hebrew;
        for (int line = 0; line < 60; ++line)
            hebrew += QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd %1\n").arg(line);
        QTest::newRow("right-to-left, narrowed and widened")
            << hebrew << QStringList{"rtl", "line:30", "key:End", "resize:300", "type:x", "resize:520", "key:Home"};
        QTest::newRow("every line replaced by one")
            << lines << QStringList{"line:120", "key:End", "type:" + wide, "key:Ctrl+A", "type:x", "key:Ctrl+Z"};
        QTest::newRow("one line only") << QStringLiteral("short")
                                       << QStringList{"key:End", "type:" + wide, "key:Ctrl+A", "type:x"};
    }
    void scrollsAsQtsOwnBox()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        EditorTextBox box;
        QPlainTextEdit bare;
        prepare(box, text);
        prepare(bare, text);
        QCOMPARE(box.horizontalScrollBar()->maximum(), bare.horizontalScrollBar()->maximum());
        for (const QString &step : steps) {
            act(box, step);
            act(bare, step);
            QCOMPARE(box.toPlainText(), bare.toPlainText());
            QVERIFY2(box.horizontalScrollBar()->maximum() == bare.horizontalScrollBar()->maximum(),
                     qPrintable(QStringLiteral("after %1: range %2, Qt's %3")
                                    .arg(step)
                                    .arg(box.horizontalScrollBar()->maximum())
                                    .arg(bare.horizontalScrollBar()->maximum())));
            QCOMPARE(box.horizontalScrollBar()->value(), bare.horizontalScrollBar()->value());
            QCOMPARE(box.verticalScrollBar()->maximum(), bare.verticalScrollBar()->maximum());
            QCOMPARE(box.cursorRect(), bare.cursorRect());
        }
    }
};

SQ_TEST_MAIN(TestEditorLayout)
#include "tst_editorlayout.moc"
