// SPDX-License-Identifier: MIT
#include "EditorTextBox.h"
#include "EditorDocumentLayout.h"
#include "FindText.h"
#include "RawTextSearch.h"
#include "StillScrollBar.h"
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace sq {

namespace {

constexpr int kLineEndProperty = QTextFormat::UserProperty + 1;
constexpr qint64 kReadPiece = 1024 * 1024;

// The line end a break stands for is kept in the format of the break
// character itself. Whatever an edit does with the blocks around it (Qt
// keeps either of two merged blocks, by rules of its own), a break it does
// not remove keeps its character and so its line end, and an undo brings a
// removed break back with its format.
QString lineEndBefore(const QTextBlock &block)
{
    const QVariant end = block.charFormat().property(kLineEndProperty);
    return end.isValid() ? end.toString() : LineEnds::typedLineEnd();
}

QTextCharFormat formatFor(QStringView lineEnd)
{
    QTextCharFormat format;
    if (!lineEnd.isEmpty() && lineEnd != LineEnds::typedLineEnd())
        format.setProperty(kLineEndProperty, lineEnd.toString());
    return format;
}

// Inserts document text at `cursor`. The box splits text at the same
// characters as LineEnds and gives each break the format the text goes in
// with; so lines that end alike go in as one piece.
void insertDocumentText(QTextCursor &cursor, QStringView text)
{
    QStringView current;
    qsizetype pieceStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > pieceStart)
            cursor.insertText(text.mid(pieceStart, end - pieceStart).toString(), formatFor(current));
        pieceStart = end;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int length = LineEnds::breakLength(text, i);
        if (length == 0)
            continue;
        const QStringView end = text.mid(i, length);
        if (!current.isNull() && end != current)
            flush(i);
        current = end;
        i += length - 1;
    }
    flush(text.size());
}

// Text typed with the keys or an input method: each line break in it,
// a line separator too, is a line end typed.
QString typedText(QStringView text)
{
    QString typed;
    typed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int length = text.at(i) == QChar::LineSeparator ? 1 : LineEnds::breakLength(text, i);
        if (length == 0) {
            typed += text.at(i);
            continue;
        }
        typed += LineEnds::typedLineEnd();
        i += length - 1;
    }
    return typed;
}

} // namespace

EditorTextBox::EditorTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    useStillScrollBars(this);
    // Its first document is laid out as every later one.
    QTextDocument *first = document();
    showNewDocument()->setUndoRedoEnabled(true);
    delete first;
}

QTextDocument *EditorTextBox::showNewDocument()
{
    auto *fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new EditorDocumentLayout(fresh));
    fresh->setDefaultFont(font());
    fresh->setDocumentMargin(document()->documentMargin());
    fresh->setDefaultTextOption(document()->defaultTextOption());
    fresh->setUndoRedoEnabled(false);
    showDocument(fresh);
    return fresh;
}

void EditorTextBox::showDocument(QTextDocument *shown)
{
    // The box would delete its first document on the swap; keep it ours.
    document()->setParent(this);
    // The box lays out every line of a document it is handed; an empty one
    // costs nothing, and it fills with the layout the box keeps up to date.
    setDocument(shown);
    static_cast<EditorDocumentLayout *>(shown->documentLayout())->setLineWidth(viewport()->width());
}

void EditorTextBox::finishLoading(QTextDocument *loaded)
{
    loaded->setUndoRedoEnabled(true);
    loaded->setModified(false);
    QTextCursor start = textCursor();
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
}

void EditorTextBox::setDocumentText(const QString &text)
{
    QTextDocument *old = document();
    QTextDocument *fresh = showNewDocument();
    delete old;
    QTextCursor cursor(fresh);
    cursor.beginEditBlock();
    insertDocumentText(cursor, text);
    cursor.endEditBlock();
    finishLoading(fresh);
}

bool EditorTextBox::loadDocument(QFile &file, TextEncoding &encoding)
{
    // The file is read into a document of its own; the open one is kept
    // aside, with its undo steps, caret and scroll position, and comes back
    // if any read fails. Nobody sees either change: the box is not painted
    // before this returns, and its change signals stay quiet.
    const QSignalBlocker quiet(this);
    QTextDocument *kept = document();
    const QTextCursor keptCursor = textCursor();
    const QPoint keptScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const auto failed = [&] {
        if (QTextDocument *partial = document(); partial != kept) {
            showDocument(kept);
            delete partial;
        }
        setTextCursor(keptCursor);
        horizontalScrollBar()->setValue(keptScroll.x());
        verticalScrollBar()->setValue(keptScroll.y());
        return false;
    };
    // Most files are UTF-8; any other is read again as Windows-1252 as soon
    // as a byte shows that it is not.
    for (const TextEncoding tried : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
        if (!file.seek(0))
            return failed();
        QTextDocument *previousTry = document() == kept ? nullptr : document();
        QTextDocument *fresh = showNewDocument();
        delete previousTry;
        TextDecoder decoder(tried);
        QTextCursor cursor(fresh);
        cursor.beginEditBlock();
        QString held; // a CR that may be the start of a CR LF
        for (;;) {
            const QByteArray bytes = file.read(kReadPiece);
            if (file.error() != QFileDevice::NoError) {
                cursor.endEditBlock();
                return failed();
            }
            if (bytes.isEmpty())
                break;
            QString text = held + decoder.decode(bytes);
            if (!decoder.ok())
                break;
            held.clear();
            if (text.endsWith(QLatin1Char('\r'))) {
                held = QStringLiteral("\r");
                text.chop(1);
            }
            insertDocumentText(cursor, text);
        }
        insertDocumentText(cursor, held);
        cursor.endEditBlock();
        if (decoder.finish()) {
            delete kept;
            finishLoading(fresh);
            encoding = tried;
            return true;
        }
    }
    return failed(); // not reached: Windows-1252 takes any byte
}

QString EditorTextBox::documentText(int from, int to) const
{
    from = std::clamp(from, 0, boxSize());
    to = std::clamp(to, from, boxSize());
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        const int breakAt = block.position() + block.length() - 1;
        text += QStringView(block.text()).mid(start - block.position(), std::min(to, breakAt) - start);
        if (breakAt < to && block.next().isValid())
            text += lineEndBefore(block.next());
    }
    return text;
}

void EditorTextBox::forEachDocumentPiece(const TextFileCodec::PieceVisitor &visit) const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!visit(block.text()))
            return;
        if (block.next().isValid() && !visit(lineEndBefore(block.next())))
            return;
    }
}

QString EditorTextBox::selectedDocumentText() const
{
    const QTextCursor cursor = textCursor();
    return documentText(cursor.selectionStart(), cursor.selectionEnd());
}

void EditorTextBox::replaceSelection(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertDocumentText(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int EditorTextBox::findInBox(const QString &needle, int from) const
{
    TextSearch search(needle);
    return int(findInRawText(*document(), search, from));
}

void EditorTextBox::keyPressEvent(QKeyEvent *event)
{
    // Qt's own line break would take the format of the text beside it, and
    // with it that text's line end, and Shift+Enter would put a line
    // separator in: every line break typed is a line end of its own.
    const QString text = event->text();
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        replaceSelection(LineEnds::typedLineEnd());
        event->accept();
        return;
    }
    if (text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)) {
        replaceSelection(typedText(text));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // A composition over a selection removes the selection as it starts and
    // puts its text in as it ends; the two are one step to undo.
    const bool startsOverSelection
        = textCursor().hasSelection() && (!event->preeditString().isEmpty() || !event->commitString().isEmpty());
    if (event->commitString().isEmpty() || event->replacementLength() != 0) {
        const int stepsBefore = document()->availableUndoSteps();
        QPlainTextEdit::inputMethodEvent(event);
        if (event->preeditString().isEmpty()) // the composition was given up
            m_compositionStep = -1;
        else if (startsOverSelection && document()->availableUndoSteps() != stepsBefore)
            m_compositionStep = document()->availableUndoSteps();
        return;
    }
    QTextCursor cursor = textCursor();
    if (m_compositionStep == document()->availableUndoSteps())
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertDocumentText(cursor, typedText(event->commitString()));
    cursor.endEditBlock();
    setTextCursor(cursor);
    m_compositionStep = -1;
    // What is left of the event: the next composition, if any.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&rest);
    event->accept();
}

void EditorTextBox::resizeEvent(QResizeEvent *event)
{
    // Unwrapped lines keep their width: only those laid out before are laid
    // out again, where Qt's box would make a layout for every line.
    static_cast<EditorDocumentLayout *>(document()->documentLayout())->setLineWidth(viewport()->width());
    if (lineWrapMode() == NoWrap && event->oldSize().width() != event->size().width()) {
        QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
}

QMimeData *EditorTextBox::createMimeDataFromSelection() const
{
    auto *mime = new QMimeData;
    mime->setText(selectedDocumentText());
    return mime;
}

void EditorTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        replaceSelection(source->text());
}

} // namespace sq
