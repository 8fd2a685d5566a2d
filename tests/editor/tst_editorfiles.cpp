// SPDX-License-Identifier: MIT
#include "EditorFixture.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include <QDir>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace sq;
using namespace sq::test;

namespace {
// Expected both as the caption of a window without a file and as the title of its dialogs and
// questions. Once a file is open the caption changes to its path followed by " - Text Editor",
// while the dialogs keep this title.
const QString kTitle = QStringLiteral("Starquill - Text Editor");
// The filters are compared as whole strings, so the order of their parts counts. The Open filter
// ends with an entry for all files that the Save filter lacks.
const QString kOpenFilter = QStringLiteral("Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|All Files(*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat");

// Splits at the line feeds and presses Return between the pieces, so the line ends come from the
// Enter key and not from a character in the text. "a\n" splits into "a" and an empty piece: one
// letter, one Return, nothing after it. An empty text gives one empty piece and no Return.
void typeText(QWidget *editor, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            keyIntoBox(editor, Qt::Key_Return);
        typeKeys(textBox(editor), lines.at(i));
    }
}
} // namespace

// frmEdit's window, its document and its files.
class TestEditorFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_fake;
    // A new folder for each test and each data row, so files left by one row can't change the
    // result of the next. path() may be used only between init() and cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Opens `name` (written with `bytes`) through the Open command.
    bool openFile(frmEdit *editor, const QString &name, const QByteArray &bytes)
    {
        // The file is written before the dialog answer is queued: when writing fails, no unused
        // answer stays behind for a later dialog.
        if (!writeBytes(path(name), bytes))
            return false;
        // The answer has to be in the queue before Ctrl+O, because the dialog is asked for and
        // answered while the key is being handled. The document should be unmodified here;
        // otherwise the save question comes first and needs an answer of its own in
        // messageAnswers.
        m_fake->dialogAnswers << DialogAnswer::file(path(name));
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        // Success is judged by the file name alone. When the same file was open before, the name
        // matches already, so a caller that opens it again must check the text as well.
        return editor->currentFileName() == path(name);
    }

private slots:
    // Qt Test runs this before each test function and each row of its data. The new fake platform
    // starts with no queued answers and no recorded calls, which the tests rely on when they count
    // calls.
    void init()
    {
        m_fake = std::make_unique<FakePlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        registerEditorWindows();
    }
    // Undoes init() in reverse order: the shell is reset while the folder and the fake platform
    // still exist. Qt Test runs it after a failed check too, so the tests may return early without
    // closing the editor or removing their files.
    void cleanup()
    {
        Shell::instance().reset();
        m_dir.reset();
        m_fake.reset();
    }

    // Each row names an action by its object name. Other tests press these same shortcuts, so a
    // changed shortcut here makes them fail as well.
    void menuItemsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("new") << "mnuFileNew"
                             << "&New" << QKeySequence("Ctrl+N");
        QTest::newRow("open") << "mnuFileOpen"
                              << "&Open" << QKeySequence("Ctrl+O");
        QTest::newRow("save") << "mnuFileSave"
                              << "&Save" << QKeySequence("Ctrl+S");
        // Ctrl+A is Save As in this editor, not Select All. savedBytes() and
        // saveOnUntitledAsksForName() press it with that meaning.
        QTest::newRow("save as") << "mnuFileSaveAs"
                                 << "Save &As" << QKeySequence("Ctrl+A");
        QTest::newRow("print setup") << "mnuFilePrintSetUp"
                                     << "Print Set&up" << QKeySequence("Ctrl+U");
        QTest::newRow("print") << "mnuFilePrint"
                               << "&Print" << QKeySequence("Ctrl+P");
        // Exit has no shortcut, so the tests that need it trigger the action itself through
        // menuItem().
        QTest::newRow("exit") << "mnuFileExit"
                              << "E&xit" << QKeySequence();
        QTest::newRow("cut") << "mnuEditCut"
                             << "Cu&t" << QKeySequence("Ctrl+X");
        QTest::newRow("copy") << "mnuEditCopy"
                              << "&Copy" << QKeySequence("Ctrl+C");
        QTest::newRow("paste") << "mnuEditPaste"
                               << "&Paste" << QKeySequence("Ctrl+V");
        QTest::newRow("find") << "mnuSearchFind"
                              << "&Find" << QKeySequence("Ctrl+F");
        QTest::newRow("find next") << "mnuSearchFindNext"
                                   << "Find &Next" << QKeySequence("F3");
        QTest::newRow("back color") << "mnuFormatColor"
                                    << "&Back Color..." << QKeySequence("Ctrl+B");
        QTest::newRow("font") << "mnuFormatFont"
                              << "Fon&t..." << QKeySequence("Ctrl+T");
    }
    // The editor has just been opened and is empty, so the last check also says that the items are
    // enabled from the start: Cut and Copy with nothing selected, Find Next with nothing searched
    // for.
    void menuItemsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QAction *item = editor->findChild<QAction *>(name);
        QVERIFY(item);
        QCOMPARE(item->text(), text);
        QCOMPARE(item->shortcut(), shortcut);
        QVERIFY(item->isEnabled());
    }

    // Checks the order in two steps: first the menu bar by title and object name, then the entries
    // of each menu by object name.
    void menusAndSeparatorsInOrder()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QStringList titles, menus;
        for (QAction *action : editor->menuBar()->actions()) {
            titles << action->text();
            // An action on the bar without a menu adds an empty name, so the comparison below
            // fails with a readable list instead of following a null pointer.
            menus << (action->menu() ? action->menu()->objectName() : QString());
        }
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "S&earch", "Fo&rmat"}));
        QCOMPARE(menus, (QStringList{"mnuFile", "mnuEdit", "mnuSearch", "mnuFormat"}));

        const QList<QPair<QString, QStringList>> items = {
            {"mnuFile",
             {"mnuFileNew", "mnuFileOpen", "Hyphen1", "mnuFileSave", "mnuFileSaveAs", "Hyphen2", "mnuFilePrintSetUp",
              "mnuFilePrint", "Hyphen3", "mnuFileExit"}},
            {"mnuEdit", {"mnuEditCut", "mnuEditCopy", "mnuEditPaste"}},
            {"mnuSearch", {"mnuSearchFind", "mnuSearchFindNext"}},
            {"mnuFormat", {"mnuFormatColor", "mnuFormatFont"}},
        };
        for (const auto &[menu, expected] : items) {
            QStringList names;
            for (QAction *action : editor->findChild<QMenu *>(menu)->actions()) {
                names << action->objectName();
                // Works in both directions: an entry called "Hyphen…" must be a separator, and an
                // entry with another name must not be one.
                QCOMPARE(action->isSeparator(), action->objectName().startsWith("Hyphen"));
            }
            QCOMPARE(names, expected);
        }
    }

    void windowAsDesigned()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QString("frmEdit"));
        QCOMPARE(caption(editor), kTitle);
        QVERIFY(editor->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(editor->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The icons are compared as 32-pixel images, since two QIcon objects can't be compared
        // directly. The null check comes first because two missing icons would give two null
        // images, which are equal.
        const QImage icon = editor->windowIcon().pixmap(32).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon, QIcon(":/icons/editor.svg").pixmap(32).toImage());
        // Equal minimum and maximum sizes would fix the window's size; a difference means that it
        // can be resized.
        QVERIFY(editor->minimumSize() != editor->maximumSize());
        EditorTextBox *box = textBox(editor);
        QVERIFY(box);
        QVERIFY(box->toPlainText().isEmpty());
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!editor->isDocumentModified());
        QVERIFY(editor->currentFileName().isEmpty());
        // The selection colour has to be the same with and without focus, so that selected text
        // looks no different while another window is active.
        const QPalette palette = box->palette();
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight),
                 palette.color(QPalette::Active, QPalette::Highlight));
    }

    void boxFillsClientArea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(900, 500);
        QTest::newRow("small") << QSize(220, 140);
        QTest::newRow("tall") << QSize(300, 800);
    }
    // Resizes the window and expects the text box to take all the space below the menu bar,
    // without margins. The comparisons are retried because a window's new size and its layout may
    // arrive only after some events have been handled.
    void boxFillsClientArea()
    {
        QFETCH(QSize, size);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        editor->resize(size);
        QTRY_COMPARE(editor->size(), size);
        // QRect::bottom() is the last row inside the rectangle, hence the 1. A menu bar 22 pixels
        // high at the top has its bottom at 21, so the box starts at 22; in a 900 by 500 window it
        // must then be 900 by 478.
        const int top = editor->menuBar()->geometry().bottom() + 1;
        QTRY_COMPARE(textBox(editor)->geometry(), QRect(0, top, size.width(), size.height() - top));
    }

    // Opens a file with two kinds of line end and checks what the dialog was given, what the box
    // shows and what state the window is in afterwards.
    void openShowsFileUntranslated()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "notes.txt", "one\r\ntwo\nthree"));

        const QList<PlatformCall> opens = m_fake->callsOf("open");
        QCOMPARE(opens.size(), 1);
        QCOMPARE(opens[0].title, kTitle);
        QCOMPARE(opens[0].initDir, QString("C:\\My Documents"));
        QCOMPARE(opens[0].flags, 8192u);
        QCOMPARE(opens[0].filter, kOpenFilter);
        // Open offers no file name, unlike Save As, which offers the current one.
        QCOMPARE(opens[0].fileName, QString());
        QVERIFY(opens[0].cancelError);

        // CR LF counts as one line end and so does the lone LF, which makes three blocks.
        // toPlainText() gives "\n" for either kind, so this test sees only the lines; the kinds of
        // line end are checked through documentText() and the saved bytes in other tests.
        QCOMPARE(textBox(editor)->blockCount(), 3);
        QCOMPARE(textBox(editor)->toPlainText(), QString("one\ntwo\nthree"));
        QCOMPARE(textBox(editor)->font().pointSizeF(), 10.0);
        QCOMPARE(m_fake->cues(), QStringList{"\\cfiles"});
        QVERIFY(!editor->isDocumentModified());
        QCOMPARE(caption(editor), path("notes.txt") + " - Text Editor");
        QVERIFY(m_fake->callsOf("message").isEmpty());
    }

    // The rows hold only the bytes of the file. What Save must write follows from them: the same
    // bytes and one more CR LF, even when the file ends with one already.
    void openThenSaveKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a file the editor wrote grows by crlf") << QByteArray("abc\r\n");
        QTest::newRow("lone lf") << QByteArray("a\nb\n");
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\n\r");
        // 0xE9 followed by a space is not valid UTF-8, so the file is taken as Windows-1252, where
        // 0xE9 is "é" and 0x80 is the euro sign. Both must be saved as single bytes again.
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80\r\n");
        QTest::newRow("utf8") << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5\r\n");
        // The three bytes of the byte order mark must be written back too, although they are no
        // part of the visible text.
        QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
        QByteArray every;
        // Holds the NUL byte, a lone LF (10), a lone CR (13) and the bytes to which Windows-1252
        // gives no character, such as 0x81. None of them may be lost or replaced on the way
        // through the document.
        for (int b = 0; b < 256; ++b)
            every.append(char(b));
        QTest::newRow("every byte") << every;
    }
    void openThenSaveKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "data.dat", bytes));
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(m_fake->callsOf("save").isEmpty()); // titled: no dialog
        QCOMPARE(readBytes(path("data.dat")), bytes + "\r\n");
    }

    // A file is read a megabyte at a time; nothing changes where a piece
    // ends, not even a CR LF or a letter split between two pieces, or a
    // first byte that is no UTF-8 only after the first piece.
    void largeFileReadsAsOneText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        // One byte short of a piece, so that the first byte appended in a row is the last of piece
        // one and the second byte opens piece two. In the first row the CR is at offset 1,048,575
        // and the LF at 1,048,576; taken as two line ends, they would give 3 lines instead of 2.
        const QByteArray piece(1024 * 1024 - 1, 'x');
        QTest::newRow("crlf across pieces") << piece + "\r\ny" << 2;
        // The first CR ends piece one and stands alone; the CR LF in piece two is the second line
        // end. That leaves the long line, an empty line and "y".
        QTest::newRow("cr then lf across pieces") << piece + "\r\r\ny" << 3;
        QTest::newRow("utf8 letter across pieces") << piece + "\xC3\xA9" << 1;
        // Here the first piece is plain ASCII and thus valid UTF-8. The 0xE9 is the second byte of
        // the next piece, and it must make the whole file Windows-1252, not only the part from
        // there on.
        QTest::newRow("not utf8 after the first piece") << piece + "xx\xE9\ny" << 2;
    }
    void largeFileReadsAsOneText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "large.txt", bytes));
        QCOMPARE(textBox(editor)->blockCount(), lines);
        // The same bytes decoded in one go are the measure for the text that was put together from
        // pieces.
        QVERIFY(textBox(editor)->documentText() == TextFileCodec::decode(bytes).text);
        QVERIFY(!editor->isDocumentModified());
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(readBytes(path("large.txt")) == bytes + "\r\n");
    }

    // The CR LF that ends a saved file is read back as text, and every save
    // appends one more: the file grows by two bytes with each unchanged
    // open and save.
    void everyOpenAndSaveAppendsOneCrLf()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QByteArray bytes = "abc";
        QVERIFY(writeBytes(path("grow.txt"), bytes));
        // The file is not rewritten between the rounds, so each Open reads what the last Save
        // left: 3 bytes become 5, then 7, then 9.
        for (int cycle = 1; cycle <= 3; ++cycle) {
            m_fake->dialogAnswers << DialogAnswer::file(path("grow.txt"));
            keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
            // The document must be clean after each Open. If it counted as modified, the next Open
            // would ask the save question, which the check for messages at the end rules out.
            QVERIFY(!editor->isDocumentModified());
            keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
            bytes += "\r\n";
            QCOMPARE(readBytes(path("grow.txt")), bytes);
        }
        QCOMPARE(bytes.size(), 3 + 3 * 2);
        QVERIFY(m_fake->callsOf("message").isEmpty());
    }

    // An edit in the middle of a file with LF line ends adds a CR LF for the Enter typed and
    // leaves the others as they were.
    void editsKeepUntouchedLineEnds()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "lf.txt", "one\ntwo\nthree"));
        QTextCursor cursor = textBox(editor)->textCursor();
        cursor.setPosition(7); // after "two"
        textBox(editor)->setTextCursor(cursor);
        typeText(editor, "!\nnew");
        QVERIFY(editor->isDocumentModified());
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        // Enter splits the line after "two!". The new CR LF ends the first half, and the old LF
        // stays behind the second half, now "new". The last CR LF is the one that Save appends.
        QCOMPARE(readBytes(path("lf.txt")), QByteArray("one\ntwo!\r\nnew\nthree\r\n"));
        QVERIFY(!editor->isDocumentModified());
    }

    // Opening a file sets the size back to 10 points but keeps the family, bold, italic and the
    // text colour chosen before. The size is first checked to be 16, so the 10 afterwards is known
    // to come from Open.
    void openKeepsFontExceptSize()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        DialogAnswer font;
        font.fontName = "Liberation Serif";
        font.fontSize = 16;
        font.bold = true;
        font.italic = true;
        font.color = oleRgb(200, 0, 0);
        m_fake->dialogAnswers << font;
        keyIntoBox(editor, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(textBox(editor)->font().pointSizeF(), 16.0);

        QVERIFY(openFile(editor, "a.txt", "x"));
        const QFont after = textBox(editor)->font();
        QCOMPARE(after.pointSizeF(), 10.0);
        QCOMPARE(after.family(), QString("Liberation Serif"));
        QVERIFY(after.bold());
        QVERIFY(after.italic());
        QCOMPARE(textBox(editor)->palette().color(QPalette::Text), QColor(200, 0, 0));
    }

    void openFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("chosen"); // "" cancels the dialog
        QTest::newRow("cancel") << QString();
        QTest::newRow("missing file") << "missing.txt";
        QTest::newRow("a folder") << ".";
    }
    // Changes an open document, answers No to the save question and then lets Open fail. The No
    // must not be taken as leave to drop the text: it may go only once another file has been read.
    void openFailureChangesNothing()
    {
        QFETCH(QString, chosen);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "first.txt", "first"));
        typeText(editor, " changed");
        // Drops the calls recorded while the first file was opened, so that kinds() below lists
        // only those of the failing Open.
        m_fake->clear();
        m_fake->messageAnswers << MsgAnswer::No;
        m_fake->dialogAnswers << (chosen.isEmpty() ? DialogAnswer::cancel()
                                                   : DialogAnswer::file(QDir(m_dir->path()).filePath(chosen)));
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);

        // The question and the dialog are the only calls: the editor shows no message about a file
        // that it can't read.
        QCOMPARE(m_fake->kinds(), (QStringList{"message", "open"}));
        // The caret is at the start after Open, so the typed text stands before "first".
        QCOMPARE(textBox(editor)->documentText(), QString(" changedfirst"));
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(editor->currentFileName(), path("first.txt"));
        QCOMPARE(caption(editor), path("first.txt") + " - Text Editor");

        // The title is still the first file's: Save writes there.
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(m_fake->callsOf("save").isEmpty());
        QCOMPARE(readBytes(path("first.txt")), QByteArray(" changedfirst\r\n"));
    }

    // Follows one document through its first Save, a second Save under the same name and a Save
    // As. The calls recorded add up over the whole test, so the number of "save" calls shows which
    // commands asked for a name.
    void saveOnUntitledAsksForName()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "abc");
        m_fake->dialogAnswers << DialogAnswer::file(path("abc.txt"));
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);

        const QList<PlatformCall> saves = m_fake->callsOf("save");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0].title, kTitle);
        QCOMPARE(saves[0].flags, 2050u);
        QCOMPARE(saves[0].filter, kSaveFilter);
        QCOMPARE(saves[0].fileName, QString());
        QCOMPARE(saves[0].defaultExt, QString());
        QVERIFY(saves[0].cancelError);
        QCOMPARE(readBytes(path("abc.txt")), QByteArray("\x61\x62\x63\x0D\x0A"));
        QCOMPARE(caption(editor), path("abc.txt") + " - Text Editor");
        QCOMPARE(editor->currentFileName(), path("abc.txt"));
        QVERIFY(!editor->isDocumentModified());

        // Titled now: Save writes without a dialog, even when nothing changed.
        QVERIFY(QFile::remove(path("abc.txt")));
        // The file has just been removed, so finding it again proves that Save wrote it, although
        // the document was not modified.
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fake->callsOf("save").size(), 1);
        QCOMPARE(readBytes(path("abc.txt")), QByteArray("abc\r\n"));

        // Save As offers the current name and moves the title.
        m_fake->dialogAnswers << DialogAnswer::file(path("copy"));
        keyIntoBox(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_fake->callsOf("save").size(), 2);
        QCOMPARE(m_fake->callsOf("save")[1].fileName, path("abc.txt"));
        QCOMPARE(readBytes(path("copy")), QByteArray("abc\r\n"));
        // A name without an extension is used as it stands; no ".txt" is added, even though the
        // filter lists it first.
        QVERIFY(!QFile::exists(path("copy.txt")));
        QCOMPARE(caption(editor), path("copy") + " - Text Editor");
    }

    void savedBytes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty document") << "" << QByteArray("\x0D\x0A");
        QTest::newRow("abc") << "abc" << QByteArray("\x61\x62\x63\x0D\x0A");
        QTest::newRow("typed lines are crlf") << "a\nb" << QByteArray("a\r\nb\r\n");
        // Two line ends: the one typed after "a" and the one that Save appends after the empty
        // last line.
        QTest::newRow("typed empty last line") << "a\n" << QByteArray("a\r\n\r\n");
        QTest::newRow("new text is utf8") << QString::fromUtf8("é") << QByteArray("\xC3\xA9\r\n");
    }
    // Uses Save As, which asks for a name even in the row where nothing was typed and the document
    // is unmodified.
    void savedBytes()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, typed);
        m_fake->dialogAnswers << DialogAnswer::file(path("out.txt"));
        keyIntoBox(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(readBytes(path("out.txt")), bytes);
    }

    // An undo or redo brings back the line ends it brings back, whatever
    // they were; only a line end typed with Enter is CR LF. Steps: "<" is
    // Backspace, ">" Delete, "^" Enter, "z" Ctrl+Z, "y" Ctrl+Y, "x" Ctrl+X,
    // "v" Ctrl+V, any other character is typed.
    void undoAndRedoBringBackLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // of the selection from `start`
        // Besides the keys listed above, "0" is Ctrl+Home. These characters can't be typed as text
        // in a row, which is why the rows that replace text type "Q".
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("saved");

        // Positions count a line end as one character. Caret 2 in "a\nb" is before "b", so
        // Backspace removes the LF; the undo must bring back that LF and not the CR LF that Enter
        // would give.
        QTest::newRow("backspace over a lone lf, undo")
            << QByteArray("a\nb") << 2 << 0 << "<z" << QByteArray("a\nb\r\n");
        QTest::newRow("delete of a lone cr, undo") << QByteArray("a\rb") << 1 << 0 << ">z" << QByteArray("a\rb\r\n");
        QTest::newRow("delete of a crlf, undo") << QByteArray("a\r\nb") << 1 << 0 << ">z" << QByteArray("a\r\nb\r\n");
        QTest::newRow("undo, redo, undo") << QByteArray("a\nb\rc") << 4 << 0 << "<zyz" << QByteArray("a\nb\rc\r\n");
        // Caret 4 is before "c". Backspace removes the CR, undo restores it and redo removes it
        // again, which leaves "a\nbc"; the LF further up is not touched.
        QTest::newRow("redo deletes again") << QByteArray("a\nb\rc") << 4 << 0 << "<zy" << QByteArray("a\nbc\r\n");
        QTest::newRow("typing over lines, undo") << QByteArray("x\ny\rz") << 0 << 5
                                                 << "Q"
                                                    "z"
                                                 << QByteArray("x\ny\rz\r\n");
        // The selection from 1 to 5 is "\n2\r3", so the cut leaves "1\n4" and holds an LF and a
        // CR. The two rows after this one paste that same piece.
        QTest::newRow("cut of lines, undo")
            << QByteArray("1\n2\r3\n4") << 1 << 4 << "xz" << QByteArray("1\n2\r3\n4\r\n");
        QTest::newRow("cut, paste elsewhere, undo both")
            << QByteArray("1\n2\r3\n4") << 1 << 4 << "x0vzz" << QByteArray("1\n2\r3\n4\r\n");
        QTest::newRow("cut and paste keep the cut line ends")
            << QByteArray("1\n2\r3\n4") << 1 << 4 << "xv" << QByteArray("1\n2\r3\n4\r\n");
        // Caret 3 is after "b". The new CR LF ends the line "b", and the old LF now ends the empty
        // line that Enter made before "c".
        QTest::newRow("enter in a lf line is crlf")
            << QByteArray("a\nb\nc") << 3 << 0 << "^" << QByteArray("a\nb\r\n\nc\r\n");
        QTest::newRow("enter, undo") << QByteArray("a\nb\nc") << 3 << 0 << "^z" << QByteArray("a\nb\nc\r\n");
        QTest::newRow("enter, undo, redo") << QByteArray("a\nb\nc") << 2 << 0 << "^zy" << QByteArray("a\n\r\nb\nc\r\n");
        // Enter before "b" makes an empty line that ends with CR LF. Backspace merges it with "b",
        // and the CR LF goes with it, so the CR after "a" is kept.
        QTest::newRow("enter at a line start, then backspace")
            << QByteArray("a\rb") << 2 << 0 << "^<" << QByteArray("a\rb\r\n");
        QTest::newRow("enter over a selected lf") << QByteArray("a\nb") << 1 << 1 << "^" << QByteArray("a\r\nb\r\n");
        // An empty line merged with the next one is the one that goes.
        QTest::newRow("backspace after an empty line")
            << QByteArray("a\n\rb") << 3 << 0 << "<" << QByteArray("a\nb\r\n");
        // Caret 2 is on the empty line between the LF and the CR. Delete removes the CR, the same
        // line end that Backspace removes from the start of the next line, so both ways give the
        // same file.
        QTest::newRow("delete on an empty line") << QByteArray("a\n\rb") << 2 << 0 << ">" << QByteArray("a\nb\r\n");
        QTest::newRow("backspace after an empty line, undo")
            << QByteArray("a\n\rb") << 3 << 0 << "<z" << QByteArray("a\n\rb\r\n");
        // The selection from 2 to 5 is "bc\r". Its CR goes with the line, so "Q" ends up directly
        // before "d", and the LF after "a" remains.
        QTest::newRow("typing over a whole line and its end")
            << QByteArray("a\nbc\rd") << 2 << 3 << "Q" << QByteArray("a\nQd\r\n");
        QTest::newRow("cut of a whole line and its end")
            << QByteArray("a\nbc\rd") << 2 << 3 << "x" << QByteArray("a\nd\r\n");
        QTest::newRow("cut of a whole line, undo, redo")
            << QByteArray("a\nbc\rd") << 2 << 3 << "xzy" << QByteArray("a\nd\r\n");
    }
    void undoAndRedoBringBackLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, steps);
        QFETCH(QByteArray, saved);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "ends.txt", bytes));
        // A length of 0 selects nothing and just places the caret at `start`.
        selectInBox(editor, start, length);
        // Each character is one key press, made in order through the same keys and shortcuts that
        // a user has. The file is saved once at the end, so a row checks the line ends through the
        // bytes written.
        for (const QChar step : steps) {
            switch (step.unicode()) {
            case '<': keyIntoBox(editor, Qt::Key_Backspace); break;
            case '>': keyIntoBox(editor, Qt::Key_Delete); break;
            case '^': keyIntoBox(editor, Qt::Key_Return); break;
            case 'z': keyIntoBox(editor, Qt::Key_Z, Qt::ControlModifier); break;
            case 'y': keyIntoBox(editor, Qt::Key_Y, Qt::ControlModifier); break;
            case 'x': keyIntoBox(editor, Qt::Key_X, Qt::ControlModifier); break;
            case 'v': keyIntoBox(editor, Qt::Key_V, Qt::ControlModifier); break;
            case '0': keyIntoBox(editor, Qt::Key_Home, Qt::ControlModifier); break;
            default: typeKeys(textBox(editor), QString(step));
            }
        }
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readBytes(path("ends.txt")), saved);
    }

    void typingIntoWindows1252FileKeepsEveryLetter()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "old.txt", "caf\xE9"));
        // Windows-1252 has no "Ω". The next Save must therefore write the file as UTF-8, and the
        // "é" read as the single byte 0xE9 becomes 0xC3 0xA9.
        typeKeys(textBox(editor), QString::fromUtf8("Ω "));
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readBytes(path("old.txt")), QByteArray("\xCE\xA9 caf\xC3\xA9\r\n"));
        QVERIFY(openFile(editor, "old.txt", readBytes(path("old.txt"))));
        // Reading the file back shows that it is now recognised as UTF-8. The text ends with the
        // CR LF that Save appended, since Open takes that as part of the text.
        QCOMPARE(textBox(editor)->documentText(), QString::fromUtf8("Ω café\r\n"));
    }

    // Every line break typed is the line end Enter types: Shift+Enter, a
    // key or an input method giving a line or paragraph separator. None of
    // those characters gets into the text from the keyboard, so a
    // Windows-1252 file stays Windows-1252; one the file holds stays.
    void typedLineBreaksAreLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("typed"); // "enter", "shift+return", "shift+enter", "key:…", "input:…"
        QTest::addColumn<QByteArray>("saved");
        const QByteArray cafe("caf\xE9\nx"); // the caret goes after "caf\xE9"
        // The break goes in after "caf\xE9" and "y" after the break; the file's own LF then ends
        // the line "y". A saved 0xE9 shows that the code page was kept: Windows-1252 has no line
        // separator, so one in the text would have forced UTF-8.
        QTest::newRow("enter") << cafe << "enter" << QByteArray("caf\xE9\r\ny\nx\r\n");
        QTest::newRow("shift+return") << cafe << "shift+return" << QByteArray("caf\xE9\r\ny\nx\r\n");
        QTest::newRow("shift+enter on the keypad") << cafe << "shift+enter" << QByteArray("caf\xE9\r\ny\nx\r\n");
        QTest::newRow("key giving a line separator")
            << cafe << QString::fromUtf16(u"key:\u2028") << QByteArray("caf\xE9\r\ny\nx\r\n");
        QTest::newRow("key giving a paragraph separator")
            << cafe << QString::fromUtf16(u"key:\u2029") << QByteArray("caf\xE9\r\ny\nx\r\n");
        QTest::newRow("input method giving a line separator")
            << cafe << QString::fromUtf16(u"input:\u2028") << QByteArray("caf\xE9\r\ny\nx\r\n");
        // "a<U+2028>b" in UTF-8, the caret after the "a"
        const QByteArray separator("a\xE2\x80\xA8"
                                   "b");
        QTest::newRow("a line separator in the file stays") << separator << "shift+return"
                                                            << QByteArray("a\r\ny\xE2\x80\xA8"
                                                                          "b\r\n");
    }
    void typedLineBreaksAreLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "typed.txt", bytes));
        EditorTextBox *box = textBox(editor);
        QTextCursor caret = box->textCursor();
        // Four characters are "café", one is the "a" before the separator.
        caret.setPosition(bytes.startsWith("caf") ? 4 : 1);
        box->setTextCursor(caret);
        if (typed == "enter") {
            keyIntoBox(editor, Qt::Key_Return);
        } else if (typed == "shift+return") {
            keyIntoBox(editor, Qt::Key_Return, Qt::ShiftModifier);
        } else if (typed == "shift+enter") {
            keyIntoBox(editor, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        } else if (typed.startsWith("key:")) {
            // An unknown key with a text of its own: the box can recognise the break only by the
            // character, not by the key code. mid(4) drops "key:".
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, typed.mid(4), Qt::NoModifier);
        } else {
            // An input method delivers its text in an event of its own, without a key press, so
            // this break takes another way into the box than the keys above. mid(6) drops
            // "input:".
            QInputMethodEvent commit;
            commit.setCommitString(typed.mid(6));
            QCoreApplication::sendEvent(box, &commit);
        }
        // Typed after the break, so that the saved bytes also show where the caret ended up.
        typeKeys(box, "y");
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readBytes(path("typed.txt")), saved);
    }

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("target"); // relative to the temporary folder; "" cancels
        QTest::newRow("cancel") << QString();
        QTest::newRow("missing folder") << "nowhere/out.txt";
        QTest::newRow("a folder as name") << "sub";
    }
    // A first Save that is cancelled or can't be written must leave the document untitled and
    // modified, and must leave nothing on disk.
    void failedSaveChangesNothing()
    {
        QFETCH(QString, target);
        // Made for all the rows, not just the one that uses it as a name, so that the listing at
        // the end has the same expected content each time.
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "abc");
        m_fake->dialogAnswers << (target.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::file(path(target)));
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fake->callsOf("save").size(), 1);
        QVERIFY(m_fake->callsOf("message").isEmpty());
        QCOMPARE(caption(editor), kTitle);
        QVERIFY(editor->currentFileName().isEmpty());
        QVERIFY(editor->isDocumentModified());
        // The listing covers files and folders, so a half-written file or a newly made "nowhere"
        // folder would show up here.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sub"});
        QVERIFY(QDir(path("sub")).isEmpty());
    }

    void failedSaveToTitledFileKeepsState()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("gone"));
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "gone/a.txt", "a"));
        // The folder is removed after the file was opened, so the document has a name that can no
        // longer be written to. Unlike a missing write permission, this stops root as well.
        QVERIFY(QDir(path("gone")).removeRecursively());
        typeText(editor, "b");
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(editor->currentFileName(), path("gone/a.txt"));
        QVERIFY(m_fake->callsOf("message").isEmpty());
    }

    void failedSaveKeepsTheOldFileWhole_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("read-only target") << "read-only";
        QTest::newRow("write cut short") << "size limit";
    }
    void failedSaveKeepsTheOldFileWhole()
    {
        QFETCH(QString, failure);
        // 4002 bytes, well over the limit of 1024 set below. An editor that wrote straight into
        // the old file would leave it cut short, and the comparison at the end would show it.
        const QByteArray old = QByteArray(4000, 'o') + "\r\n";
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "old.txt", old));
        typeText(editor, "new ");

        if (failure == "read-only") {
            // The permission bits don't stop root from writing, so the Save would succeed and the
            // row would prove nothing.
            if (::geteuid() == 0)
                QSKIP("root may write to a read-only file");
            // Only the file is read-only; its folder can still be written to. Putting a new file
            // in its place would therefore work, and the test demands that the editor doesn't do
            // that either.
            QVERIFY(QFile::setPermissions(path("old.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        } else {
            // Like a full disk: no file of this process may grow beyond 1 KB.
            struct rlimit before;
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            struct rlimit small = before;
            // Only the soft limit is lowered. The hard limit stays as it was, because a process
            // without privileges could not raise it again afterwards.
            small.rlim_cur = 1024;
            // By default this signal ends the process when a file reaches the limit. With it
            // ignored, the write fails with an error instead, and the editor can deal with that.
            const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            // Save needs 4008 bytes: "new ", the 4002 old ones and the CR LF it appends. The write
            // can't get past 1024.
            keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
            ::setrlimit(RLIMIT_FSIZE, &before);
            // The signal is put back after the limit, so no write can meet the low limit with the
            // default action in force. Both are restored before the checks, because a failed check
            // leaves the function at once.
            std::signal(SIGXFSZ, previousSignal);
        }

        QCOMPARE(readBytes(path("old.txt")), old);
        // Hidden files are listed too, so a temporary file left behind by the failed Save would be
        // found, even with a name that starts with a dot.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(editor->currentFileName(), path("old.txt"));
        QVERIFY(m_fake->callsOf("message").isEmpty());
        QVERIFY(m_fake->callsOf("save").isEmpty());
    }

    // Four commands with five courses each give 20 rows. A command is carried out after No, or
    // after Yes when the document was really saved; a cancelled or failed save after Yes stops it
    // just as Cancel does.
    void savePrompt_data()
    {
        QTest::addColumn<QString>("command"); // new, open, exit, close (the title-bar button)
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo"); // the Save dialog's answer after Yes; "" cancels
        QTest::addColumn<bool>("carriedOut");

        // New and Open each have a wording of their own; Exit and the title-bar button share one.
        const struct {
            const char *name;
            const char *question;
        } commands[] = {
            {"new", "Save current document?"},
            {"open", "Do you want to save the current document?"},
            {"exit", "Save changes to document?"},
            {"close", "Save changes to document?"},
        };
        for (const auto &c : commands) {
            const QString q = c.question;
            QTest::addRow("%s yes", c.name) << c.name << q << int(MsgAnswer::Yes) << "draft.txt" << true;
            QTest::addRow("%s yes then save cancelled", c.name) << c.name << q << int(MsgAnswer::Yes) << "" << false;
            QTest::addRow("%s yes then write fails", c.name)
                << c.name << q << int(MsgAnswer::Yes) << "nowhere/draft.txt" << false;
            QTest::addRow("%s no", c.name) << c.name << q << int(MsgAnswer::No) << "" << true;
            QTest::addRow("%s cancel", c.name) << c.name << q << int(MsgAnswer::Cancel) << "" << false;
        }
    }
    void savePrompt()
    {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, carriedOut);
        QVERIFY(writeBytes(path("other.txt"), "other"));
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "draft");

        m_fake->messageAnswers << answer;
        // Dialog answers are used in the order in which they were queued, so the one for Save must
        // come before the one for Open. With "open" and Yes, Save takes draft.txt and Open then
        // takes other.txt.
        if (answer == MsgAnswer::Yes)
            m_fake->dialogAnswers << (saveTo.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::file(path(saveTo)));
        // Queued for all the commands, though only an Open that is carried out uses it. In the
        // other rows it is left over and goes away with the fake platform in cleanup().
        m_fake->dialogAnswers << DialogAnswer::file(path("other.txt"));
        if (command == "new")
            keyIntoBox(editor, Qt::Key_N, Qt::ControlModifier);
        else if (command == "open")
            keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        else if (command == "exit")
            menuItem(editor, "mnuFileExit")->trigger();
        else
            editor->close();
        // A closed editor is deleted later, from the event loop, because of WA_DeleteOnClose. From
        // here on `editor` may point to a deleted window, so it is used again only after
        // editorWindow() was asked or for a command that doesn't close.
        settle();

        const QList<PlatformCall> messages = m_fake->callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, question);
        QCOMPARE(messages[0].title, kTitle);
        QCOMPARE(messages[0].style, 563);
        // The draft may exist only when the answer was Yes and the Save dialog gave that name.
        // After No or Cancel nothing may have been written.
        QCOMPARE(QFile::exists(path("draft.txt")), answer == MsgAnswer::Yes && saveTo == "draft.txt");
        if (QFile::exists(path("draft.txt")))
            QCOMPARE(readBytes(path("draft.txt")), QByteArray("draft\r\n"));

        if (!carriedOut) {
            editor = editorWindow();
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(textBox(editor)->documentText(), QString("draft"));
            QVERIFY(editor->isDocumentModified());
            QCOMPARE(caption(editor), kTitle);
            // When the command is stopped, the Open dialog must not even appear.
            QVERIFY(m_fake->callsOf("open").isEmpty());
            return;
        }
        // Returns before the checks below, which use `editor`: after these two commands the window
        // is gone.
        if (command == "exit" || command == "close") {
            QVERIFY(!editorWindow());
            return;
        }
        QVERIFY(editorWindow());
        QVERIFY(!editor->isDocumentModified());
        if (command == "new") {
            QCOMPARE(textBox(editor)->documentText(), QString());
            QCOMPARE(caption(editor), kTitle);
        } else {
            QCOMPARE(textBox(editor)->documentText(), QString("other"));
            QCOMPARE(caption(editor), path("other.txt") + " - Text Editor");
        }
    }

    void cleanDocumentAsksNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("titled");
        // Exit is left out here; "close" stands for the commands that end the window.
        for (const char *command : {"new", "open", "close"}) {
            QTest::addRow("%s untitled", command) << command << false;
            QTest::addRow("%s titled", command) << command << true;
        }
    }
    // An unmodified document is never asked about, whether it has a file or not. Only the "new"
    // branch at the end uses `editor`, since "close" has deleted it by then.
    void cleanDocumentAsksNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, titled);
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        if (titled)
            QVERIFY(openFile(editor, "clean.txt", "clean"));
        // Removes the calls recorded by openFile() in the titled rows.
        m_fake->clear();
        if (command == "new")
            keyIntoBox(editor, Qt::Key_N, Qt::ControlModifier);
        else if (command == "open")
            keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier); // dialog cancelled
        else
            editor->close();
        settle();
        QVERIFY(m_fake->callsOf("message").isEmpty());
        if (command == "close")
            QVERIFY(!editorWindow());
        if (command == "new") {
            QCOMPARE(caption(editor), kTitle);
            QVERIFY(editor->currentFileName().isEmpty());
        }
    }

    void showingAgainKeepsDocument()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "kept");
        // Opening the editor while it is already there must bring back the same window with its
        // text, not make a new one or empty it.
        Shell::instance().open(WindowId::Edit);
        QCOMPARE(editorWindow(), editor);
        QCOMPARE(textBox(editor)->documentText(), QString("kept"));
        QVERIFY(editor->isDocumentModified());
    }

    void closedEditorStartsAfresh()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        // A copy taken before openFile() sets the size to 10 points. It outlives the first window
        // and is the measure for the second one.
        const QFont designed = textBox(editor)->font();
        QVERIFY(openFile(editor, "a.txt", "text"));
        // Changes the background of the box to blue, which a newly opened editor must not take
        // over.
        m_fake->dialogAnswers << DialogAnswer::withColor(oleRgb(0, 0, 255));
        keyIntoBox(editor, Qt::Key_B, Qt::ControlModifier);
        menuItem(editor, "mnuFileExit")->trigger();
        settle();
        QVERIFY(!editorWindow());

        editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(textBox(editor)->documentText(), QString());
        QCOMPARE(caption(editor), kTitle);
        QVERIFY(!editor->isDocumentModified());
        QCOMPARE(textBox(editor)->font(), designed);
        QVERIFY(textBox(editor)->palette().color(QPalette::Base) != QColor(0, 0, 255));
    }

    // In a Qt window title "[*]" is the place for the mark of a modified document, and Qt takes it
    // out while there is none. A file name that holds it must still be shown in full.
    void fileNameWithPlaceholderShowsLiterally()
    {
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        QVERIFY(openFile(editor, "draft[*].txt", "x"));
        QCOMPARE(caption(editor), path("draft[*].txt") + " - Text Editor");
    }

    void shutdownSavesOnYesAndEnds()
    {
        bool ended = false;
        // The flag is set where the program would otherwise end, so the test can see that the
        // shutdown got that far and still go on.
        Shell::instance().setProgramEnd([&] { ended = true; });
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "late");
        m_fake->messageAnswers << int(MsgAnswer::Yes);
        m_fake->dialogAnswers << DialogAnswer::file(path("late.txt"));
        // The shutdown starts at another window, Form2, yet the editor must ask the same question
        // as on Exit and save before the program ends.
        Shell::instance().runClosingCascade(WindowId::Form2);
        QVERIFY(ended);
        QCOMPARE(m_fake->callsOf("message").size(), 1);
        QCOMPARE(m_fake->callsOf("message")[0].text, QString("Save changes to document?"));
        QVERIFY(QFile::exists(path("late.txt")));
    }

    // Cancel at shutdown keeps the typing: the shutdown is abandoned.
    void shutdownCancelKeepsTheDocumentAndAbandonsTheShutdown()
    {
        bool ended = false;
        Shell::instance().setProgramEnd([&] { ended = true; });
        // A QPointer turns null when its window is deleted. If the shutdown closed the editor in
        // spite of Cancel, the check below would fail cleanly instead of using a deleted window.
        QPointer<frmEdit> editor = openEditor();
        QVERIFY(editor);
        typeText(editor, "late");
        m_fake->messageAnswers << int(MsgAnswer::Cancel);
        // False tells the caller that a window refused to close; the function that ends the
        // program must then not have been called.
        QVERIFY(!Shell::instance().runClosingCascade(WindowId::Form2));
        QVERIFY(!ended);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(textBox(editor)->documentText(), QString("late"));
        QVERIFY(editor->isDocumentModified());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code that moc makes for it is included below,
// after the class is complete.
SQ_TEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
