// SPDX-License-Identifier: MIT
#include "EditorFixture.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace sq;
using namespace sq::test;

namespace {
QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}
const QString kTitle = QStringLiteral("Starquill - Text Editor");

// Where box position `at` shows, in the viewport.
QPoint pointAt(EditorTextBox *box, int at)
{
    // textCursor() returns a copy, so moving it to measure a position leaves the box's own caret
    // and selection alone.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(at);
    return box->cursorRect(cursor).center();
}

// Picks `name` ("edit-cut", "edit-delete", "edit-paste") from the box's own
// context menu, opened with a right click at the caret, as the user does.
bool pickFromContextMenu(EditorTextBox *box, const QString &name)
{
    // With text selected the caret sits at one end of the selection. The event is sent straight to
    // the viewport, with no mouse press before it that could move the caret and drop the
    // selection.
    const QPoint at = box->cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(box->viewport(), &event);
    QMenu *menu = nullptr;
    // The assignment inside the condition is meant: each poll stores the popup found, so the menu
    // is known once the wait succeeds.
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 2000))
        return false;
    QAction *item = menu->findChild<QAction *>(name);
    // A click on a disabled item would do nothing, and the test would then fail later on the text.
    // Refusing here shows that the menu was the cause.
    if (!item || !item->isEnabled())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000);
}

// Drops `text` from another program at box position `to`.
void dropFromOutside(EditorTextBox *box, int to, const QString &text)
{
    // The data can live on the stack because sendEvent() delivers each of the three events before
    // it returns. They come in the order of a real drag: enter, move, drop. No drag was started in
    // this program, so the drop has no source widget and counts as coming from outside.
    QMimeData data;
    data.setText(text);
    const QPointF at = pointAt(box, to);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &drop);
}

// Commits `text` from an input method over the selection.
void commitFromInputMethod(EditorTextBox *box, const QString &text)
{
    // An input method first shows the text being composed and then commits the final one. The "~"
    // stands for the composition: the commit replaces it, and it must not turn up in the saved
    // text. Both events go to the box itself, not to its viewport as mouse and drag events do.
    QInputMethodEvent preedit(QStringLiteral("~"), {});
    QCoreApplication::sendEvent(box, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}
} // namespace

// The editor's Edit and Format menus and its printing.
class TestEditorEditing : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_fake;
    // Made anew for each test function and deleted with its files in cleanup(), so no test sees a
    // file that another one saved.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned here: the shell makes the window through its factory. A test that closes the
    // editor must not use this pointer again until it has been set from openEditor().
    frmEdit *m_editor = nullptr;

    EditorTextBox *box() const { return textBox(m_editor); }
    // Ctrl is the default because most callers want a menu shortcut. Plain keys such as F3,
    // Backspace and Delete have to pass Qt::NoModifier.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        keyIntoBox(m_editor, key, modifiers);
    }

    // Opens a file holding `bytes`: a clean, titled document.
    bool load(const QByteArray &bytes)
    {
        const QString path = m_dir->filePath("doc.txt");
        if (!writeBytes(path, bytes))
            return false;
        // The answer must be queued before the key press, since the file dialog is asked for while
        // Ctrl+O is being handled.
        m_fake->dialogAnswers << DialogAnswer::file(path);
        press(Qt::Key_O);
        // Clears the fake after the open, so that the calls a test counts later are its own.
        m_fake->clear();
        return m_editor->currentFileName() == path && !m_editor->isDocumentModified();
    }

    // Runs the Format menu's font command with the given answer. The result tells just that the
    // family arrived in the box; a test that cares about size, style or colour checks those
    // itself.
    bool chooseFont(const QString &name, double size, bool bold, bool italic, bool underline, bool strikethru,
                    std::uint32_t color)
    {
        DialogAnswer font;
        font.fontName = name;
        font.fontSize = size;
        font.bold = bold;
        font.italic = italic;
        font.underline = underline;
        font.strikethru = strikethru;
        font.color = color;
        m_fake->dialogAnswers << font;
        press(Qt::Key_T);
        return box()->font().family() == name;
    }

private slots:
    // The fake platform has to exist before the editor opens and uses it. The clipboard belongs to
    // the whole application and would otherwise carry text over from the test before. If the
    // QVERIFY fails, Qt Test skips the test function, so tests may rely on m_editor.
    void init()
    {
        m_fake = std::make_unique<FakePlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        registerEditorWindows();
        clipboard()->clear();
        m_editor = openEditor();
        QVERIFY(m_editor);
    }
    void cleanup()
    {
        // The shell is reset first, while the fake platform and the directory are still there for
        // its windows.
        Shell::instance().reset();
        m_dir.reset();
        m_fake.reset();
    }

    // --- Edit menu ---------------------------------------------------------

    void editMenuEnabling_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("clipboardText");
        QTest::addColumn<bool>("cutCopy");
        QTest::addColumn<bool>("paste");
        // The four rows are all the combinations of selection and clipboard text. Cut and Copy
        // follow the selection alone, Paste the clipboard alone.
        QTest::newRow("nothing selected, empty clipboard") << false << "" << false << false;
        QTest::newRow("selected, empty clipboard") << true << "" << true << false;
        QTest::newRow("nothing selected, text on clipboard") << false << "x" << false << true;
        QTest::newRow("selected, text on clipboard") << true << "x" << true << true;
    }
    void editMenuEnabling()
    {
        QFETCH(bool, selected);
        QFETCH(QString, clipboardText);
        QFETCH(bool, cutCopy);
        QFETCH(bool, paste);
        QVERIFY(load("hello"));
        if (selected)
            selectInBox(m_editor, 1, 3);
        // An empty value leaves the clipboard as init() cleared it, with no text on it at all,
        // instead of setting an empty text.
        if (!clipboardText.isEmpty())
            clipboard()->setText(clipboardText);
        // The items are enabled or disabled when the menu opens, so it has to be opened once
        // before their state means anything.
        QVERIFY(glanceAtMenu(m_editor, "mnuEdit"));
        QCOMPARE(menuItem(m_editor, "mnuEditCut")->isEnabled(), cutCopy);
        QCOMPARE(menuItem(m_editor, "mnuEditCopy")->isEnabled(), cutCopy);
        QCOMPARE(menuItem(m_editor, "mnuEditPaste")->isEnabled(), paste);
    }

    void clipboardShortcuts_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<bool>("modified");
        // "hello world" with "lo w" selected; the items never opened, so enabled
        QTest::newRow("cut") << Qt::Key_X << "old"
                             << "helorld"
                             << "lo w" << true;
        QTest::newRow("copy") << Qt::Key_C << "old"
                              << "hello world"
                              << "lo w" << false;
        QTest::newRow("paste replaces selection") << Qt::Key_V << "P"
                                                  << "helPorld"
                                                  << "P" << true;
        // Pasting nothing still replaces the selection: "lo w" goes, the text becomes "helorld",
        // and the document counts as modified although nothing was inserted.
        QTest::newRow("paste of empty clipboard removes selection") << Qt::Key_V << ""
                                                                    << "helorld"
                                                                    << "" << true;
    }
    void clipboardShortcuts()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, textAfter);
        QFETCH(QString, clipboardAfter);
        QFETCH(bool, modified);
        QVERIFY(load("hello world"));
        // Four characters from position 3 of "hello world" are "lo w", which leaves "hel" and
        // "orld" on either side.
        selectInBox(m_editor, 3, 4);
        if (!clipboardBefore.isEmpty())
            clipboard()->setText(clipboardBefore);
        QVERIFY(box()->hasFocus());
        press(key);
        QCOMPARE(box()->documentText(), textAfter);
        QCOMPARE(clipboard()->text(), clipboardAfter);
        QCOMPARE(m_editor->isDocumentModified(), modified);
    }

    // Shortcuts obey the enabled state worked out when the Edit menu was last opened, not the
    // present selection or clipboard. The test makes that state stale in both directions: first
    // with text selected after the menu closed, then with text put on the clipboard after Paste
    // was disabled.
    void disabledItemsKeysDoNothing()
    {
        QVERIFY(load("hello world"));
        clipboard()->setText("clip");
        QVERIFY(glanceAtMenu(m_editor, "mnuEdit")); // nothing selected
        QVERIFY(!menuItem(m_editor, "mnuEditCut")->isEnabled());

        // The state last computed holds, even though text is selected now.
        selectInBox(m_editor, 0, 5);
        press(Qt::Key_X);
        press(Qt::Key_C);
        QCOMPARE(box()->documentText(), QString("hello world"));
        QCOMPARE(clipboard()->text(), QString("clip"));
        QVERIFY(!m_editor->isDocumentModified());

        // Opening the menu again works the state out anew. The selection of "hello" is still
        // there, so the same Ctrl+X now cuts it.
        QVERIFY(glanceAtMenu(m_editor, "mnuEdit"));
        QVERIFY(menuItem(m_editor, "mnuEditCut")->isEnabled());
        press(Qt::Key_X);
        QCOMPARE(box()->documentText(), QString(" world"));
        QCOMPARE(clipboard()->text(), QString("hello"));

        clipboard()->clear();
        QVERIFY(glanceAtMenu(m_editor, "mnuEdit"));
        QVERIFY(!menuItem(m_editor, "mnuEditPaste")->isEnabled());
        // Paste was disabled while the clipboard was empty. Text that arrives later does not
        // enable it until the menu opens again, so Ctrl+V leaves " world" as it is.
        clipboard()->setText("late");
        press(Qt::Key_V);
        QCOMPARE(box()->documentText(), QString(" world"));
    }

    void clipboardCarriesFileLineEnds()
    {
        QVERIFY(load("a\nb\r\nc"));
        // In the box each line end takes one position, CR LF too, so five positions cover all six
        // characters of the file: a, LF, b, CR LF, c.
        selectInBox(m_editor, 0, 5);
        press(Qt::Key_C);
        QCOMPARE(clipboard()->text(), QString("a\nb\r\nc"));

        // The loaded document is unmodified, so a new one replaces it without a question. The text
        // now lives on the clipboard alone, and the new document gets its line ends from there.
        press(Qt::Key_N);
        press(Qt::Key_V);
        press(Qt::Key_V);
        const QString copy = m_dir->filePath("copy.txt");
        m_fake->dialogAnswers << DialogAnswer::file(copy);
        press(Qt::Key_S);
        // Two pastes join as "...c" and "a...", each with its LF and CR LF intact. The last CR LF
        // is the one that saving adds.
        QCOMPARE(readBytes(copy), QByteArray("a\nb\r\nca\nb\r\nc\r\n"));
    }

    // Every way the box removes or moves text leaves the line ends outside
    // it as they were, and one undo gives back the text before the edit.
    void everyRouteKeepsOtherLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // of the selection from `start`
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("to"); // where a drop lands
        QTest::addColumn<QByteArray>("saved"); // without the CR LF a save adds

        // box: a|b|c|d, two whole lines b|c| from 2 to 6
        const QByteArray mixed("a\nb\rc\r\nd");
        QTest::newRow("menu cut of two lines") << mixed << 2 << 4 << "edit-cut" << 0 << QByteArray("a\nd");
        QTest::newRow("menu delete of two lines") << mixed << 2 << 4 << "edit-delete" << 0 << QByteArray("a\nd");
        QTest::newRow("menu paste over two lines") << mixed << 2 << 4 << "edit-paste" << 0 << QByteArray("a\nX\nd");
        // Positions 1 and 2 hold the LF after a and the letter b. With both gone, the lone CR that
        // ended line b now ends line a.
        QTest::newRow("menu cut from the end of a line")
            << mixed << 1 << 2 << "edit-cut" << 0 << QByteArray("a\rc\r\nd");
        QTest::newRow("drop from outside") << mixed << 2 << 0 << "drop" << 4 << QByteArray("a\nb\rX\nc\r\nd");
        QTest::newRow("input method over two lines") << mixed << 2 << 4 << "input" << 0 << QByteArray("a\nXd");
        // A line break inside committed text is saved as CR LF, unlike the LF pasted or dropped in
        // the rows above, which stays LF.
        QTest::newRow("input method lines over two lines")
            << mixed << 2 << 4 << "input lines" << 0 << QByteArray("a\nX\r\nYd");
        // box: A||B, the empty line between a lone CR and a CR LF
        const QByteArray empty("A\r\r\nB");
        // Removing either line end leaves the same lines in the box, A and B, so the box's plain
        // text cannot tell which one went. The saved bytes can: Backspace at position 2 takes the
        // CR before it and leaves CR LF, while Delete there takes the CR LF and leaves CR.
        QTest::newRow("backspace at the empty line") << empty << 2 << 0 << "backspace" << 0 << QByteArray("A\r\nB");
        QTest::newRow("delete on the empty line") << empty << 2 << 0 << "delete" << 0 << QByteArray("A\rB");
        QTest::newRow("backspace after the empty line") << empty << 3 << 0 << "backspace" << 0 << QByteArray("A\rB");
        QTest::newRow("delete at the end of the line above")
            << empty << 1 << 0 << "delete" << 0 << QByteArray("A\r\nB");
        QTest::newRow("menu delete of the empty line") << empty << 2 << 1 << "edit-delete" << 0 << QByteArray("A\rB");
        // box: a|||b, two empty lines between LF, CR and CR LF
        const QByteArray two("a\n\r\r\nb");
        // The line ends sit at positions 1 (LF), 2 (CR) and 3 (CR LF). Backspace at 3 and Delete
        // at 2 both take the CR, so both rows expect the same bytes.
        QTest::newRow("backspace at the second empty line")
            << two << 3 << 0 << "backspace" << 0 << QByteArray("a\n\r\nb");
        QTest::newRow("delete on the first empty line") << two << 2 << 0 << "delete" << 0 << QByteArray("a\n\r\nb");
    }
    void everyRouteKeepsOtherLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, route);
        QFETCH(int, to);
        QFETCH(QByteArray, saved);
        QVERIFY(load(bytes));
        // Set for all routes, though just the menu paste reads it. The drop is given the same text
        // directly, so the two can be compared.
        clipboard()->setText("X\n");
        selectInBox(m_editor, start, length);
        // Routes that begin with "edit-" are the object names of context menu items and are passed
        // on as they stand. A length of 0 in a row means that the selection is just a caret.
        if (route.startsWith("edit-"))
            QVERIFY(pickFromContextMenu(box(), route));
        else if (route == "drop")
            dropFromOutside(box(), to, "X\n");
        else if (route == "input")
            commitFromInputMethod(box(), "X");
        else if (route == "input lines")
            commitFromInputMethod(box(), "X\nY");
        else
            press(route == "backspace" ? Qt::Key_Backspace : Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(m_editor->isDocumentModified());
        press(Qt::Key_S);
        // The document has a file name by now, so Ctrl+S writes to it without a dialog. The saved
        // bytes are compared because they show which line ends are left.
        QCOMPARE(readBytes(m_editor->currentFileName()), saved + "\r\n");

        // A single undo must bring back the whole edit, even after a save. The comparison also
        // shows that the CR LF added by the first save did not enter the document, or the second
        // save would end in two.
        press(Qt::Key_Z);
        press(Qt::Key_S);
        QCOMPARE(readBytes(m_editor->currentFileName()), bytes + "\r\n");
    }

    // --- Search ------------------------------------------------------------

    void findAndFindNext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes"); // "[title(style): message ]@start+length"
        QTest::addColumn<QString>("searchText");

        const QString further = "Find Next(64): No further match was found. ";
        // The search ignores case: "ab" matches "Ab" at 1, then "ab" at 4. When nothing more is
        // found, the message appears and the last match stays selected.
        QTest::newRow("case differs, then the next, then none")
            << "xAbyab" << QStringList{"find ab", "next", "next"} << QStringList{"@1+2", "@4+2", further + "@4+2"}
            << "ab";
        QTest::newRow("next skips the character after the caret")
            << "ab ab" << QStringList{"find a", "caret 0", "next"} << QStringList{"@0+1", "@0+0", "@3+1"} << "a";
        // Find Next starts one character after the start of the selection, not after its end. In
        // "aaaa" the matches of "aa" are therefore at 0, 1 and 2; from 3 just one letter is left.
        // By the same rule, a caret at 0 in the row above passes over the match at 0.
        QTest::newRow("overlapping matches") << "aaaa" << QStringList{"find aa", "next", "next", "next"}
                                             << QStringList{"@0+2", "@1+2", "@2+2", further + "@2+2"} << "aa";
        QTest::newRow("find starts at the first character")
            << "abcabc" << QStringList{"caret 5", "find ABC"} << QStringList{"@5+0", "@0+3"} << "ABC";
        QTest::newRow("not found keeps the selection") << "hello" << QStringList{"caret 2", "find zz"}
                                                       << QStringList{"@2+0", "Find(64): No match found. @2+0"} << "zz";
        QTest::newRow("no wrap-around") << "ab xx" << QStringList{"find ab", "caret 3", "next"}
                                        << QStringList{"@0+2", "@3+0", further + "@3+0"} << "ab";
        // Cancel drops both the typed text and the one searched for before. The "next" that
        // follows has nothing to look for, so it neither moves the selection nor shows a message.
        QTest::newRow("cancel empties the search text")
            << "abab" << QStringList{"find ab", "caret 3", "cancel ab", "next"}
            << QStringList{"@0+2", "@3+0", "@3+0", "@3+0"} << "";
        QTest::newRow("empty field searches nothing")
            << "abab" << QStringList{"find ab", "find "} << QStringList{"@0+2", "@0+2"} << "";
        // Closing with the title-bar button ignores the typed "zz" and runs a Find with the
        // earlier "ab". It starts at the beginning again, so from caret 6 it goes back to the
        // match at 2.
        QTest::newRow("closing the dialog searches the previous text again")
            << "xxab ab" << QStringList{"find ab", "caret 6", "close zz"} << QStringList{"@2+2", "@6+0", "@2+2"}
            << "ab";
        QTest::newRow("next with no search text does nothing")
            << "abc" << QStringList{"next"} << QStringList{"@0+0"} << "";
        // Matches are counted in box positions, where CR LF is one: "two" starts at 4, although it
        // is the sixth byte of the file.
        QTest::newRow("matches on a later line") << "one\r\ntwo\nthree" << QStringList{"find T", "next", "next"}
                                                 << QStringList{"@4+1", "@8+1", further + "@8+1"} << "T";
        // Positions beyond what 16 bits hold.
        const QString longText = QString(40000, 'x') + "ab" + QString(30000, 'y') + "AB";
        // The first match follows 40000 letters. The second comes after 40000 + 2 + 30000, at
        // 70002, which is beyond 65535.
        QTest::newRow("long document") << longText << QStringList{"find ab", "next", "next"}
                                       << QStringList{"@40000+2", "@70002+2", further + "@70002+2"} << "ab";
    }
    void findAndFindNext()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, searchText);
        // The search text is a global that outlives the editor, so without this a row would begin
        // with the text of the row before it.
        SearchText.clear();
        QVERIFY(load(text.toUtf8()));

        QStringList seen;
        for (const QString &step : steps) {
            // The fake keeps the messages of all steps so far. Remembering their number lets each
            // step report just those it caused.
            const int messagesBefore = int(m_fake->callsOf("message").size());
            // A step is a verb and an optional argument after the first space: "find ab" gives
            // "find" and "ab", while "find " gives an empty argument and so leaves the field
            // empty.
            const QString verb = step.section(' ', 0, 0);
            const QString arg = step.section(' ', 1);
            if (verb == "caret") {
                selectInBox(m_editor, arg.toInt(), 0);
            } else if (verb == "next") {
                press(Qt::Key_F3, Qt::NoModifier);
            } else {
                press(Qt::Key_F);
                frmFindDialog *dialog = findDialog();
                QVERIFY(dialog && dialog->isVisible());
                QVERIFY(waitUntilActive(dialog));
                auto *field = dialog->findChild<QLineEdit *>("txtFind");
                QVERIFY(field->text().isEmpty());
                typeKeys(field, arg);
                if (verb == "find")
                    QTest::keyClick(field, Qt::Key_Return); // the default button
                else if (verb == "cancel")
                    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
                else
                    dialog->close(); // the title-bar button
                QVERIFY(!dialog || !dialog->isVisible());
                // The dialog took the activation. The editor must be active again before the next
                // step sends it a shortcut.
                QVERIFY(activate(m_editor));
            }
            QString outcome;
            const QList<PlatformCall> messages = m_fake->callsOf("message");
            for (int i = messagesBefore; i < messages.size(); ++i)
                outcome += QString("%1(%2): %3 ").arg(messages[i].title).arg(messages[i].style).arg(messages[i].text);
            const auto [start, length] = selectionOf(m_editor);
            seen << outcome + QString("@%1+%2").arg(start).arg(length);
        }
        // A step's entry holds its messages and then the selection, so a search that should be
        // silent fails here if it shows a message, even when the selection is right.
        QCOMPARE(seen, outcomes);
        QCOMPARE(SearchText, searchText);
        QVERIFY(!m_editor->isDocumentModified());
    }

    void findDialogAsDesigned()
    {
        press(Qt::Key_F);
        frmFindDialog *dialog = findDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Find"));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QImage icon = dialog->windowIcon().pixmap(32).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon, QIcon(":/icons/editor.svg").pixmap(32).toImage());
        auto *label = dialog->findChild<QLabel *>("Label1");
        auto *field = dialog->findChild<QLineEdit *>("txtFind");
        auto *find = dialog->findChild<QPushButton *>("cmdFind");
        auto *cancel = dialog->findChild<QPushButton *>("cmdCancel");
        QVERIFY(label && field && find && cancel);
        QCOMPARE(label->text(), QString("Fi&nd what?:"));
        QCOMPARE(label->buddy(), field);
        QCOMPARE(find->text(), QString("&Find"));
        QCOMPARE(cancel->text(), QString("C&ancel"));
        QVERIFY(find->isDefault());
        for (QWidget *w : std::initializer_list<QWidget *>{label, field, find, cancel}) {
            // QFont::family() gives the family that was asked for, not the one the system
            // substitutes, so this holds on machines without that font.
            QCOMPARE(w->font().family(), QString("MS Sans Serif"));
            QCOMPARE(w->font().pointSizeF(), 9.75);
        }
        QVERIFY(waitUntilActive(dialog));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->nextInFocusChain(), find);
        QCOMPARE(find->nextInFocusChain(), cancel);

        // The access key of the label moves to the field.
        cancel->setFocus();
        QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), field);

        // Esc is not Cancel.
        typeKeys(field, "ab");
        // Qt's own dialogs close on Esc by default. This one must stay open and keep what was
        // typed.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(field->text(), QString("ab"));
    }

    void findDialogStaysLoadedBetweenFinds()
    {
        box()->setPlainText("ab");
        press(Qt::Key_F);
        // A QPointer turns null when its object is deleted, which lets the test tell a dialog that
        // is hidden from one that is gone.
        QPointer<frmFindDialog> dialog = findDialog();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>("txtFind");
        typeKeys(field, "b");
        QTest::mouseClick(dialog->findChild<QPushButton *>("cmdFind"), Qt::LeftButton);
        // Gives a pending deletion the chance to run. The dialog surviving this shows that a find
        // just hides it.
        settle();
        QVERIFY(dialog && !dialog->isVisible());
        QCOMPARE(selectionOf(m_editor), qMakePair(1, 1));

        QVERIFY(activate(m_editor));
        press(Qt::Key_F);
        // The second Ctrl+F must show the same object again, with its field emptied and focused.
        // That is also why the field pointer taken above is still usable.
        QCOMPARE(findDialog(), dialog.data());
        QVERIFY(dialog->isVisible());
        QVERIFY(field->text().isEmpty());
        QVERIFY(waitUntilActive(dialog));
        QCOMPARE(QApplication::focusWidget(), field);

        // Unlike a find, closing the dialog deletes it, and the shell no longer knows of it
        // either.
        dialog->close();
        settle();
        QVERIFY(!dialog);
        QVERIFY(!findDialog());
    }

    void searchMenuEnabling_data()
    {
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<bool>("findNext");
        QTest::newRow("no search text") << "" << false;
        QTest::newRow("search text") << "ab" << true;
    }
    void searchMenuEnabling()
    {
        QFETCH(QString, searchText);
        QFETCH(bool, findNext);
        // Set directly, without a search, so the item's state depends on this value and on whether
        // the menu has been opened.
        SearchText = searchText;
        // Until the menu first opens the item is enabled, even with no search text. F3 therefore
        // works before anyone has looked at the menu.
        QVERIFY(menuItem(m_editor, "mnuSearchFindNext")->isEnabled()); // never opened yet
        QVERIFY(glanceAtMenu(m_editor, "mnuSearch"));
        QCOMPARE(menuItem(m_editor, "mnuSearchFindNext")->isEnabled(), findNext);
        QVERIFY(menuItem(m_editor, "mnuSearchFind")->isEnabled());
    }

    void searchTextOutlivesTheEditor()
    {
        SearchText.clear();
        press(Qt::Key_F);
        // The document is empty, so this search finds nothing. Its purpose is to leave "lo" behind
        // as the search text.
        typeKeys(findDialog()->findChild<QLineEdit *>("txtFind"), "lo");
        QTest::keyClick(findDialog()->findChild<QLineEdit *>("txtFind"), Qt::Key_Return);
        QVERIFY(activate(m_editor));
        menuItem(m_editor, "mnuFileExit")->trigger();
        settle();
        QVERIFY(!editorWindow());
        QVERIFY(!findDialog());

        // The old editor has been deleted, so the member must point to the new one before load()
        // and press() use it.
        m_editor = openEditor();
        QVERIFY(m_editor);
        QVERIFY(load("hello"));
        press(Qt::Key_F3, Qt::NoModifier);
        // F3 finds "lo" at position 3 of "hello" although this editor has not opened its Find
        // dialog: the text comes from the editor closed before.
        QCOMPARE(selectionOf(m_editor), qMakePair(3, 2));
    }

    void refusedCloseStillUnloadsFindDialog()
    {
        typeKeys(box(), "draft");
        press(Qt::Key_F);
        QPointer<frmFindDialog> dialog = findDialog();
        // Return on an empty field searches nothing and hides the dialog but leaves it loaded,
        // which is the state this test needs.
        QTest::keyClick(dialog->findChild<QLineEdit *>("txtFind"), Qt::Key_Return);
        QVERIFY(dialog && !dialog->isVisible());
        // Typing "draft" modified the document, so closing asks whether to save it. Cancel keeps
        // the editor open, yet the hidden Find dialog is unloaded all the same.
        m_fake->messageAnswers << MsgAnswer::Cancel;
        m_editor->close();
        settle();
        QVERIFY(!dialog);
        QCOMPARE(editorWindow(), m_editor);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_fake->callsOf("message").size(), 1); // the save question, no search
    }

    // --- Format ------------------------------------------------------------

    void backColorThroughSharedDialog()
    {
        m_fake->dialogAnswers << DialogAnswer::withColor(oleRgb(0, 0, 255));
        press(Qt::Key_B);
        QList<PlatformCall> colors = m_fake->callsOf("color");
        QCOMPARE(colors.size(), 1);
        QCOMPARE(colors[0].flags, 1u);
        QVERIFY(colors[0].cancelError);
        QCOMPARE(colors[0].color, 0u); // black the first time
        QCOMPARE(box()->palette().color(QPalette::Base), QColor(0, 0, 255));
        QVERIFY(!m_editor->isDocumentModified());

        // No answer is queued this time, which the fake treats as a cancelled dialog. The dialog
        // still opened with the blue chosen before, and the background keeps it.
        press(Qt::Key_B); // cancelled
        colors = m_fake->callsOf("color");
        QCOMPARE(colors.size(), 2);
        QCOMPARE(colors[1].color, oleRgb(0, 0, 255));
        QCOMPARE(box()->palette().color(QPalette::Base), QColor(0, 0, 255));
    }

    void fontHandedOverAndBack()
    {
        // Read before the change, to compare with what the font dialog was handed when it opened.
        const QFont designed = box()->font();
        const QColor designedText = box()->palette().color(QPalette::Text);
        QVERIFY(chooseFont("Liberation Serif", 14, true, false, true, false, oleRgb(255, 0, 0)));

        QList<PlatformCall> fonts = m_fake->callsOf("font");
        QCOMPARE(fonts.size(), 1);
        QCOMPARE(fonts[0].flags, 259u);
        QVERIFY(fonts[0].cancelError);
        QCOMPARE(fonts[0].fontName, designed.family());
        QCOMPARE(fonts[0].fontSize, designed.pointSizeF());
        QCOMPARE(fonts[0].color, toOleColor(designedText));

        const QFont chosen = box()->font();
        QCOMPARE(chosen.family(), QString("Liberation Serif"));
        QCOMPARE(chosen.pointSizeF(), 14.0);
        QVERIFY(chosen.bold());
        QVERIFY(!chosen.italic());
        QVERIFY(chosen.underline());
        QVERIFY(!chosen.strikeOut());
        QCOMPARE(box()->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(!m_editor->isDocumentModified());

        press(Qt::Key_T); // cancelled: the current font went in, nothing changes
        fonts = m_fake->callsOf("font");
        QCOMPARE(fonts.size(), 2);
        QCOMPARE(fonts[1].fontName, QString("Liberation Serif"));
        QCOMPARE(fonts[1].fontSize, 14.0);
        QCOMPARE(fonts[1].color, oleRgb(255, 0, 0));
        QCOMPARE(box()->font(), chosen);

        // The text colour went through the shared dialog last.
        press(Qt::Key_B);
        // Text and background colour share one dialog, and it remembers the last colour that
        // passed through. It now offers the red of the text, although the background was not set
        // to red.
        QCOMPARE(m_fake->callsOf("color").constLast().color, oleRgb(255, 0, 0));
    }

    void fontChangeAloneAsksNothingOnClose()
    {
        QVERIFY(load("text"));
        QVERIFY(chooseFont("Liberation Mono", 12, false, false, false, false, 0));
        // Formatting does not modify the document, so the editor closes without the save question
        // that typed text would bring.
        m_editor->close();
        settle();
        QVERIFY(m_fake->callsOf("message").isEmpty());
        QVERIFY(!editorWindow());
    }

    // --- Print -------------------------------------------------------------

    void printSendsWholeTextInBoxFont()
    {
        QVERIFY(load("line1\r\nline2\n"));
        QVERIFY(chooseFont("Liberation Mono", 12, false, true, false, true, oleRgb(0, 128, 0)));
        // Cleared after the font was chosen, so that what is checked below comes from printing
        // alone.
        m_fake->clear();
        m_fake->dialogAnswers << DialogAnswer();
        press(Qt::Key_P);
        const QList<PlatformCall> printers = m_fake->callsOf("printer");
        QCOMPARE(printers.size(), 1);
        QCOMPARE(printers[0].flags, 0u);
        QVERIFY(printers[0].cancelError);
        // The font settings go first, then the text in one block with its own line ends and
        // without the CR LF that a save adds, then the end of the document. Colour 32768 is 128 *
        // 256: green takes the second byte of the colour value, red the lowest.
        QCOMPARE(m_fake->fakePrinter.ops,
                 (QStringList{"font Liberation Mono", "size 12", "color 32768", "bold 0", "italic 1", "strikethru 1",
                              "underline 0", "block line1\r\nline2\n", "enddoc"}));
        QVERIFY(m_fake->callsOf("message").isEmpty());
    }

    void printCancelledKeepsOnlyTheFont()
    {
        QVERIFY(load("text"));
        press(Qt::Key_P); // the print dialog is cancelled
        QCOMPARE(m_fake->callsOf("printer").size(), 1);
        // Seven lines are the font settings alone: name, size, colour, bold, italic, strikethrough
        // and underline. They reach the printer although the dialog is cancelled; the text and
        // "enddoc" do not.
        QCOMPARE(m_fake->fakePrinter.ops.size(), 7);
        QVERIFY(m_fake->fakePrinter.ops.constFirst().startsWith("font "));
        QVERIFY(!m_fake->fakePrinter.ops.join('\n').contains("block"));
        QVERIFY(!m_fake->fakePrinter.ops.contains("enddoc"));
    }

    void printEmptyDocumentRefuses()
    {
        // The editor opened by init() is still empty. The refusal has to come before the print
        // dialog and before any font setting reaches the printer.
        press(Qt::Key_P);
        const QList<PlatformCall> messages = m_fake->callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QString("The document contains no text to print."));
        QCOMPARE(messages[0].title, kTitle);
        QCOMPARE(messages[0].style, 48);
        QVERIFY(m_fake->callsOf("printer").isEmpty());
        QVERIFY(m_fake->fakePrinter.ops.isEmpty());
    }

    void printerFailureIsSilent()
    {
        QVERIFY(load("text"));
        // The dialog is accepted, so printing does begin and then fails. The user is told nothing,
        // and the document is not ended on the printer.
        m_fake->fakePrinter.failNext = true;
        m_fake->dialogAnswers << DialogAnswer();
        press(Qt::Key_P);
        QVERIFY(m_fake->callsOf("message").isEmpty());
        QVERIFY(!m_fake->fakePrinter.ops.contains("enddoc"));
    }

    void printSetupReadsNothingBack()
    {
        QVERIFY(load("text"));
        m_fake->dialogAnswers << DialogAnswer();
        // Print setup opens the printer dialog with other flags than printing does, 64 instead of
        // 0. Even when it is accepted, nothing goes to the printer, not even the font settings
        // that a cancelled print leaves there.
        press(Qt::Key_U);
        const QList<PlatformCall> printers = m_fake->callsOf("printer");
        QCOMPARE(printers.size(), 1);
        QCOMPARE(printers[0].flags, 64u);
        QVERIFY(printers[0].cancelError);
        QVERIFY(m_fake->fakePrinter.ops.isEmpty());
    }
};

SQ_TEST_MAIN(TestEditorEditing)
#include "tst_editorediting.moc"
