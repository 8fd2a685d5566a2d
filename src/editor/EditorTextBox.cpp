#include "EditorTextBox.h"
#include "TextSearch.h"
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
    return rangeText(from, to, true);
}

QString EditorTextBox::rangeText(int from, int to, bool realLineEnds) const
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
        if (breakAt < to && block.next().isValid()) {
            if (realLineEnds)
                text += lineEndBefore(block.next());
            else
                text += LineEnds::Break;
        }
    }
    return text;
}

void EditorTextBox::forEachDocumentPiece(const EditorDocument::PieceVisitor &visit) const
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

QString EditorTextBox::boxText(int from, int to) const
{
    return rangeText(from, to, false);
}

int EditorTextBox::findInBox(const QString &needle, int from) const
{
    // Find Next after Find Next reads the same text: keep one copy of it
    // until the next change.
    if (m_boxCopy.isNull())
        m_boxCopy = document()->toRawText();
    return findText(m_boxCopy, needle, from);
}

void EditorTextBox::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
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

QMimeData *EditorTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedDocumentText());
    return data;
}

void EditorTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        replaceSelection(source->text());
}

} // namespace sq
