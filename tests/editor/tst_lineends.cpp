// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/EditorTextBox.h"
#include "editor/FindText.h"
#include "editor/LineEnds.h"
#include <QClipboard>
#include <QRandomGenerator>
#include <QTextBlock>
#include <algorithm>

using namespace sq;

namespace {
// Test rows write the box's breaks as '|'.
QString box(const QString &withBars)
{
    // The replacement works in place, so it is done on a copy of the argument.
    return QString(withBars).replace(QLatin1Char('|'), LineEnds::Break);
}

// Positions are those of the box, where a CRLF counts as one. The anchor stays at `from` and the
// caret goes to `to`. When both are equal nothing is selected and only the caret moves.
void select(EditorTextBox &textBox, int from, int to)
{
    QTextCursor cursor = textBox.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    textBox.setTextCursor(cursor);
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
        // Only CR followed by LF is a single line end. In the reverse order each of the two makes
        // its own break, with an empty line between them.
        QTest::newRow("lf then cr is two") << "a\n\rb"
                                           << "a||b";
        QTest::newRow("trailing crlf is an empty last line") << "abc\r\n"
                                                             << "abc|";
        // The separator is itself a break in the box, yet the document must give back this very
        // character and not a CRLF.
        QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029b") << "a|b";
        // Qt keeps these two code points for the borders of text frames and treats them as block
        // ends, so they show as breaks but must come back unchanged.
        QTest::newRow("frame characters") << QString::fromUtf16(u"x\uFDD0y\uFDD1z") << "x|y|z";
        // A line separator and a null character stay inside the line. The length 5 is given
        // because the null would otherwise end the literal after three characters.
        QTest::newRow("nothing to break")
            << QString::fromUtf16(u"a\u2028b\0c", 5) << QString::fromUtf16(u"a\u2028b\0c", 5);
    }
    void loadShowsEachLineEndAsBreak()
    {
        QFETCH(QString, document);
        QFETCH(QString, boxText);
        EditorTextBox textBox;
        textBox.setDocumentText(document);
        // The raw text is compared because toPlainText would turn the breaks into plain newlines.
        // The second comparison proves the round trip: what was loaded is returned exactly.
        QCOMPARE(textBox.document()->toRawText(), box(boxText));
        QCOMPARE(textBox.documentText(), document);
    }

    // Keys typed with [from, to) selected (the caret at `from` when empty).
    void boxEditsKeepOtherLineEnds_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // A key of 0 means that the text in the next column is typed instead.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("documentAfter");

        // A new break is a CRLF, whatever the other lines use. Typed at 1 it goes before the old
        // LF, which moves down with the empty line. In the next row it is typed at 2 and goes
        // after it.
        QTest::newRow("enter at line end") << "a\nb" << 1 << 1 << int(Qt::Key_Return) << ""
                                           << "a\r\n\nb";
        QTest::newRow("enter at line start") << "a\nb" << 2 << 2 << int(Qt::Key_Return) << ""
                                             << "a\n\r\nb";
        // The box shows two equal breaks, so only the position tells which line end goes: deleting
        // at 1 removes the LF and leaves the CR.
        QTest::newRow("delete first of two breaks") << "a\n\rb" << 1 << 1 << int(Qt::Key_Delete) << ""
                                                    << "a\rb";
        QTest::newRow("delete second of two breaks") << "a\n\rb" << 2 << 2 << int(Qt::Key_Delete) << ""
                                                     << "a\nb";
        // Backspace at 3 removes the break at 2, the CR, just as Delete at 2 does in the row
        // above.
        QTest::newRow("backspace over the second break") << "a\n\rb" << 3 << 3 << int(Qt::Key_Backspace) << ""
                                                         << "a\nb";
        QTest::newRow("typing inside a line") << "a\nb\rc" << 1 << 1 << 0 << "X"
                                              << "aX\nb\rc";
        // The selection 0 to 3 covers "a", the LF and "b". The CR at 3 lies just outside it and
        // must survive as a CR.
        QTest::newRow("typing over a selection with a break") << "a\nb\rc" << 0 << 3 << 0 << "Z"
                                                              << "Z\rc";
        QTest::newRow("all deleted") << "a\nb" << 0 << 3 << int(Qt::Key_Backspace) << ""
                                     << "";
    }
    void boxEditsKeepOtherLineEnds()
    {
        QFETCH(QString, document);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, documentAfter);
        EditorTextBox textBox;
        textBox.setDocumentText(document);
        select(textBox, from, to);
        if (key)
            QTest::keyClick(&textBox, Qt::Key(key));
        else
            QTest::keyClicks(&textBox, typed);
        QCOMPARE(textBox.documentText(), documentAfter);
    }

    void replaceKeepsInsertedLineEnds_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("documentAfter");

        // Unlike a typed Enter, inserted text keeps its own line ends: the LF does not become a
        // CRLF.
        QTest::newRow("insert lf lines") << "ab" << 1 << 1 << "x\ny"
                                         << "ax\nyb";
        // The CRLF fills a single position, 1 to 2, and is replaced as a whole; no stray CR or LF
        // may remain.
        QTest::newRow("lf over a crlf break") << "a\r\nb" << 1 << 2 << "\n"
                                              << "a\nb";
        // In the box the text is "a|b|c|d", so 1 to 5 takes out the LF, "b", the CR and "c". The
        // inserted CRLF then stands before the old CRLF at 5.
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
        EditorTextBox textBox;
        textBox.setDocumentText(document);
        select(textBox, from, to);
        textBox.replaceSelection(inserted);
        QCOMPARE(textBox.documentText(), documentAfter);
    }

    // Reading a range takes box positions but returns document text, which may be longer: 1 to 4
    // is three characters in the box and four in the result, because the second break is a CRLF.
    void rangeGivesItsOwnLineEnds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        // document "a\nb\r\nc", box "a|b|c"
        QTest::newRow("middle") << 1 << 4 << "\nb\r\n";
        QTest::newRow("second break only") << 3 << 4 << "\r\n";
        QTest::newRow("empty range") << 2 << 2 << "";
        // The box holds 5 characters, so 99 is cut to 5 and only the "c" at 4 is returned.
        QTest::newRow("past the end is clamped") << 4 << 99 << "c";
    }
    void rangeGivesItsOwnLineEnds()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        EditorTextBox textBox;
        textBox.setDocumentText("a\nb\r\nc");
        QCOMPARE(textBox.documentText(from, to), text);
    }

    // The box searches its raw text a piece at a time: every match, across
    // lines and across the pieces, is the one a search of all of it finds.
    void findInBoxMatchesTheWholeText_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("from");
        QTest::newRow("first") << "Saturn" << 0;
        QTest::newRow("next") << "saturn" << 70;
        QTest::newRow("across the first piece end") << "abc" << 0;
        // The match starts at 65534, so a start of 65535 is already past it, although "bc" still
        // lies ahead.
        QTest::newRow("from inside a match") << "abc" << 65535;
        QTest::newRow("on the last line") << "end" << 1000;
        QTest::newRow("none") << "Neptune" << 0;
        QTest::newRow("from the very end") << "end" << 300000;
        // Breaks in the raw text are paragraph separators, so a needle that spans lines has to
        // contain that character and not a newline.
        QTest::newRow("across a line break") << QString("xxxx") + QChar::ParagraphSeparator + "LINE" << 0;
        QTest::newRow("across a break at the first piece end")
            << QString("bc") + QChar::ParagraphSeparator + "more" << 0;
    }
    void findInBoxMatchesTheWholeText()
    {
        QFETCH(QString, needle);
        QFETCH(int, from);
        // Lines of 63 characters with their breaks; "abc" across 65536.
        QString text;
        for (int line = 0; text.size() < 65534; ++line)
            text += QString("line %1 saturn %2\n").arg(line, 6).arg(QString(40, 'x'));
        // The cut puts "a" at 65534, "b" at 65535 and "c" at 65536. Up to here each line end is a
        // lone LF, so document and box positions are equal; the CRLF that follows makes them
        // differ by one.
        text.truncate(65534);
        text += "abc\r\n";
        while (text.size() < 300000)
            text += QString("more saturn %1\r").arg(QString(50, 'y'));
        text += "the end";
        EditorTextBox textBox;
        textBox.setDocumentText(text);
        const QString raw = textBox.document()->toRawText();
        // The expected value comes from searching the raw text, since findInBox takes and returns
        // box positions. The document text would be off by one after the CRLF.
        QCOMPARE(textBox.findInBox(needle, from), findText(raw, needle, from));
    }

    // Edits put their text away from the text around it, so the box's text
    // is stored in many separate stretches; every search over the edited
    // box, across those and across the pieces, is the one a search of all
    // of it finds.
    void findInBoxMatchesTheWholeTextAfterEdits_data()
    {
        QTest::addColumn<QString>("edits"); // t typed, d deleted, p pasted, u undone, r redone
        QTest::addColumn<quint32>("seed");
        QTest::newRow("typed") << "t" << 1u;
        QTest::newRow("typed and deleted") << "td" << 2u;
        QTest::newRow("pasted lines") << "p" << 3u;
        QTest::newRow("undone and redone") << "tdpur" << 4u;
        QTest::newRow("everything, another order") << "tdpurtp" << 5u;
    }
    void findInBoxMatchesTheWholeTextAfterEdits()
    {
        QFETCH(QString, edits);
        QFETCH(quint32, seed);
        // The fixed seed makes the same edits and needles come up in each run, so a failing row
        // can be repeated.
        QRandomGenerator random(seed);
        QString text;
        while (text.size() < 150000)
            text += QString("Saturn line %1 of ring %2\n").arg(text.size()).arg(QString(random.bounded(40), 'x'));
        EditorTextBox textBox;
        textBox.setDocumentText(text);
        // Where each edit joined its text to the rest; the cursors move with
        // the edits that follow.
        QList<QTextCursor> joins;
        // The letters of the row are used in turn: with "tdpur", step 7 takes index 2 and pastes.
        for (int step = 0; step < 300; ++step) {
            // The upper bound is exclusive, so the 1 added lets an edit land at the very end of
            // the box.
            const int at = int(random.bounded(textBox.boxSize() + 1));
            // Takes 1 to 29 characters but stops at the end: at 95 of 100, a length of 20 gives
            // 100. At the very end the range is empty.
            const int to = std::min(textBox.boxSize(), at + int(random.bounded(1, 30)));
            switch (edits.at(step % edits.size()).toLatin1()) {
            case 't':
                select(textBox, at, at);
                QTest::keyClicks(&textBox, random.bounded(2) ? "SatURN" : "x ring");
                break;
            case 'd':
                select(textBox, at, to);
                // With a selection both keys remove it. With an empty range at the end, Delete
                // changes nothing and Backspace takes the last character.
                QTest::keyClick(&textBox, random.bounded(2) ? Qt::Key_Delete : Qt::Key_Backspace);
                break;
            case 'p':
                // Both texts contain line breaks and the second mixes LF with CR, so a paste also
                // splits lines and brings in different line ends.
                QGuiApplication::clipboard()->setText(random.bounded(2) ? "ring\r\nsat" : "turn\nSaturn\rri");
                select(textBox, at, random.bounded(2) ? at : to);
                QTest::keyClick(&textBox, Qt::Key_V, Qt::ControlModifier);
                break;
            case 'u':
                QTest::keyClick(&textBox, Qt::Key_Z, Qt::ControlModifier);
                QTest::keyClick(&textBox, Qt::Key_Z, Qt::ControlModifier);
                break;
            case 'r': QTest::keyClick(&textBox, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
            }
            // A deletion can leave the box shorter than `at`, hence the limit. The caret is kept
            // as well, because after an undo or redo the change is where the caret went and not at
            // `at`.
            QTextCursor join(textBox.document());
            join.setPosition(std::min(at, textBox.boxSize()));
            joins << join << textBox.textCursor();
        }
        const QString raw = textBox.document()->toRawText();
        QVERIFY(raw != box(text));
        // Needles around the joins, in either case, searched from anywhere.
        for (int i = 0; i < 600; ++i) {
            const int join = joins.at(int(random.bounded(joins.size()))).position();
            // Starts up to 9 characters before a join, so that many needles run across it. The
            // limits keep the start on an existing character, even for a join at the end of the
            // text.
            const int at = std::clamp(join - int(random.bounded(10)), 0, int(raw.size()) - 1);
            QString needle = raw.mid(at, random.bounded(1, 14));
            needle = random.bounded(2) ? needle.toUpper() : needle.toLower();
            // Three times in four the search starts anywhere, the end included. Otherwise it
            // starts at most 5 characters before the needle's own place, so the text at the join
            // really is reached; for a place of 3 that is 0.
            const int from = random.bounded(4) ? int(random.bounded(raw.size() + 1)) : std::max(0, at - 5);
            QCOMPARE(textBox.findInBox(needle, from), findText(raw, needle, from));
        }
        // Find, then Find Next to the end, as the editor does.
        const QString lineBreak(QChar::ParagraphSeparator);
        for (const QString &needle : {QString("saturn"), "RING" + lineBreak + "SAT", "x" + lineBreak}) {
            int found = 0;
            // Going on from found + 1 also visits overlapping matches. The -1 that ends the loop
            // is compared too, so both searches must agree on where the matches stop.
            for (int at = 0; found >= 0; at = found + 1) {
                found = textBox.findInBox(needle, at);
                QCOMPARE(found, findText(raw, needle, at));
            }
        }
    }

    // Real keystrokes in the real box.
    void typingInTheBoxKeepsFileLineEnds()
    {
        EditorTextBox textBox;
        textBox.setDocumentText("one\ntwo\rthree");
        QTextCursor cursor = textBox.textCursor();
        // The LF is at 3 and "two" fills 4 to 6, so 7 is just before the CR. Enter puts a CRLF
        // there and the CR moves behind "new".
        cursor.setPosition(7); // after "two"
        textBox.setTextCursor(cursor);
        QTest::keyClick(&textBox, Qt::Key_Return);
        QTest::keyClicks(&textBox, "new");
        QCOMPARE(textBox.documentText(), QString("one\ntwo\r\nnew\rthree"));

        // Two steps are enough because the three letters typed in a row are undone together; the
        // second takes back the Enter. The CR must still be a CR afterwards.
        textBox.undo();
        textBox.undo();
        QCOMPARE(textBox.documentText(), QString("one\ntwo\rthree"));

        // The local cursor is a copy, so the box's caret moves only when it is handed back.
        // Backspace at 8 removes the CR at 7 and joins the lines, while the LF at 3 stays.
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
        // Other programs read this text, so it must hold the LF and the CR themselves and not the
        // box's break characters.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\nb\rc"));

        // Loading a new document leaves the clipboard alone, so the text copied above is still
        // there to be pasted between the brackets.
        textBox.setDocumentText("[]");
        QTextCursor cursor = textBox.textCursor();
        cursor.setPosition(1);
        textBox.setTextCursor(cursor);
        textBox.paste();
        QCOMPARE(textBox.documentText(), QString("[a\nb\rc]"));
        // Five characters were pasted at 1, which leaves the caret at 6, just before the closing
        // bracket.
        QCOMPARE(textBox.textCursor().position(), 6);
    }
};

SQ_TEST_MAIN(TestLineEnds)
#include "tst_lineends.moc"
