// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <optional>

// The program's arithmetic: typed text to numbers, the optics formulas and
// the text of every result. Values are single precision; products and
// quotients are formed in double and narrowed. A value beyond the single
// range comes back as std::nullopt, and the caller fails its command.
namespace sq::optics {

// Leading number of `text` ("." decimal point whatever the locale; blanks,
// tabs and line feeds ignored; E/D exponents; &H and &O whole numbers).
// 0 when there is none.
double ParseLeadingNumber(const QString &text);

// Narrowing to single precision; nullopt when out of the single range.
std::optional<float> ToSingle(double value);

// Two decimals through the locale's standard number format, read back.
std::optional<float> RoundStandard(float value);

// At most seven significant digits, no trailing zeros, exponent form for
// exponents of 7 and up or below -4; the locale's decimal separator.
QString NumberText(float value);

// prefix + NumberText(value, rounded to two decimals when `round`) + suffix;
// nullopt when the value (or its rounding) is out of range.
std::optional<QString> ResultText(std::optional<float> value, bool round, const QString &prefix, const QString &suffix);

std::optional<float> CalcMagnification(float teleFocalMm, float eyeFocalMm);
std::optional<float> CalcFocalRatio(float teleFocalMm, float apertureMm);
std::optional<float> CalcTrueField(float apparentFovDeg, float magnification);
std::optional<float> CalcMagLimit(float apertureMm);
std::optional<float> CalcResolution(float apertureMm);
std::optional<float> CalcInchToMm(float inches);

} // namespace sq::optics
