// SPDX-License-Identifier: MIT
#include "CalculatorText.h"
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace sq::calc {

namespace {

// Converts between doubles and the calculator's display text in the default locale. numberText
// rounds through std::to_chars and then places digits and separator itself; readNumber strips the
// sign, has toCForm rewrite the rest with a plain point for std::from_chars, and asks
// leadingMagnitude what an out-of-range answer means. The separator is fetched from QLocale() on
// each call, so a text has to be read under the separator it was written with.
QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Mantissa and exponent exactly as typed or written by numberText, turned
// into the "C" form that std::from_chars reads; false when it is no number.
bool toCForm(const QString &body, std::string &out, long &exponent, std::string &intDigits, std::string &fracDigits)
{
    // intDigits and fracDigits are appended to, so they must come in empty. With a comma as
    // separator, "12,5E+03" leaves "12" and "5" in them, "12.5e+03" in out and 3 in exponent.
    const QString separator = decimalSeparator();
    int i = 0;
    bool afterPoint = false;
    while (i < body.size()) {
        const QChar c = body.at(i);
        if (isAsciiDigit(c)) {
            (afterPoint ? fracDigits : intDigits) += char(c.unicode());
            ++i;
        } else if (!afterPoint && body.mid(i, separator.size()) == separator) {
            afterPoint = true;
            i += separator.size();
        } else {
            break;
        }
    }
    // A separator alone is no number, but digits on one side of it are enough: "5." and ".5" both
    // pass.
    if (intDigits.empty() && fracDigits.empty())
        return false;
    out = intDigits + '.' + fracDigits;
    exponent = 0;
    if (i < body.size()) {
        if (body.at(i) != QLatin1Char('E') && body.at(i) != QLatin1Char('e'))
            return false;
        out += 'e';
        ++i;
        bool negative = false;
        if (i < body.size() && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
            negative = body.at(i) == QLatin1Char('-');
            out += char(body.at(i).unicode());
            ++i;
        }
        if (i == body.size())
            return false;
        for (; i < body.size(); ++i) {
            if (!isAsciiDigit(body.at(i)))
                return false;
            out += char(body.at(i).unicode());
            exponent = std::min(exponent * 10 + (body.at(i).unicode() - '0'), 1000000000L);
        }
        if (negative)
            exponent = -exponent;
    }
    return true;
}

// Decimal position of the first significant digit: > 0 for magnitudes of 1
// and up. Tells an overflow from an underflow when from_chars gives up.
long leadingMagnitude(const std::string &intDigits, const std::string &fracDigits, long exponent)
{
    // Needs a digit other than 0 in one of the strings. "15" with exponent 400 gives 402; "0" and
    // "05" with exponent -400 give -401.
    const auto firstInt = intDigits.find_first_not_of('0');
    if (firstInt != std::string::npos)
        return long(intDigits.size() - firstInt) + exponent;
    const auto firstFrac = fracDigits.find_first_not_of('0');
    return -long(firstFrac) + exponent;
}

} // namespace

QString zeroPoint()
{
    return QStringLiteral("0") + decimalSeparator();
}

QString point()
{
    return decimalSeparator();
}

QString minusZeroPoint()
{
    return QStringLiteral("-0") + decimalSeparator();
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Also true for -0.0, which thus gets no sign. Past this point the first digit is never 0, so
    // stripping zeros cannot empty the digits.
    if (value == 0)
        return QStringLiteral("0");

    // Rounded to 15 significant digits first, so the exponent is the one of
    // the rounded value (999999999999999.9 becomes 1E+15).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const bool negative = scientific.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t ePos = scientific.find('e');
    // Drops sign and point: "-1.25000000000000e+03" gives the digits 125000000000000, cut to 125
    // below, and the exponent 3.
    std::string digits = scientific.substr(start, 1) + scientific.substr(start + 2, ePos - start - 2);
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    digits.erase(digits.find_last_not_of('0') + 1);

    const QString separator = decimalSeparator();
    QString text = negative ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        text += QLatin1Char(digits.front());
        if (digits.size() > 1)
            text += separator + QString::fromLatin1(digits.c_str() + 1);
        text += QLatin1String(exponent < 0 ? "E-" : "E+")
            + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent >= 0) {
        // Exponent 3 means four whole digits: 12 is padded to 1200, while 12345 is split into 1234
        // and 5.
        const std::size_t wholeDigits = std::size_t(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += QString::fromLatin1(digits.c_str()) + QString(int(wholeDigits - digits.size()), QLatin1Char('0'));
        } else {
            text += QString::fromLatin1(digits.substr(0, wholeDigits).c_str()) + separator
                + QString::fromLatin1(digits.substr(wholeDigits).c_str());
        }
    } else {
        // Exponent -3 puts two zeros between the separator and the digits 25: 0.0025.
        text += QStringLiteral("0") + separator + QString(-exponent - 1, QLatin1Char('0'))
            + QString::fromLatin1(digits.c_str());
    }
    return text;
}

std::optional<double> readNumber(const QString &text)
{
    if (text == QLatin1String("-"))
        return 0.0;
    QString body = text;
    bool negative = false;
    // The sign comes off first because toCForm takes none before the digits; a second one makes
    // the text no number.
    if (body.startsWith(QLatin1Char('-'))) {
        negative = true;
        body.remove(0, 1);
    } else if (const QString sign = QLocale().negativeSign(); !sign.isEmpty() && body.startsWith(sign)) {
        negative = true;
        body.remove(0, sign.size());
    }

    std::string cForm, intDigits, fracDigits;
    long exponent = 0;
    if (!toCForm(body, cForm, exponent, intDigits, fracDigits))
        return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(cForm.data(), cForm.data() + cForm.size(), value, std::chars_format::general);
    // from_chars reports overflow and underflow alike, so the magnitude decides: 1E+400 is
    // refused, 1E-400 becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (leadingMagnitude(intDigits, fracDigits, exponent) > 0)
            return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != cForm.data() + cForm.size()) {
        return std::nullopt;
    }
    // "-0." gives -0.0, which compares equal to 0 and which numberText writes as "0".
    return negative ? -value : value;
}

} // namespace sq::calc
