// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

namespace sq {

// The text box shows every line end as a paragraph break, whatever it was
// in the file: CR LF, a lone LF or CR, or one of the few other characters
// that the box also turns into a break. These say which characters make a
// break and what one typed in the box stands for; the box keeps, block by
// block, the line end each break stood for.
class LineEnds {
public:
    static constexpr QChar Break = QChar::ParagraphSeparator;
    // What a line end typed in the box (Enter) stands for.
    static QString typedLineEnd() { return QStringLiteral("\r\n"); }
    // How many characters of `text` from `i` on make one break: 2 for CR LF,
    // 1 for any other break character, 0 when text[i] is no break.
    static int breakLength(QStringView text, qsizetype i);
};

} // namespace sq
