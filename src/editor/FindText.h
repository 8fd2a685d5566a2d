// SPDX-License-Identifier: MIT
#pragma once
#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>

namespace sq {

// 0-based index of the first occurrence of `needle` in `text` that starts
// at or after `from`, or -1. Letters that differ only in case match, by the
// case rules of `locale` (so in Turkish, I matches ı and not i).
//
// Each character is compared through its own lower-case form; a character
// whose lower case would be longer (İ outside Turkish) is compared through
// its simple lower case, so indexes in the text never shift.
int findText(const QString &text, const QString &needle, int from, const QLocale &locale = QLocale());

// The same search over a text that comes a piece at a time, such as the
// lines of a document, so that no copy of all of it is needed.
class TextSearch {
public:
    // Pieces of about this many characters fold quickly and stay small.
    static constexpr qsizetype kPiece = 64 * 1024;

    explicit TextSearch(const QString &needle, const QLocale &locale = QLocale());
    qsizetype needleSize() const { return m_size; }
    // The index in `text` of the first match that starts at or after
    // `from`, or -1.
    qsizetype indexIn(QStringView text, qsizetype from);

private:
    QLocale m_locale;
    qsizetype m_size;
    QString m_needle; // folded
    // The characters below 128 that lower to the needle's first.
    std::array<char16_t, 2> m_first{0xFFFF, 0xFFFF};
};

// The first match at or after `from` in a text of `size` characters that
// `pieceOf(start, end)` hands over a piece at a time, or -1. The text is
// folded a piece at a time from `from` on, so that a match close by is
// found without folding the rest of a long document; each piece reaches
// far enough to hold any match that starts inside it.
template <typename PieceOf>
qsizetype findInPieces(TextSearch &search, qsizetype size, qsizetype from, PieceOf &&pieceOf)
{
    const qsizetype lastStart = size - search.needleSize();
    if (search.needleSize() == 0 || from < 0 || from > lastStart)
        return -1;
    for (qsizetype start = from; start <= lastStart; start += TextSearch::kPiece) {
        const qsizetype end = std::min(size, start + TextSearch::kPiece + search.needleSize() - 1);
        const qsizetype at = search.indexIn(pieceOf(start, end), 0);
        if (at >= 0)
            return start + at;
    }
    return -1;
}

} // namespace sq
