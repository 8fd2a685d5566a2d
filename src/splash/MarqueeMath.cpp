// SPDX-License-Identifier: MIT
#include "MarqueeMath.h"
#include <algorithm>
#include <cmath>

namespace sq::marquee {

double pixelsToTwips(double pixels, double dotsPerInch)
{
    return dotsPerInch > 0 ? pixels * kTwipsPerInch / dotsPerInch : 0.0;
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

QString padCaption(const QString &caption, double minimumWidth, const TextWidth &width)
{
    QString text = caption + QString(caption.size(), QLatin1Char(' '));
    double current = width(text);
    if (current >= minimumWidth || text.size() >= kLongestPadding)
        return text;
    const double space = width(QStringLiteral(" "));
    if (!(space > 0))
        return text; // blanks that take no room would never reach the width

    // Jump to just short of the answer rather than measuring a text that
    // grows by one blank at a time, then settle on the first wide enough.
    const double missing = std::min((minimumWidth - current) / space, double(kLongestPadding));
    // Compared first: a NaN (infinite widths) jumps nowhere.
    const qsizetype jump = missing > 1 ? qsizetype(missing) - 1 : 0;
    text += QString(std::min<qsizetype>(jump, kLongestPadding - text.size()), QLatin1Char(' '));
    current = width(text);
    while (current < minimumWidth && text.size() < kLongestPadding) {
        text += QLatin1Char(' ');
        const double wider = width(text);
        if (!(wider > current))
            break;
        current = wider;
    }
    const qsizetype shortest = 2 * caption.size();
    while (text.size() > shortest && width(text.chopped(1)) >= minimumWidth)
        text.chop(1);
    return text;
}

QString characterAt(const QString &text, int position)
{
    if (position < 1 || position > text.size())
        return QString();
    const QChar c = text.at(position - 1);
    if (c.isHighSurrogate() && position < text.size() && text.at(position).isLowSurrogate())
        return text.mid(position - 1, 2);
    return QString(c);
}

int stepAdvance(double wideLetterWidth, double characterWidth)
{
    const double wide = roundHalfEven(wideLetterWidth);
    const double narrow = roundHalfEven(characterWidth);
    if (!(narrow > 0))
        return 1;
    const double quotient = std::trunc(wide / narrow);
    if (!(quotient >= 1))
        return 1;
    return int(std::min(quotient, double(kLongestPadding)));
}

int nextScrollPosition(const QString &text, int position, int advance)
{
    qint64 next = qint64(position) + qint64(std::max(advance, 1));
    if (next >= 2 && next <= text.size() && text.at(int(next) - 1).isLowSurrogate()
        && text.at(int(next) - 2).isHighSurrogate())
        ++next;
    return next > text.size() ? 1 : int(next);
}

QString rotatedCaption(const QString &text, int position)
{
    return text.mid(position - 1) + text.left(position);
}

double fitFontSize(double points, double lastHeight, double height, const LetterHeight &letterHeight)
{
    if (lastHeight == 0)
        lastHeight = height;
    // A size off the quarter points takes a short last step onto a limit.
    double size = points;
    if (lastHeight <= height && letterHeight(size) < height) {
        while (letterHeight(size) <= height && size < kLargestFit)
            size = std::min(size + kFontStep, kLargestFit);
    } else {
        while (letterHeight(size) >= height && size > kSmallestFit)
            size = std::max(size - kFontStep, kSmallestFit);
    }
    return size;
}

} // namespace sq::marquee
