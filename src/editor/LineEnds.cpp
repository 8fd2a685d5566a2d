// SPDX-License-Identifier: MIT
#include "LineEnds.h"
#include <algorithm>

namespace sq {

namespace {

// Characters the box turns into a break when they are put into it.
bool isBreakChar(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0
        || c.unicode() == 0xFDD1;
}

struct Split {
    QString box;
    QStringList ends;
};

Split split(const QString &text)
{
    Split s;
    s.box.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const int length = LineEnds::breakLength(text, i);
        if (length == 0) {
            s.box.append(text.at(i));
            continue;
        }
        s.ends << text.mid(i, length);
        i += length - 1;
        s.box.append(LineEnds::Break);
    }
    return s;
}

int breaksIn(const QString &box, int from, int to)
{
    return int(QStringView(box).mid(from, to - from).count(LineEnds::Break));
}

} // namespace

int LineEnds::breakLength(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (!isBreakChar(c))
        return 0;
    return c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
}

QString LineEnds::load(const QString &documentText)
{
    Split s = split(documentText);
    m_box = std::move(s.box);
    m_ends = std::move(s.ends);
    return m_box;
}

QString LineEnds::documentText(int from, int to) const
{
    from = std::clamp(from, 0, int(m_box.size()));
    to = std::clamp(to, from, int(m_box.size()));
    int end = breaksIn(m_box, 0, from);
    QString text;
    text.reserve(to - from);
    for (int i = from; i < to; ++i) {
        const QChar c = m_box.at(i);
        if (c == Break)
            text += end < m_ends.size() ? m_ends.at(end++) : typedLineEnd();
        else
            text.append(c);
    }
    return text;
}

QString LineEnds::replace(int from, int to, const QString &documentText)
{
    from = std::clamp(from, 0, int(m_box.size()));
    to = std::clamp(to, from, int(m_box.size()));
    Split inserted = split(documentText);
    const int first = breaksIn(m_box, 0, from);
    const int removed = breaksIn(m_box, from, to);
    m_ends.erase(m_ends.begin() + first, m_ends.begin() + first + removed);
    for (int i = 0; i < inserted.ends.size(); ++i)
        m_ends.insert(first + i, inserted.ends.at(i));
    m_box.replace(from, to - from, inserted.box);
    return inserted.box;
}

void LineEnds::boxChanged(const QString &now, int position, int removed, int added)
{
    const QString &old = m_box;
    const int oldSize = int(old.size());
    const int newSize = int(now.size());
    position = std::clamp(position, 0, std::min(oldSize, newSize));
    // The box counts a paragraph end after the last line that is not in
    // its text.
    removed = std::clamp(removed, 0, oldSize - position);
    added = std::clamp(added, 0, newSize - position);
    if (oldSize - removed != newSize - added) {
        // A report that does not fit: take everything after `position`
        // that differs.
        int suffix = 0;
        while (suffix < std::min(oldSize, newSize) - position
               && old.at(oldSize - 1 - suffix) == now.at(newSize - 1 - suffix))
            ++suffix;
        removed = oldSize - position - suffix;
        added = newSize - position - suffix;
    }
    // Whole-text reports (formats, the box's own bookkeeping) would
    // otherwise reset every line end; keep what did not change. Only the
    // reported start tells which of two equal breaks went, so narrowing
    // never moves a change outside the report.
    while (removed > 0 && added > 0 && old.at(position) == now.at(position)) {
        ++position;
        --removed;
        --added;
    }
    while (removed > 0 && added > 0 && old.at(position + removed - 1) == now.at(position + added - 1)) {
        --removed;
        --added;
    }

    const int first = breaksIn(old, 0, position);
    const int gone = breaksIn(old, position, position + removed);
    const int come = breaksIn(now, position, position + added);
    m_ends.erase(m_ends.begin() + first, m_ends.begin() + first + gone);
    for (int i = 0; i < come; ++i)
        m_ends.insert(first, typedLineEnd());
    m_box = now;
}

} // namespace sq
