// SPDX-License-Identifier: MIT
#include "MarqueeMath.h"
#include <algorithm>
#include <cmath>
#include <map>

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

namespace {

// The first k in [0, last] at which `stops(k)` holds, for a condition that
// once true stays true (letters do not get lower in a larger font). Starts
// from a guess and gallops from it, so a good guess costs two or three
// measurements where counting up from 0 would cost k + 1; each is a font
// the platform has to realise.
template <class Stops>
long firstStop(long guess, long last, Stops stops)
{
    std::map<long, bool> known;
    const auto at = [&](long k) {
        const auto it = known.find(k);
        return it != known.end() ? it->second : known.emplace(k, stops(k)).first->second;
    };
    long below = -1, above = last; // !stops(below) (or none), stops(above)
    guess = std::clamp(guess, 0L, last);
    if (at(guess)) {
        above = guess;
        for (long step = 1; above > 0;) {
            const long k = std::max(above - step, 0L);
            if (!at(k)) {
                below = k;
                break;
            }
            above = k;
            step *= 2;
        }
    } else {
        below = guess;
        for (long step = 1; below < last;) {
            const long k = std::min(below + step, last);
            if (at(k)) {
                above = k;
                break;
            }
            below = k;
            step *= 2;
        }
    }
    while (above - below > 1) {
        const long middle = below + (above - below) / 2;
        (at(middle) ? above : below) = middle;
    }
    return above;
}

} // namespace

double fitFontSize(double points, double lastHeight, double height, const LetterHeight &letterHeight)
{
    if (lastHeight == 0)
        lastHeight = height;
    // A size off the quarter points takes a short last step onto a limit.
    const double first = letterHeight(points);
    // Letters grow about in proportion to the size: where this one should
    // just reach the height, in steps from `points`.
    const double proportional = first > 0 ? points * height / first : points;
    if (lastHeight <= height && first < height) {
        if (points >= kLargestFit)
            return points;
        const auto size = [points](long k) { return std::min(points + double(k) * kFontStep, kLargestFit); };
        const long last = long(std::ceil((kLargestFit - points) / kFontStep));
        const long guess = long(std::floor((proportional - points) / kFontStep)) + 1;
        return size(firstStop(
            guess, last, [&](long k) { return k > 0 && (letterHeight(size(k)) > height || size(k) >= kLargestFit); }));
    }
    if (first < height || points <= kSmallestFit)
        return points;
    const auto size = [points](long k) { return std::max(points - double(k) * kFontStep, kSmallestFit); };
    const long last = long(std::ceil((points - kSmallestFit) / kFontStep));
    const long guess = long(std::ceil((points - proportional) / kFontStep));
    return size(firstStop(
        guess, last, [&](long k) { return k > 0 && (letterHeight(size(k)) < height || size(k) <= kSmallestFit); }));
}

} // namespace sq::marquee
