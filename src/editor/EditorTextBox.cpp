// SPDX-License-Identifier: MIT
#include "EditorTextBox.h"
#include "FindText.h"
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace sq {

namespace {

constexpr int kLineEndProperty = QTextFormat::UserProperty + 1;
constexpr qint64 kReadPiece = 1024 * 1024;

QString lineEndBefore(const QTextBlock &block)
{
    const QVariant end = block.blockFormat().property(kLineEndProperty);
    return end.isValid() ? end.toString() : LineEnds::typedLineEnd();
}

QTextBlockFormat formatFor(QTextBlockFormat format, QStringView lineEnd)
{
    if (lineEnd == LineEnds::typedLineEnd())
        format.clearProperty(kLineEndProperty);
    else
        format.setProperty(kLineEndProperty, lineEnd.toString());
    return format;
}

// Inserts document text at `cursor`. The box splits text at the same
// characters as LineEnds, and each block it makes takes the format of the
// block it splits; so lines that end alike go in as one piece, and only a
// change of line end needs a block of its own.
void insertDocumentText(QTextCursor &cursor, QStringView text)
{
    QString current = lineEndBefore(cursor.block());
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int length = LineEnds::breakLength(text, i);
        if (length == 0)
            continue;
        const QStringView end = text.mid(i, length);
        if (end != current) {
            if (i > pieceStart)
                cursor.insertText(text.mid(pieceStart, i - pieceStart).toString());
            cursor.insertBlock(formatFor(cursor.blockFormat(), end));
            current = end.toString();
            pieceStart = i + length;
        }
        i += length - 1;
    }
    if (pieceStart < text.size())
        cursor.insertText(text.mid(pieceStart).toString());
}

} // namespace

// Qt keeps one of two merged blocks: the first, unless it is empty, when
// the second stays and brings the line end of the break that went. The
// breaks before the first lines an edit touches lie outside it, so their
// line ends are noted before the edit and put back after it. An undo or a
// redo brings back what it had itself, and adds no undo step.
class EditorTextBox::LineEndGuard {
public:
    // `joinEdit`: the edit will be over when restore() runs, and the mend
    // joins its undo step; else restore() runs inside the edit's own.
    LineEndGuard(EditorTextBox &box, bool joinEdit) : m_box(box), m_join(joinEdit)
    {
        const QTextBlock first = box.document()->findBlock(box.textCursor().selectionStart());
        for (const QTextBlock &block : {first.previous(), first})
            if (block.isValid() && block.previous().isValid())
                m_before.append({block.position(), lineEndBefore(block)});
        m_edit = QObject::connect(box.document(), &QTextDocument::undoCommandAdded, &box, [this] { m_edited = true; });
    }
    ~LineEndGuard() { QObject::disconnect(m_edit); }
    void restore()
    {
        if (m_join && !m_edited)
            return;
        for (const auto &[position, lineEnd] : m_before) {
            const QTextBlock block = m_box.document()->findBlock(position);
            if (block.position() != position || !block.previous().isValid() || lineEndBefore(block) == lineEnd)
                continue;
            QTextCursor mend(block);
            if (m_join)
                mend.joinPreviousEditBlock();
            else
                mend.beginEditBlock();
            mend.setBlockFormat(formatFor(block.blockFormat(), lineEnd));
            mend.endEditBlock();
        }
    }

private:
    EditorTextBox &m_box;
    bool m_join;
    QList<QPair<int, QString>> m_before;
    QMetaObject::Connection m_edit;
    bool m_edited = false;
};

EditorTextBox::EditorTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_boxCopy = QString(); });
}

void EditorTextBox::startLoading()
{
    setPlainText(QString());
    document()->setUndoRedoEnabled(false);
}

void EditorTextBox::finishLoading()
{
    document()->setUndoRedoEnabled(true);
    document()->setModified(false);
    QTextCursor start = textCursor();
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
}

void EditorTextBox::setDocumentText(const QString &text)
{
    startLoading();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    insertDocumentText(cursor, text);
    cursor.endEditBlock();
    finishLoading();
}

bool EditorTextBox::loadDocument(QFile &file, TextEncoding &encoding)
{
    // Most files are UTF-8; any other is read again as Windows-1252 as soon
    // as a byte shows that it is not.
    for (const TextEncoding tried : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
        if (!file.seek(0))
            return false;
        QByteArray bytes = file.read(kReadPiece);
        if (file.error() != QFileDevice::NoError)
            return false;
        TextDecoder decoder(tried);
        startLoading();
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        QString held; // a CR that may be the start of a CR LF
        while (!bytes.isEmpty() && decoder.ok()) {
            QString text = held + decoder.decode(bytes);
            held.clear();
            if (text.endsWith(QLatin1Char('\r'))) {
                held = QStringLiteral("\r");
                text.chop(1);
            }
            insertDocumentText(cursor, text);
            bytes = file.read(kReadPiece);
        }
        insertDocumentText(cursor, held);
        cursor.endEditBlock();
        finishLoading();
        if (file.error() != QFileDevice::NoError)
            return false;
        if (decoder.finish()) {
            encoding = tried;
            return true;
        }
    }
    return false; // not reached: Windows-1252 takes any byte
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
    LineEndGuard guard(*this, false);
    cursor.removeSelectedText();
    guard.restore();
    insertDocumentText(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int EditorTextBox::findInBox(const QString &needle, int from) const
{
    // Find Next after Find Next reads the same text: keep one copy of it
    // until the next change.
    if (m_boxCopy.isNull())
        m_boxCopy = document()->toRawText();
    return findText(m_boxCopy, needle, from);
}

namespace {
// Whether `event` deletes the break after an empty line, where Qt keeps the
// next line's block. Such a key gets an undo step of its own anyway; here it
// also holds the mend of its line end.
bool deletesBreakAfterEmptyLine(const QTextCursor &caret, QKeyEvent *event)
{
    if (caret.hasSelection())
        return false;
    const bool backward = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine);
    const QTextBlock block = caret.block();
    if (forward)
        return block.length() == 1 && block.next().isValid();
    return backward && caret.atBlockStart() && block.previous().isValid() && block.previous().length() == 1;
}
} // namespace

void EditorTextBox::keyPressEvent(QKeyEvent *event)
{
    QTextCursor step(document());
    const bool ownStep = deletesBreakAfterEmptyLine(textCursor(), event);
    if (ownStep)
        step.beginEditBlock();
    LineEndGuard guard(*this, !ownStep);
    QPlainTextEdit::keyPressEvent(event);
    guard.restore();
    if (ownStep)
        step.endEditBlock();
    // Enter gives the new line the format of the line it split, and so that
    // line's own line end: it gets a typed one, in the same undo step.
    if (!event->matches(QKeySequence::InsertParagraphSeparator))
        return;
    const QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    if (caret.position() != block.position() || !block.previous().isValid()
        || !block.blockFormat().hasProperty(kLineEndProperty))
        return;
    QTextCursor fix(block);
    fix.joinPreviousEditBlock();
    fix.setBlockFormat(formatFor(block.blockFormat(), LineEnds::typedLineEnd()));
    fix.endEditBlock();
}

void EditorTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Its Cut and Delete edit the box while the menu is open.
    LineEndGuard guard(*this, true);
    QPlainTextEdit::contextMenuEvent(event);
    guard.restore();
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
