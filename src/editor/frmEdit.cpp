// SPDX-License-Identifier: MIT
#include "frmEdit.h"
#include "EditorTextBox.h"
#include "RegularFile.h"
#include "SearchText.h"
#include "frmFindDialog.h"
#include "platform/FontSettings.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "platform/SafeSave.h"
#include "shell/MenuBuilding.h"
#include "shell/ProgramIcons.h"
#include "shell/Shell.h"
#include "shell/WindowShortcuts.h"
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QKeyEvent>
#include <QMenuBar>

namespace sq {

namespace {
const QString kTitle = QStringLiteral("Starquill - Text Editor");
const QString kCaptionSuffix = QStringLiteral(" - Text Editor");
const QString kOpenFilter = QStringLiteral("Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|All Files(*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat");
// Cancel is the third button and so the default: a bare Enter abandons the command and keeps the
// document.
constexpr int kYesNoCancelQuestion = MsgStyle::YesNoCancel + MsgStyle::Exclamation + MsgStyle::DefaultButton3;

// Counts a question or file dialog for as long as it is on screen.
class OwnDialog {
public:
    // The counter is held by reference and must outlive this object. It is a count and not a flag,
    // so dialogs may nest; hasOwnDialogOpen() tests it for more than zero.
    explicit OwnDialog(int &count) : m_count(count) { ++m_count; }
    ~OwnDialog() { --m_count; }
    // A copy would count down at its end without ever having counted up.
    OwnDialog(const OwnDialog &) = delete;
    OwnDialog &operator=(const OwnDialog &) = delete;

private:
    int &m_count;
};
} // namespace

frmEdit::frmEdit(QWidget *parent) : QMainWindow(parent), dlgEdit(this)
{
    setObjectName(QStringLiteral("frmEdit"));
    // An accepted close deletes the window; when closeEvent() ignores the event, the window lives
    // on.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programVectorIcon(QStringLiteral(":/icons/editor.svg")));
    resize(640, 440);

    txtEdit = new EditorTextBox(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setAccessibleName(QStringLiteral("Document text"));
    txtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box takes whatever the window gives it, down to nothing.
    txtEdit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Keep the selection as visible without the focus as with it.
    QPalette palette = txtEdit->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    txtEdit->setPalette(palette);
    // From here on eventFilter() sees the box's key presses before the box does.
    txtEdit->installEventFilter(this);
    setCentralWidget(txtEdit);
    // Text put in by the program counts as a change too, so fileNew() and fileOpen() clear the
    // flag after they have set the text, not before.
    connect(txtEdit, &QPlainTextEdit::textChanged, this, [this] { DocumentModified = true; });

    // One dialog object serves files, colours, fonts and printing, and its fields last from one
    // use to the next. Each command therefore sets Flags before it shows the dialog.
    dlgEdit.DialogTitle = kTitle;
    dlgEdit.InitDir = QStringLiteral("C:\\My Documents");

    buildMenus();
    WindowShortcuts::giveWindowPriority(this);
    // The Find dialog is the shell's to create; the editor listens to it.
    connect(&Shell::instance(), &Shell::windowCreated, this, [this](WindowId id, QWidget *window) {
        // The signal carries an id and a plain QWidget, so both the id and the real type are
        // checked. The connection lasts as long as the dialog: hiding it between searches keeps
        // the connection, and once a dialog is deleted Qt drops it, so a newly created one has to
        // be wired again here.
        auto *find = qobject_cast<frmFindDialog *>(window);
        if (id != WindowId::FindDialog || !find)
            return;
        find->stayOver(this);
        connect(find, &frmFindDialog::findRequested, this, &frmEdit::findFromStart);
    });

    // Cleared at the end of the set-up, so a new window starts as an unmodified document without a
    // name.
    DocumentModified = false;
    CurrentFileName.clear();
    showCaption();
    txtEdit->setFocus();
}

// Every command is a member without arguments or result, called on this window. That is why
// fileSave() and fileSaveAs() wrap the functions that return bool.
QAction *frmEdit::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                          void (frmEdit::*command)())
{
    return addMenuItem(menu, name, caption, shortcut, this, [this, command] { (this->*command)(); });
}

void frmEdit::addSeparator(QMenu *menu, const char *name)
{
    addMenuSeparator(menu, name);
}

void frmEdit::buildMenus()
{
    // Keeps the menu bar inside the window on desktops that would otherwise move it to a global
    // one.
    menuBar()->setNativeMenuBar(false);

    QMenu *mnuFile = addMenu(menuBar(), "mnuFile", QStringLiteral("&File"));
    addItem(mnuFile, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &frmEdit::fileNew);
    addItem(mnuFile, "mnuFileOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), &frmEdit::fileOpen);
    addSeparator(mnuFile, "Hyphen1");
    addItem(mnuFile, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &frmEdit::fileSave);
    addItem(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A),
            &frmEdit::fileSaveAs);
    addSeparator(mnuFile, "Hyphen2");
    addItem(mnuFile, "mnuFilePrintSetUp", QStringLiteral("Print Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U),
            &frmEdit::filePrintSetUp);
    addItem(mnuFile, "mnuFilePrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), &frmEdit::filePrint);
    addSeparator(mnuFile, "Hyphen3");
    addItem(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence(), &frmEdit::fileExit);

    // This menu and its three items are members because refreshEditMenu() needs them after this
    // function has ended.
    mnuEdit = addMenu(menuBar(), "mnuEdit", QStringLiteral("&Edit"));
    mnuEditCut
        = addItem(mnuEdit, "mnuEditCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &frmEdit::editCut);
    mnuEditCopy = addItem(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                          &frmEdit::editCopy);
    mnuEditPaste = addItem(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                           &frmEdit::editPaste);
    // The items are brought up to date as the menu opens, not whenever the selection or the
    // clipboard changes.
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmEdit::refreshEditMenu);

    mnuSearch = addMenu(menuBar(), "mnuSearch", QStringLiteral("S&earch"));
    addItem(mnuSearch, "mnuSearchFind", QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F),
            &frmEdit::searchFind);
    mnuSearchFindNext = addItem(mnuSearch, "mnuSearchFindNext", QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3),
                                &frmEdit::searchFindNext);
    connect(mnuSearch, &QMenu::aboutToShow, this, &frmEdit::refreshSearchMenu);

    QMenu *mnuFormat = addMenu(menuBar(), "mnuFormat", QStringLiteral("Fo&rmat"));
    addItem(mnuFormat, "mnuFormatColor", QStringLiteral("&Back Color..."), QKeySequence(Qt::CTRL | Qt::Key_B),
            &frmEdit::formatColor);
    addItem(mnuFormat, "mnuFormatFont", QStringLiteral("Fon&t..."), QKeySequence(Qt::CTRL | Qt::Key_T),
            &frmEdit::formatFont);
}

bool frmEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The menu items own their keys. A disabled item's key must do nothing,
    // not fall through to the box's own Cut, Copy or Paste.
    if (watched == txtEdit && event->type() == QEvent::KeyPress) {
        // findChildren() searches the whole tree under the window, so actions owned by a menu are
        // found as well. Items without a key, such as Exit, are passed over. A key that belongs to
        // no item goes on to the box as ordinary typing.
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : findChildren<QAction *>())
            if (!action->shortcut().isEmpty() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEdit::showCaption()
{
    // A document without a name shows the program title alone. A file called a[*].txt is passed on
    // as a[*][*].txt, which Qt displays as a[*].txt.
    const QString caption = CurrentFileName.isEmpty() ? kTitle : CurrentFileName + kCaptionSuffix;
    // "[*]" in a file name is text, not Qt's modified mark.
    setWindowTitle(QString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

// --- Files ------------------------------------------------------------------

bool frmEdit::askToSave(const QString &question)
{
    // An unchanged document raises no question, and the caller goes on at once.
    if (!DocumentModified)
        return true;
    int answer = MsgAnswer::Cancel;
    {
        // The scope ends with the answer, so the count is down again before a Yes goes on to
        // saveDocument(), which may open a file dialog that counts itself.
        OwnDialog onScreen(m_ownDialogs);
        answer = platform().messageBox(question, kYesNoCancelQuestion, kTitle);
    }
    // Yes lets the caller go on only if the file was written: a failed save, or a Save As dialog
    // that was cancelled, stops the command just as Cancel does. Only No gives up the changes.
    switch (answer) {
    case MsgAnswer::Yes: return saveDocument();
    case MsgAnswer::No: return true;
    default: return false;
    }
}

bool frmEdit::writeDocument(const QString &path)
{
    // The codec reports the encoding it wrote through `used`, which may be UTF-8 where m_encoding
    // asks for Windows-1252.
    TextEncoding used = m_encoding;
    const bool written = saveFileAtomically(path, [&](QIODevice &file) {
        // The document is handed over piece by piece and may be walked twice, so the first
        // function must give the same pieces each time. A write that takes fewer bytes than it was
        // given makes the second return false, and the codec then reports failure to the save.
        return TextFileCodec::write(
            [this](const TextFileCodec::PieceVisitor &visit) { txtEdit->forEachDocumentPiece(visit); }, m_encoding,
            [&file](QByteArrayView bytes) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, used);
    });
    // The new encoding is taken over only with the file written. After a failed save the document
    // still has the encoding it had before.
    if (written)
        m_encoding = used;
    return written;
}

bool frmEdit::saveDocument()
{
    // A document that has never had a file goes through the dialog, which also gives it its name.
    if (CurrentFileName.isEmpty())
        return saveDocumentAs();
    if (!writeDocument(CurrentFileName))
        return false;
    // Reached only after a successful write, so a failed save leaves the document marked as
    // modified and the next askToSave() asks again.
    DocumentModified = false;
    return true;
}

bool frmEdit::saveDocumentAs()
{
    dlgEdit.Flags = CommonDialog::FlagOverwritePrompt | CommonDialog::FlagPathMustExist;
    dlgEdit.Filter = kSaveFilter;
    dlgEdit.DefaultExt.clear();
    // Offers the present name; for a new document this is empty, which also removes a name left by
    // an earlier dialog.
    dlgEdit.FileName = CurrentFileName;
    dlgEdit.CancelError = true;
    {
        OwnDialog onScreen(m_ownDialogs);
        if (!dlgEdit.ShowSave())
            return false;
    }
    // Nothing of the document's own changes before the file is written.
    const QString chosen = dlgEdit.FileName;
    // On failure the caption, the name and the modified flag still describe the earlier file, so a
    // later Save does not go to the path that failed.
    if (!writeDocument(chosen))
        return false;
    CurrentFileName = chosen;
    showCaption();
    DocumentModified = false;
    return true;
}

void frmEdit::fileNew()
{
    if (!askToSave(QStringLiteral("Save current document?")))
        return;
    // Setting the text fires textChanged, which marks the document as modified; the flag is
    // cleared below for that reason.
    txtEdit->setDocumentText(QString());
    // Without this the empty document would be saved in the encoding of the one before it.
    m_encoding = TextEncoding::Utf8;
    DocumentModified = false;
    CurrentFileName.clear();
    showCaption();
}

void frmEdit::fileOpen()
{
    // The question comes before the file dialog, so a Yes may save the document even if the user
    // then picks no file.
    if (!askToSave(QStringLiteral("Do you want to save the current document?")))
        return;
    dlgEdit.Flags = CommonDialog::FlagCreatePrompt;
    dlgEdit.Filter = kOpenFilter;
    dlgEdit.FileName.clear();
    dlgEdit.CancelError = true;
    {
        OwnDialog onScreen(m_ownDialogs);
        if (!dlgEdit.ShowOpen())
            return;
    }
    const QString chosen = dlgEdit.FileName;

    // A path that cannot be opened ends the command here, before the font, the name or the
    // encoding has changed.
    QFile file;
    if (!openRegularFile(file, chosen))
        return;
    // Opening a file sets the size back to 10 points but leaves the rest of the font, such as the
    // family, as it was.
    QFont font = txtEdit->font();
    font.setPointSizeF(10);
    txtEdit->setFont(font);
    // Held in a local until the load succeeds, so a failed load does not change m_encoding.
    TextEncoding encoding = TextEncoding::Utf8;
    if (!txtEdit->loadDocument(file, encoding))
        return;
    m_encoding = encoding;
    platform().playCue(QStringLiteral("\\cfiles"));
    file.close();
    // Only now: loading the text has just set it.
    DocumentModified = false;
    CurrentFileName = chosen;
    showCaption();
}

void frmEdit::fileSave()
{
    (void)saveDocument();
}

void frmEdit::fileSaveAs()
{
    (void)saveDocumentAs();
}

void frmEdit::fileExit()
{
    // Exit takes the Find dialog away before close() leads to the save question in closeEvent(). A
    // close from the title bar goes straight to closeEvent(), where the dialog goes after the
    // answer.
    unloadFindDialog();
    close();
}

void frmEdit::closeEvent(QCloseEvent *event)
{
    // The answer is kept while the Find dialog is taken down, which happens whether or not the
    // editor itself closes.
    const bool closing = askToSave(QStringLiteral("Save changes to document?"));
    unloadFindDialog();
    if (closing)
        event->accept();
    else
        event->ignore();
}

void frmEdit::unloadFindDialog()
{
    // unload() is preferred to a plain close(), which the dialog could take for the user's own and
    // answer with a search.
    QWidget *dialog = Shell::instance().existing(WindowId::FindDialog);
    if (auto *find = qobject_cast<frmFindDialog *>(dialog))
        find->unload();
    else if (dialog)
        dialog->close();
}

// --- Edit -------------------------------------------------------------------

void frmEdit::refreshEditMenu()
{
    // The selected text is used only to see whether there is any; QTextCursor marks line breaks in
    // it with U+2029, so it is not the text to copy.
    const bool selected = !txtEdit->textCursor().selectedText().isEmpty();
    mnuEditCut->setEnabled(selected);
    mnuEditCopy->setEnabled(selected);
    mnuEditPaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void frmEdit::editCut()
{
    // The copy has to come first, as replacing the selection with nothing removes it.
    editCopy();
    if (txtEdit->textCursor().hasSelection())
        txtEdit->replaceSelection(QString());
}

void frmEdit::editCopy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString selected = txtEdit->selectedDocumentText();
    clipboard->clear();
    clipboard->setText(selected);
}

void frmEdit::editPaste()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Empty clipboard text over a selection removes the selection. With neither, the box is not
    // touched.
    if (!text.isEmpty() || txtEdit->textCursor().hasSelection())
        txtEdit->replaceSelection(text);
}

// --- Search -----------------------------------------------------------------

void frmEdit::refreshSearchMenu()
{
    mnuSearchFindNext->setEnabled(!SearchText.isEmpty());
}

void frmEdit::searchFind()
{
    // Modal without blocking: the search runs when the dialog answers.
    Shell::instance().openModal(WindowId::FindDialog, this);
}

// Receives the dialog's findRequested. The text is empty if the user searched for nothing, or
// closed the dialog with no earlier search text; neither brings up a message.
void frmEdit::findFromStart(const QString &text)
{
    if (text.isEmpty())
        return;
    const int at = txtEdit->findInBox(text, 0);
    if (at < 0) {
        platform().messageBox(QStringLiteral("No match found."), MsgStyle::Information, QStringLiteral("Find"));
        return;
    }
    selectMatch(at);
}

void frmEdit::searchFindNext()
{
    // The item may still be enabled from the last time the menu opened, so the text is tested
    // again here.
    if (SearchText.isEmpty())
        return;
    // From the second character of the selection, so matches may overlap.
    const int at = txtEdit->findInBox(SearchText, txtEdit->textCursor().selectionStart() + 1);
    // The search does not start over from the top: with no match left, the selection stays where
    // it is. In "aaa" with "aa" selected at 0, the search starts at 1 and finds the match at 1;
    // starting at the selection's end, 2, would miss it.
    if (at < 0) {
        platform().messageBox(QStringLiteral("No further match was found."), MsgStyle::Information,
                              QStringLiteral("Find Next"));
        return;
    }
    selectMatch(at);
}

// The length comes from SearchText, which is also what the Find dialog sends to findFromStart(). A
// match at 4 for "star" puts the anchor at 4 and the caret at 8, so selectionStart() gives 4 to
// the next Find Next.
void frmEdit::selectMatch(int boxIndex)
{
    QTextCursor cursor = txtEdit->textCursor();
    cursor.setPosition(boxIndex);
    cursor.setPosition(boxIndex + int(SearchText.size()), QTextCursor::KeepAnchor);
    txtEdit->setTextCursor(cursor);
}

// --- Format -----------------------------------------------------------------

QColor frmEdit::textColor() const
{
    return txtEdit->palette().color(QPalette::Text);
}

void frmEdit::setTextColor(const QColor &color)
{
    // Works on a copy of the whole palette, so the box's other colours are kept.
    QPalette palette = txtEdit->palette();
    palette.setColor(QPalette::Text, color);
    txtEdit->setPalette(palette);
}

void frmEdit::formatColor()
{
    dlgEdit.Flags = CommonDialog::FlagColorRgbInit;
    dlgEdit.CancelError = true;
    if (!dlgEdit.ShowColor())
        return;
    setBackgroundColor(txtEdit, toQColor(dlgEdit.Color, txtEdit->palette()));
}

void frmEdit::formatFont()
{
    dlgEdit.Flags = CommonDialog::FlagFontScreen | CommonDialog::FlagFontPrinter | CommonDialog::FlagFontEffects;
    dlgEdit.CancelError = true;
    // The dialog is loaded with the box's present font and colour so that it opens on them; after
    // OK both are read back from the same object.
    putFont(txtEdit->font(), dlgEdit);
    dlgEdit.Color = toOleColor(textColor());
    if (!dlgEdit.ShowFont())
        return;
    // The present font goes in as well as the dialog's fields, and nothing is changed if the
    // dialog was cancelled.
    txtEdit->setFont(takeFont(dlgEdit, txtEdit->font()));
    setTextColor(toQColor(dlgEdit.Color, txtEdit->palette()));
}

// --- Print ------------------------------------------------------------------

void frmEdit::filePrintSetUp()
{
    dlgEdit.Flags = CommonDialog::FlagPrintSetup;
    dlgEdit.CancelError = true;
    (void)dlgEdit.ShowPrinter();
}

void frmEdit::filePrint()
{
    const QString text = txtEdit->documentText();
    if (text.isEmpty()) {
        platform().messageBox(QStringLiteral("The document contains no text to print."), MsgStyle::Exclamation, kTitle);
        return;
    }
    // Clears the print set-up flag that filePrintSetUp() may have left in the shared dialog
    // object.
    dlgEdit.Flags = 0;
    dlgEdit.CancelError = true;
    Printer &printer = platform().printer();
    // The printer gets the box's font and text colour before the dialog is shown, and the text
    // only once it has been confirmed.
    putFont(txtEdit->font(), toOleColor(textColor()), printer);
    if (!dlgEdit.ShowPrinter())
        return;
    // A printer failure ends the command silently.
    if (printer.printBlock(text))
        (void)printer.endDoc();
}

} // namespace sq
