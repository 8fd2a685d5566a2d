// SPDX-License-Identifier: MIT
#include "ut_time/MessageLabel.h"
#include <QEvent>
#include <QPainter>

namespace sq {

namespace {

// Shows a caption as a heading, its first word, on a line of its own, with the rest wrapped below.
// Painting and the width search both break lines through displayLines(), so the text is drawn with
// the breaks it was measured with. Height comes from the line count given at construction, not
// from the text, and is fixed again when the font changes.
QStringList wrapWords(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the width still gets a line of its own, unbroken; the empty check
        // keeps a blank line from preceding it.
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

MessageLabel::MessageLabel(const QString &caption, int lines, QWidget *parent)
    : QLabel(caption, parent), m_lines(qMax(1, lines))
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedHeight(requiredHeight());
    setAccessibleName(spokenText());
}

QString MessageLabel::spokenText() const
{
    return heading() + QLatin1Char(' ') + sentence();
}

QString MessageLabel::heading() const
{
    const int blank = text().indexOf(QLatin1Char(' '));
    return blank < 0 ? text() : text().left(blank);
}

QString MessageLabel::sentence() const
{
    // "Note  disk full" gives "disk full": the cut keeps the blanks and trimming drops them. A
    // caption without a blank is all heading.
    const int blank = text().indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text().mid(blank).trimmed();
}

QStringList MessageLabel::displayLines(int width) const
{
    QStringList lines{heading()};
    lines << wrapWords(sentence(), fontMetrics(), width);
    return lines;
}

int MessageLabel::requiredHeight() const
{
    const QMargins margins = contentsMargins();
    return m_lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

// Binary search for the smallest width that keeps to m_lines, which works because widening never
// adds lines. It starts at the widest single word, so none is cut off. With bounds 40 and 200, a
// fit at 120 lowers the upper bound to 120; otherwise the lower becomes 121.
int MessageLabel::narrowestWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int low = metrics.horizontalAdvance(heading());
    for (const QString &word : sentence().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        low = qMax(low, metrics.horizontalAdvance(word));
    int high = qMax(low, metrics.horizontalAdvance(sentence()));
    while (low < high) {
        const int mid = (low + high) / 2;
        if (displayLines(mid).size() <= m_lines)
            high = mid;
        else
            low = mid + 1;
    }
    const QMargins margins = contentsMargins();
    return low + margins.left() + margins.right();
}

QSize MessageLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize MessageLabel::minimumSizeHint() const
{
    return QSize(narrowestWidth(), requiredHeight());
}

void MessageLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : displayLines(area.width())) {
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
}

void MessageLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The fixed height and the size hints both derive from font metrics, so layouts must ask
        // again.
        setFixedHeight(requiredHeight());
        updateGeometry();
    }
}

} // namespace sq
