// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <optional>

// Display texts of the pocket calculator and their numbers, in the user's
// locale (QLocale()): its decimal separator, ASCII digits, a plain "-" sign
// and no thousands separators.
namespace sq::calc {

// "0.", "." and "-0." with the locale's decimal separator.
QString zeroPoint();
QString point();
QString minusZeroPoint();

// The shortest text of a finite double with at most 15 significant digits:
// no trailing zeros, no point for whole values, "0.5" below 1, a "-" for
// negatives (never for zero). Magnitudes from 1E-05 up to below 1E+15 are
// written out; others in exponent form with at least two exponent digits
// ("1.5E+20", "-2E-07"). A non-finite value gives an empty text.
QString numberText(double value);

// The number of a display text: optional leading "-", digits with leading
// zeros, at most one decimal separator (a trailing one is allowed) and an
// optional exponent as numberText writes it. A lone "-" (the sign of a
// number not typed yet) reads as 0. Magnitudes too small for a double read
// as zero. nullopt when the text is no number or lies beyond the double range.
std::optional<double> readNumber(const QString &text);

} // namespace sq::calc
