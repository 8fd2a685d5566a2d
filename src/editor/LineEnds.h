// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

namespace sq {

// The text box shows every line end as a paragraph break, whatever it was
// in the file: CR LF, a lone LF or CR, or one of the few other characters
// that the box also turns into a break. This remembers, break by break,
// the characters each one stands for, so that the document's text (and so
// the file's bytes) survives the trip through the box unchanged.
//
// "Box text" is the box's raw text, with QChar::ParagraphSeparator for each
// break; "document text" is the text with its real line ends. Positions
// are box positions throughout, as the box's cursor counts them.
class LineEnds {
public:
    static constexpr QChar Break = QChar::ParagraphSeparator;
    // What a line end typed in the box (Enter) stands for.
    static QString typedLineEnd() { return QStringLiteral("\r\n"); }
    // How many characters of `text` from `i` on make one break: 2 for CR LF,
    // 1 for any other break character, 0 when text[i] is no break.
    static int breakLength(QStringView text, qsizetype i);

    // Takes `documentText` as the whole document; returns the box text.
    QString load(const QString &documentText);

    const QString &boxText() const { return m_box; }
    QString documentText() const { return documentText(0, m_box.size()); }
    // The document text of the box range [from, to).
    QString documentText(int from, int to) const;

    // The program replaces the box range [from, to) with `documentText`
    // (a paste, say). Returns the box text to put there; its breaks keep
    // the line ends they had in `documentText`.
    QString replace(int from, int to, const QString &documentText);

    // The box changed by itself (typing, undo, a drag) and now holds
    // `boxText`; the box reports that `removed` characters at `position`
    // gave way to `added` ones. Breaks that were removed are forgotten and
    // new ones are typed line ends (so is a break that an undo brings
    // back). Breaks outside the change keep their line ends, also where
    // the report is wider than what really changed.
    void boxChanged(const QString &boxText, int position, int removed, int added);

    int breakCount() const { return int(m_ends.size()); }

private:
    QString m_box;
    QStringList m_ends; // one per Break in m_box, in order
};

} // namespace sq
