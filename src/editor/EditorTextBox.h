#pragma once
#include "LineEnds.h"
#include <QPlainTextEdit>

namespace sq {

// The editor's text box. It shows each line end as a line, and keeps the
// characters each one stood for (LineEnds), so the document's text is
// exactly what was read, plus what the user changed. Everything that puts
// text into the box or takes it out (the clipboard, a drag, the program)
// goes through document text with its real line ends.
class EditorTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorTextBox(QWidget *parent = nullptr);

    void setDocumentText(const QString &text);
    QString documentText() const { return m_lineEnds.documentText(); }
    QString selectedDocumentText() const;
    // Replaces the selection (or inserts at the caret), as one undo step.
    void replaceSelection(const QString &documentText);

    // The raw text that the box's cursor positions count in.
    const QString &boxText() const { return m_lineEnds.boxText(); }

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void onContentsChange(int position, int removed, int added);
    void keepInStepWithBox();

    LineEnds m_lineEnds;
    bool m_settingText = false;
};

} // namespace sq
