// SPDX-License-Identifier: MIT
#pragma once
#include <QPlainTextDocumentLayout>
#include <memory>

namespace sq {

// The editor's plain text layout. Qt's own finds the widest line again, by
// visiting every line of the document, each time the widest one gets
// narrower; in a long document that was most of what a typed Backspace
// cost, and it made a layout object for every line it passed. This one lays
// out each line as Qt's does and keeps a tally of the widths of the lines
// laid out, so the widest is known at once, and it draws and scrolls the
// same. A new width of the box lays out again only the lines laid out
// before, where Qt's made a layout object for every line.
class EditorDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit EditorDocumentLayout(QTextDocument *document);

    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The width lines are laid out in: the box's viewport's.
    void setLineWidth(qreal width);

    struct Tally;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock &block);
    qreal widest() const;

    std::shared_ptr<Tally> m_tally;
    qreal m_lineWidth = 0;
    // The block count Qt's layout last saw: it tells apart the edits it
    // handles in place from those that move lines.
    int m_blockCount = 1;
    bool m_sizeSignalled = false;
};

} // namespace sq
