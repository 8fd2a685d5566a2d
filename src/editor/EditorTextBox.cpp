#include "EditorTextBox.h"
#include <QMimeData>
#include <QTextDocument>

namespace sq {

EditorTextBox::EditorTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &EditorTextBox::onContentsChange);
}

void EditorTextBox::setDocumentText(const QString &text)
{
    m_settingText = true;
    setPlainText(m_lineEnds.load(text));
    m_settingText = false;
    keepInStepWithBox();
}

QString EditorTextBox::selectedDocumentText() const
{
    const QTextCursor cursor = textCursor();
    return m_lineEnds.documentText(cursor.selectionStart(), cursor.selectionEnd());
}

void EditorTextBox::replaceSelection(const QString &text)
{
    QTextCursor cursor = textCursor();
    const QString box = m_lineEnds.replace(cursor.selectionStart(), cursor.selectionEnd(), text);
    m_settingText = true;
    cursor.insertText(box);
    m_settingText = false;
    setTextCursor(cursor);
    keepInStepWithBox();
}

void EditorTextBox::keepInStepWithBox()
{
    // The box turns exactly the characters LineEnds knows into breaks. Should
    // a later Qt differ, take the box's own text as a whole-text change.
    const QString now = document()->toRawText();
    if (now != m_lineEnds.boxText())
        m_lineEnds.boxChanged(now, 0, int(m_lineEnds.boxText().size()), int(now.size()));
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

void EditorTextBox::onContentsChange(int position, int removed, int added)
{
    if (!m_settingText)
        m_lineEnds.boxChanged(document()->toRawText(), position, removed, added);
}

} // namespace sq
