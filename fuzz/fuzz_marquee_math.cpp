// SPDX-License-Identifier: MIT
// The marquee's arithmetic: padding a caption to the control's width, the
// tick-by-tick walk through it and the font fitting, for any caption and
// any measures.
//
// Input: the caption, then optionally a NUL and the measures (missing bytes
// read as 0; without a NUL a control twice as wide as 200 pixels).
#include "FuzzSupport.h"
#include "splash/MarqueeMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace sq::marquee;
using sq::fuzz::check;

namespace {

// Turns fuzzer bytes into a caption and a set of measures, runs the marquee functions on them and
// compares the results with rules worked out here independently. Reader deals out the parameter
// bytes one after another, so a change to one read shifts what all later reads receive. The text
// that checkPadding returns is the text checkScrolling walks through, and it is then probed again
// with unrestricted positions and steps. checkFontFit runs last, on whatever bytes remain.
class Reader {
public:
    Reader(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    // Past the end this yields 0 without moving m_pos, so a parameter block of any length is
    // usable.
    std::uint8_t byte() { return m_pos < m_size ? std::uint8_t(m_data[m_pos++]) : 0; }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        // Most significant byte first: 01 02 03 04 gives 0x01020304.
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return v;
    }
    // Eight bytes taken as the bits of a double, so NaN, infinities and denormals can all come
    // out.
    double raw()
    {
        std::uint64_t bits = std::uint64_t(u32()) << 32 | u32();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    // Borrowed: the bytes must outlive the reader.
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// Widths in whole twips that add up character by character, so that the
// padding can be worked out exactly; or (`wild`) a measure that depends
// on the length only and may be negative, infinite or NaN.
struct Measure {
    double letters[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    double space = 50;
    double wide = 180; // "W"
    bool wild = false;
    double wildValues[4] = {};

    double letter(QChar c) const
    {
        if (c == QLatin1Char(' '))
            return space;
        if (c == QLatin1Char('W'))
            return wide;
        // Any other unit picks its width by value modulo 8, so "A" (65) takes letters[1].
        return letters[c.unicode() % 8];
    }
    // Without `wild` the width of a text is the sum of its parts, which checkPadding relies on
    // when it adds blanks by multiplication.
    double operator()(const QString &text) const
    {
        // A text of 5 units with wildValues[1] = -3 measures -15. An infinite value times an empty
        // text gives NaN.
        if (wild)
            return wildValues[text.size() % 4] * double(text.size());
        double total = 0;
        for (QChar c : text)
            total += letter(c);
        return total;
    }
};

QString describe(const QString &caption, double minimumWidth)
{
    return QStringLiteral("caption \"%1\" (%2 units), width %3")
        .arg(caption.left(80))
        .arg(caption.size())
        .arg(minimumWidth, 0, 'g', 17);
}

QString checkPadding(const QString &caption, double minimumWidth, const Measure &measure)
{
    const QString padded = padCaption(caption, minimumWidth, [&](const QString &t) { return measure(t); });
    const auto detail
        = [&] { return describe(caption, minimumWidth) + QStringLiteral(" padded to %1").arg(padded.size()); };
    const qsizetype n = caption.size();
    check(padded.startsWith(caption), "padding lost the caption", detail);
    for (qsizetype i = n; i < padded.size(); ++i)
        check(padded[i] == QLatin1Char(' '), "padding is not blanks", detail);
    // At least as many blanks as the caption has units: 5 units pad to 10 or more.
    check(padded.size() >= 2 * n, "caption lost its own blanks", detail);
    check(padded.size() <= std::max<qsizetype>(2 * n, kLongestPadding), "padding beyond the longest", detail);
    // The count below needs widths that add up and a finite target; for anything else only the
    // checks above apply.
    if (measure.wild || !std::isfinite(minimumWidth))
        return padded;

    // One blank at a time until wide enough, worked out in whole twips.
    qsizetype expected = 2 * n;
    const double own = measure(caption) + double(n) * measure.space;
    // Blanks of no width can never reach the target, so then the doubled length stands.
    if (own < minimumWidth && measure.space > 0 && expected < kLongestPadding) {
        // The quotient may underflow or round: settle it on whole blanks.
        double more = std::ceil((minimumWidth - own) / measure.space);
        // A tiny difference can underflow to a quotient of 0 although one blank is still needed.
        if (own + more * measure.space < minimumWidth)
            ++more;
        if (more > 0 && own + (more - 1) * measure.space >= minimumWidth)
            --more;
        // "AB" with letters of 100 and blanks of 50 has own = 300; a width of 420 needs ceil(120 /
        // 50) = 3 more, so 4 + 3 = 7 units if the cap allows. The minimum is taken as double
        // because `more` may not fit a qsizetype.
        expected = qsizetype(std::min(double(expected) + more, double(kLongestPadding)));
    }
    check(padded.size() == expected, "padding is not the first text wide enough",
          [&] { return detail() + QStringLiteral(", expected %1").arg(expected); });
    return padded;
}

// The ticks of the timer, from position 1 round to position 1 again.
void checkScrolling(const QString &text, const Measure &measure)
{
    if (text.isEmpty())
        return;
    const auto width = [&](const QString &t) { return measure(t); };
    const qsizetype size = text.size();
    const auto detail = [&] { return QStringLiteral("text of %1 units").arg(size); };
    int position = 1;
    for (qsizetype tick = 0;; ++tick) {
        // Each step moves on by at least one unit, so the walk must be back at 1 within `size`
        // ticks; the count turns an endless walk into a failure.
        check(tick <= size, "the marquee does not come back to the start", detail);
        const QString current = characterAt(text, position);
        // Two units when the position holds a surrogate pair.
        check(current.size() == 1 || current.size() == 2, "no character at a scroll position", detail);
        const int advance = stepAdvance(width(QStringLiteral("W")), width(current));
        check(advance >= 1 && advance <= kLongestPadding, "step out of range", detail);
        const int next = nextScrollPosition(text, position, advance);
        const auto at = [&] {
            return QStringLiteral("%1, from %2 by %3 to %4").arg(detail()).arg(position).arg(advance).arg(next);
        };
        check(next >= 1 && next <= size, "scroll position out of the text", at);
        // Positions count from 1, so text[next - 1] is the unit at `next` and text[next - 2] the
        // one before it.
        check(!(next >= 2 && text[next - 1].isLowSurrogate() && text[next - 2].isHighSurrogate()),
              "scroll position inside a surrogate pair", at);
        if (next != 1) {
            // One unit more than the advance is allowed, for stepping over the second half of a
            // pair.
            check(next - position == advance || next - position == advance + 1, "the step is not the advance", at);
        } else {
            // With 10 units, a step of 2 may wrap from 8 but not from 7.
            check(qint64(position) + advance > size - 1, "wrapped before the end", at);
        }
        // Rotating costs a copy of the text: look at the first ticks only.
        if (tick < 64) {
            const QString shown = rotatedCaption(text, next);
            check(shown.size() == size + 1 && shown.startsWith(characterAt(text, next)),
                  "the control does not show the text from the position", at);
        }
        position = next;
        // Tested after the step, since the walk also begins at 1.
        if (position == 1)
            break;
    }
}

void checkFontFit(Reader &in)
{
    // Point sizes up to 2500 and a letter height that grows with the size.
    const double points = 0.25 + (in.u32() % 40000) / 16.0;
    const double lastHeight = in.u32() % 60000;
    const double height = in.u32() % 60000;
    const double twipsPerPoint = 1 + in.byte() / 8.0;
    const double leading = in.byte();
    const auto letterHeight = [&](double p) { return p * twipsPerPoint + leading; };
    const double size = fitFontSize(points, lastHeight, height, letterHeight);
    const auto detail = [&] {
        return QStringLiteral("%1 pt, heights %2 then %3, %4 twips per point + %5 gave %6 pt")
            .arg(points)
            .arg(lastHeight)
            .arg(height)
            .arg(twipsPerPoint)
            .arg(leading)
            .arg(size);
    };

    // Quarter-point steps, the last one perhaps short to land on a limit.
    const double steps = std::fabs(size - points) / kFontStep;
    const bool whole = std::fabs(steps - std::nearbyint(steps)) < 1e-6;
    check(whole || size == kSmallestFit || size == kLargestFit, "font size off the quarter-point steps", detail);
    // A last step cut short by a limit counts as one: 2.5 becomes 3.
    const double fullSteps = whole ? std::nearbyint(steps) : std::ceil(steps);
    // A size that starts below the smallest fit may stay there.
    check(size >= std::min(points, kSmallestFit), "font shrank below the smallest fit", detail);
    check(size <= std::max(points, kLargestFit), "font grew beyond the largest fit", detail);
    // A last height of 0 counts as no change in height.
    const double before = lastHeight == 0 ? height : lastHeight;
    if (before <= height && letterHeight(points) < height) {
        check(size >= points, "font shrank while growing", detail);
        check(letterHeight(size) > height || size >= kLargestFit, "font stopped growing too early", detail);
        // The size one step before the last must still have fitted. From 10 pt at 2 twips per
        // point, no leading and height 21, the sizes run 10.25, 10.5 and 10.75; 10.5 gives exactly
        // 21 and 10.75 is the first above it.
        const double previous = points + (fullSteps - 1) * kFontStep;
        if (size > points)
            check(letterHeight(previous) <= height && previous < kLargestFit, "font grew too far", detail);
    } else {
        check(size <= points, "font grew while shrinking", detail);
        check(letterHeight(size) < height || size <= kSmallestFit, "font stopped shrinking too early", detail);
        const double previous = points - (fullSteps - 1) * kFontStep;
        if (size < points)
            check(letterHeight(previous) >= height && previous > kSmallestFit, "font shrank too far", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first NUL ends the caption, so no UTF-16 unit built from it below has a zero byte.
    const qsizetype nul = input.indexOf('\0');
    const QByteArray captionBytes = nul < 0 ? input : input.left(nul);
    const QByteArray params = nul < 0 ? QByteArray() : input.mid(nul + 1);
    Reader in(params.constData(), params.size());

    Measure measure;
    double minimumWidth = 2 * pixelsToTwips(200, 96);
    // Bit 1 reads the caption as UTF-16, 2 takes any double as width, 4 selects the wild measure
    // and 8 fills it with raw doubles.
    const std::uint8_t mode = nul < 0 ? 0 : in.byte();
    QString caption = QString::fromUtf8(captionBytes);
    if (mode & 1) {
        // UTF-16 units as they come, lone surrogates included.
        caption = QString(captionBytes.size() / 2, Qt::Uninitialized);
        // An odd last byte is dropped: 5 bytes make 2 units.
        std::memcpy(caption.data(), captionBytes.constData(), std::size_t(caption.size()) * sizeof(QChar));
    }
    if (nul >= 0) {
        // Whole widths from 0 to 255, so their sums are exact in a double.
        for (double &w : measure.letters)
            w = in.byte();
        measure.space = in.byte();
        measure.wide = in.byte();
        minimumWidth = (mode & 2) ? in.raw() : double(in.u32() % 200000);
        measure.wild = mode & 4;
        for (double &v : measure.wildValues)
            v = (mode & 8) ? in.raw() : double(std::int8_t(in.byte()));
    }

    const QString padded = checkPadding(caption, minimumWidth, measure);
    // The walk is for additive measures; the raw widths below put unusual numbers through
    // stepAdvance directly.
    if (!measure.wild)
        checkScrolling(padded, measure);

    // Anything at all for the pieces that take any number.
    const double wideLetter = in.raw(), character = in.raw();
    const int step = stepAdvance(wideLetter, character);
    check(step >= 1 && step <= kLongestPadding, "step out of range for raw widths",
          [&] { return QStringLiteral("%1 over %2 gave %3").arg(wideLetter).arg(character).arg(step); });
    const int position = int(in.u32()), advance = int(in.u32());
    const QString shown = characterAt(padded, position);
    // Empty exactly when the position is outside 1 to size, which for an empty text is every
    // position.
    check(shown.isEmpty() == (position < 1 || position > padded.size()), "characterAt outside the text",
          [&] { return QStringLiteral("position %1 of %2").arg(position).arg(padded.size()); });
    const int next = nextScrollPosition(padded, position, advance);
    // The call above is made with any numbers, but its result is only judged when the start lies
    // in the text.
    if (!padded.isEmpty() && position >= 1 && position <= padded.size())
        check(next >= 1 && next <= padded.size(), "scroll position out of the text for a raw step", [&] {
            return QStringLiteral("from %1 by %2 to %3 of %4").arg(position).arg(advance).arg(next).arg(padded.size());
        });

    checkFontFit(in);
    return 0;
}
