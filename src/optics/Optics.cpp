// SPDX-License-Identifier: MIT
#include "optics/Optics.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace sq::optics {

namespace {

// A finite decimal: the value is 0.digits × 10^pointPos. `digits` has no
// leading or trailing zeros; empty means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.empty(); }
};

void trimTrailingZeros(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Every float is a dyadic fraction with a finite decimal expansion; 120
// digits after the point hold all of it, so ties are seen as exact ties.
Decimal exactDecimal(float value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0f)
        return d;
    char buf[200];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(double(value)), std::chars_format::scientific, 120);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    d.digits.push_back(text[0]);
    d.digits.append(text, 2, ePos - 2);
    d.pointPos = std::stoi(text.substr(ePos + 1)) + 1;
    trimTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, halves away from zero; a carry may add a
// digit in front (9.9999995 → 10).
void roundToDigits(Decimal &d, long keep)
{
    if (keep >= long(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9')
            d.digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    trimTrailingZeros(d);
    if (d.digits.empty())
        d.pointPos = 0;
}

void roundToSignificant(Decimal &d, int significant)
{
    roundToDigits(d, significant);
}

void roundToDecimals(Decimal &d, int decimals)
{
    roundToDigits(d, long(d.pointPos) + decimals);
}

double toDouble(const Decimal &d)
{
    if (d.isZero())
        return 0.0;
    const std::string text = "0." + d.digits + "e" + std::to_string(d.pointPos);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

QString plainDigits(const Decimal &d, const QString &separator)
{
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    const int len = int(digits.size());
    if (d.pointPos <= 0)
        return QStringLiteral("0") + separator + QString(-d.pointPos, QLatin1Char('0')) + digits;
    if (d.pointPos >= len)
        return digits + QString(d.pointPos - len, QLatin1Char('0'));
    return digits.left(d.pointPos) + separator + digits.mid(d.pointPos);
}

bool isIgnoredWhitespace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v < base ? v : -1;
}

double parseRadixWhole(const QString &s, qsizetype pos, int base)
{
    double value = 0.0;
    for (; pos < s.size(); ++pos) {
        const int v = digitValue(s[pos], base);
        if (v < 0)
            break;
        value = value * base + v; // beyond the double range this becomes inf
    }
    return value;
}

} // namespace

double ParseLeadingNumber(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isIgnoredWhitespace(c))
            s.append(c);

    if (s.size() >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        if (kind == QLatin1Char('H'))
            return parseRadixWhole(s, 2, 16);
        if (kind == QLatin1Char('O'))
            return parseRadixWhole(s, 2, 8);
        return 0.0;
    }

    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-')))
        negative = s[pos++] == QLatin1Char('-');

    std::string intDigits, fracDigits;
    while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9')
        intDigits.push_back(char(s[pos++].unicode()));
    if (pos < s.size() && s[pos] == QLatin1Char('.')) {
        ++pos;
        while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9')
            fracDigits.push_back(char(s[pos++].unicode()));
    }
    if (intDigits.empty() && fracDigits.empty())
        return 0.0;

    // The exponent counts only when digits follow the marker: "1e" is 1.
    std::int64_t exponent = 0;
    if (pos < s.size()) {
        const QChar marker = s[pos].toUpper();
        if (marker == QLatin1Char('E') || marker == QLatin1Char('D')) {
            qsizetype p = pos + 1;
            bool expNegative = false;
            if (p < s.size() && (s[p] == QLatin1Char('+') || s[p] == QLatin1Char('-')))
                expNegative = s[p++] == QLatin1Char('-');
            const qsizetype firstDigit = p;
            while (p < s.size() && s[p].unicode() >= '0' && s[p].unicode() <= '9') {
                // Saturate: anything this large is out of range either way.
                exponent = std::min<std::int64_t>(exponent * 10 + (s[p].unicode() - '0'), std::int64_t(1) << 40);
                ++p;
            }
            if (p > firstDigit && expNegative)
                exponent = -exponent;
        }
    }

    // Normalise to 0.digits × 10^pointPos so that absurd exponents and long
    // runs of zeros cannot overflow the conversion.
    Decimal d;
    d.negative = negative;
    d.digits = intDigits + fracDigits;
    std::int64_t pointPos = std::int64_t(intDigits.size()) + exponent;
    const auto firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return negative ? -0.0 : 0.0;
    d.digits.erase(0, firstNonZero);
    pointPos -= std::int64_t(firstNonZero);
    trimTrailingZeros(d);
    if (pointPos > DBL_MAX_10_EXP + 1)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (pointPos < DBL_MIN_10_EXP - DBL_DIG - 10)
        return negative ? -0.0 : 0.0;
    d.pointPos = int(pointPos);

    const std::string normal = "0." + d.digits + "e" + std::to_string(d.pointPos);
    double value = 0.0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = d.pointPos > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

std::optional<float> ToSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return std::nullopt;
    return float(value);
}

// Halves are decided on the value's seven-digit text, the figure the user
// would see, not on the binary value: 2.675f lies just below 2.675 yet
// rounds to 2.68, as 107 / 40 should.
std::optional<float> RoundStandard(float value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal d = exactDecimal(value);
    roundToSignificant(d, 7);
    roundToDecimals(d, 2);
    if (d.isZero())
        return 0.0f;

    const QLocale locale;
    const double rounded = toDouble(d);
    const QString standard = locale.toString(rounded, 'f', 2);
    bool ok = false;
    double readBack = locale.toDouble(standard, &ok);
    // Qt 6.4 cannot read back its own negative figures in right-to-left
    // locales (the minus carries a direction mark); there the rounded figure
    // itself is the answer.
    if (!ok)
        readBack = rounded;
    return ToSingle(readBack);
}

QString NumberText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

    Decimal d = exactDecimal(value);
    roundToSignificant(d, 7);
    if (d.isZero())
        return QStringLiteral("0");

    const QString separator = QLocale().decimalPoint();
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    // The exponent is taken after rounding: 0.0001f is 0.0000999999997...
    const int exponent = d.pointPos - 1;
    if (exponent >= 7 || exponent < -4) {
        Decimal mantissa = d;
        mantissa.pointPos = 1;
        return sign + plainDigits(mantissa, separator) + QLatin1Char('E')
            + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return sign + plainDigits(d, separator);
}

std::optional<QString> ResultText(std::optional<float> value, bool round, const QString &prefix, const QString &suffix)
{
    if (value && round)
        value = RoundStandard(*value);
    if (!value)
        return std::nullopt;
    return prefix + NumberText(*value) + suffix;
}

std::optional<float> CalcMagnification(float teleFocalMm, float eyeFocalMm)
{
    return ToSingle(double(teleFocalMm) / double(eyeFocalMm));
}

std::optional<float> CalcFocalRatio(float teleFocalMm, float apertureMm)
{
    return ToSingle(double(teleFocalMm) / double(apertureMm));
}

std::optional<float> CalcTrueField(float apparentFovDeg, float magnification)
{
    return ToSingle(double(apparentFovDeg) / double(magnification));
}

std::optional<float> CalcMagLimit(float apertureMm)
{
    // Aperture in inches (0.0394 in/mm) times 60 per inch, left to right.
    return ToSingle(double(apertureMm) * 0.0394 * 60.0);
}

std::optional<float> CalcResolution(float apertureMm)
{
    return ToSingle(112.0 / double(apertureMm));
}

std::optional<float> CalcInchToMm(float inches)
{
    return ToSingle(double(inches) * 25.4);
}

} // namespace sq::optics
