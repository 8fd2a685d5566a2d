// SPDX-License-Identifier: MIT
#include "EditorDocumentLayout.h"
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <map>

namespace sq {

// The widths of the laid-out lines, in 1/64 px, and how many lines have
// each. A change of font or of the whole text starts a new generation:
// the widths recorded before no longer count, but the widest of them holds
// until its line is laid out again or goes, as the width Qt's layout
// reports holds, so that the view does not jump meanwhile.
struct EditorDocumentLayout::Tally {
    std::map<int, int> counts;
    quint64 generation = 0;
    int held = -1;

    int widest() const { return std::max(counts.empty() ? -1 : counts.rbegin()->first, held); }
    void renew()
    {
        held = widest();
        counts.clear();
        ++generation;
    }

    void add(int width) { ++counts[width]; }
    void remove(int width)
    {
        const auto it = counts.find(width);
        if (it != counts.end() && --it->second == 0)
            counts.erase(it);
    }
};

namespace {

using Tally = EditorDocumentLayout::Tally;

// The width recorded for one block. The document deletes it with its
// block, which takes the width out of the tally.
class RecordedWidth : public QTextBlockUserData {
public:
    explicit RecordedWidth(std::shared_ptr<Tally> tally) : m_tally(std::move(tally)) {}
    ~RecordedWidth() override { forget(); }

    void record(int width)
    {
        forget();
        m_tally->add(width);
        m_width = width;
        m_generation = m_tally->generation;
    }

private:
    void forget()
    {
        if (m_width >= 0 && m_generation == m_tally->generation)
            m_tally->remove(m_width);
        else if (m_width >= 0 && m_width >= m_tally->held)
            m_tally->held = -1;
        m_width = -1;
    }

    std::shared_ptr<Tally> m_tally;
    int m_width = -1;
    quint64 m_generation = 0;
};

} // namespace

EditorDocumentLayout::EditorDocumentLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document), m_tally(std::make_shared<Tally>())
{}

qreal EditorDocumentLayout::widest() const
{
    return qMax(0, m_tally->widest()) / 64.0;
}

QSizeF EditorDocumentLayout::documentSize() const
{
    return {qMax(m_lineWidth, widest()), QPlainTextDocumentLayout::documentSize().height()};
}

QRectF EditorDocumentLayout::frameBoundingRect(QTextFrame *) const
{
    return {0, 0, qMax(m_lineWidth, widest()), qreal(INT_MAX)};
}

void EditorDocumentLayout::setLineWidth(qreal width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    // A line with a width recorded has a layout; no other has lines.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.userData()) {
            block.clearLayout();
            block.setLineCount(block.isVisible() ? 1 : 0);
        }
    }
    emit update();
}

QRectF EditorDocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    // Laid out here, Qt's layout finds it laid out and leaves it.
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<EditorDocumentLayout *>(this)->layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void EditorDocumentLayout::layOut(const QTextBlock &block)
{
    QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    const QTextOption option = doc->defaultTextOption();
    QTextLayout *layout = block.layout();
    layout->setTextOption(option);

    qreal lineWidth = m_lineWidth;
    if (lineWidth <= 0)
        lineWidth = qreal(INT_MAX);
    lineWidth -= 2 * margin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        lineWidth -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));

    qreal y = 0;
    qreal width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(margin, y));
        y += line.height();
        if (line.leading() < 0)
            y += qCeil(line.leading());
        width = qMax(width, line.naturalTextWidth() + 2 * margin);
    }
    layout->endLayout();

    const QSizeF before = documentSize();
    const_cast<QTextBlock &>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    auto *recorded = dynamic_cast<RecordedWidth *>(block.userData());
    if (!recorded) {
        recorded = new RecordedWidth(m_tally);
        const_cast<QTextBlock &>(block).setUserData(recorded);
    }
    recorded->record(qRound(width * 64));

    // Lines laid out while the box answers this signal are not signalled
    // again: the box reads the size once it has laid them out.
    if (documentSize() != before && !m_sizeSignalled) {
        m_sizeSignalled = true;
        emit documentSizeChanged(documentSize());
        m_sizeSignalled = false;
    }
}

void EditorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *doc = document();
    if (from == 0 && charsAdded >= doc->characterCount() - 1) {
        // New text or a new font throughout: no width recorded still holds.
        m_tally->renew();
    }
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(qMax(0, from + charsRemoved + charsAdded - 1));
    if (first == last && doc->blockCount() == m_blockCount && first.isValid() && first.length()) {
        // An edit inside one line: laid out again in place, as Qt would.
        const qreal height = blockBoundingRect(first).height();
        layOut(first);
        if (blockBoundingRect(first).height() == height) {
            emit updateBlock(first);
            return;
        }
        emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    m_blockCount = doc->blockCount();
}

} // namespace sq
