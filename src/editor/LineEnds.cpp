// SPDX-License-Identifier: MIT
#include "LineEnds.h"

namespace sq {

namespace {

// Characters the box turns into a break when they are put into it.
bool isBreakChar(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0
        || c.unicode() == 0xFDD1;
}

} // namespace

int LineEnds::breakLength(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (!isBreakChar(c))
        return 0;
    return c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
}

} // namespace sq
