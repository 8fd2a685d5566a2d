// SPDX-License-Identifier: MIT
#pragma once
#include "LineEnds.h"
#include "TextFileCodec.h"
#include <QPlainTextEdit>

class QFile;

namespace sq {

// The editor's text box. It shows each line end as a line, and keeps the
// characters each one stood for, so the document's text is exactly what
// was read, plus what the user changed. Everything that puts text into the
// box or takes it out (the clipboard, a drag, the program) goes through
// document text with its real line ends.
//
// Each break character's format carries the line end it stands for (none:
// a typed CR LF). Every way of editing the box (keys, the context menu, a
// drag, an input method, undo) then leaves the breaks it does not remove,
// and their line ends, as they were, and no edit costs more than the box's
// own work.
class EditorTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorTextBox(QWidget *parent = nullptr);

    void setDocumentText(const QString &text);
    // Reads `file` from its start as the new document; returns false, with
    // the box and its undo steps unchanged, when any of it cannot be read.
    bool loadDocument(QFile &file, TextEncoding &encoding);
    QString documentText() const { return documentText(0, boxSize()); }
    // The document text of the box range [from, to).
    QString documentText(int from, int to) const;
    // The document text in pieces, for writing it without a copy of it all.
    void forEachDocumentPiece(const TextFileCodec::PieceVisitor &visit) const;
    QString selectedDocumentText() const;
    // Replaces the selection (or inserts at the caret), as one undo step.
    void replaceSelection(const QString &documentText);

    // The length of the raw text that the box's cursor positions count in.
    int boxSize() const { return document()->characterCount() - 1; }
    // findText() over that raw text.
    int findInBox(const QString &needle, int from) const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows an empty document set up as the box's own, to be filled.
    QTextDocument *showNewDocument();
    void showDocument(QTextDocument *shown);
    void finishLoading(QTextDocument *loaded);

    // The undo step count just after a composition removed the selection.
    int m_compositionStep = -1;
};

} // namespace sq
