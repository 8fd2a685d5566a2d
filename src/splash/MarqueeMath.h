// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <functional>

// The marquee's arithmetic without any widget: how the caption is padded,
// how far one tick moves it, and how the font is fitted to the height.
// Lengths are in twips (1/1440 inch) throughout.
namespace sq::marquee {

using TextWidth = std::function<double(const QString &text)>;
using LetterHeight = std::function<double(double points)>;

inline constexpr double kTwipsPerInch = 1440.0;
// Font fitting steps by a quarter point and never shrinks below this.
inline constexpr double kFontStep = 0.25;
inline constexpr double kSmallestFit = 1.25;
// A very tall control stops enlarging its font here (ten-inch letters).
inline constexpr double kLargestFit = 720.0;
// Padding stops here, so a scroll position always fits in 16 bits.
inline constexpr int kLongestPadding = 32767;

double pixelsToTwips(double pixels, double dotsPerInch);

// Whole number nearest to `value`, halves to the even neighbour.
double roundHalfEven(double value);

// The caption followed by as many spaces as it has characters, then by
// single spaces until the text is at least `minimumWidth` wide (the text
// may stop short of it when spaces take no room or kLongestPadding is hit).
QString padCaption(const QString &caption, double minimumWidth, const TextWidth &width);

// The character shown first at the 1-based `position` (a surrogate pair
// counts as one character); empty outside the text.
QString characterAt(const QString &text, int position);

// How many positions one tick moves on: the width of "W" over the width of
// the current character, both rounded to whole twips, cut to a whole number.
// At least 1, so a character wider than "W" or without width cannot stop
// the marquee.
int stepAdvance(double wideLetterWidth, double characterWidth);

// The position after moving `advance` on in `text`: back to 1 past the end,
// and never into the middle of a surrogate pair.
int nextScrollPosition(const QString &text, int position, int advance);

// What the control shows for `position`: the text from there to the end,
// then its first `position` characters.
QString rotatedCaption(const QString &text, int position);

// The font size after a resize to `height`: grows by quarter points until
// the letter is taller than the control when the control did not get lower
// and the letter fits, otherwise shrinks until it is lower (not below
// kSmallestFit). `lastHeight` 0 means no resize yet.
double fitFontSize(double points, double lastHeight, double height, const LetterHeight &letterHeight);

} // namespace sq::marquee
