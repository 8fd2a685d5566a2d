// SPDX-License-Identifier: MIT
// Typed text to a number and back: ParseLeadingNumber against the C
// library's strtod, then the narrowing, the two-decimal rounding and the
// short result text of what came out, in a handful of locales.
#include "FuzzSupport.h"
#include "optics/Optics.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sq::optics;
using sq::fuzz::check;

namespace {

// Follows numbers through parsing, narrowing, rounding and formatting, and checks each stage
// against a result or a tolerance computed here. checkText compares the parsed value with the one
// from expectedValue, then passes the narrowed single to checkFloat, which a raw single from the
// input also reaches directly. checkNumberText closes the circle by parsing the formatted text
// again. It judges that text by the separators of the default QLocale, so the locale has to be
// settled before any check runs.
QString show(double value)
{
    return QString::number(value, 'g', 17);
}

// Unlike ==, this tells 0.0 from -0.0, so a lost minus sign on a zero is noticed.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// These are dropped wherever they stand, so "1 2" reads as 12. A carriage return is not among them
// and ends the number.
bool isIgnored(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// False past the end, so the digit loops need no bounds test of their own. Only ASCII digits
// count.
bool isDigit(const QString &s, qsizetype i)
{
    return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

// The value the text should give, worked out independently: the leading
// decimal handed to strtod in the C locale, or an &H / &O whole number.
// Sets `exact` false for radix numbers beyond 2^53, whose value is then
// only known to be at least that.
double expectedValue(const QString &text, bool &exact)
{
    exact = true;
    QString s;
    for (QChar c : text)
        if (!isIgnored(c))
            s += c;

    // The prefix must come first: "-&H10" falls through to the decimal part and gives 0.
    if (s.size() >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1];
        int base = 0;
        if (kind == QLatin1Char('H') || kind == QLatin1Char('h'))
            base = 16;
        else if (kind == QLatin1Char('O') || kind == QLatin1Char('o'))
            base = 8;
        if (base == 0)
            return 0.0;
        std::uint64_t value = 0;
        bool overflow = false;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const char16_t u = s[i].unicode();
            int v = -1;
            if (u >= '0' && u <= '9')
                v = u - '0';
            else if (base == 16 && u >= 'a' && u <= 'f')
                v = u - 'a' + 10;
            else if (base == 16 && u >= 'A' && u <= 'F')
                v = u - 'A' + 10;
            // The first digit outside the base ends the number: "&O78" is 7.
            if (v < 0 || v >= base)
                break;
            // Asked before multiplying, as the product would wrap unnoticed. Once the flag is set
            // the wrapped value is no longer used.
            if (value > (UINT64_MAX - std::uint64_t(v)) / std::uint64_t(base))
                overflow = true;
            value = value * std::uint64_t(base) + std::uint64_t(v);
        }
        // Up to 2^53 every whole number has an exact double; beyond it the result may depend on
        // how the digits were summed.
        exact = !overflow && value <= (std::uint64_t(1) << 53);
        return exact ? double(value) : 0x1p53;
    }

    // Only signs, ASCII digits, "." and "e" get in here, so narrowing each unit to char loses
    // nothing.
    std::string c;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        c += char(s[i++].unicode());
    bool anyDigit = false;
    while (isDigit(s, i)) {
        c += char(s[i++].unicode());
        anyDigit = true;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        c += '.';
        ++i;
        while (isDigit(s, i)) {
            c += char(s[i++].unicode());
            anyDigit = true;
        }
    }
    // A lone sign or point gives a positive zero, even for "-.".
    if (!anyDigit)
        return 0.0;
    if (i < s.size() && QStringLiteral("EeDd").contains(s[i])) {
        // The exponent is read ahead with its own index and joined only if a digit follows. "1E+"
        // stays 1, while "2D3" becomes "2e3", since strtod does not know D.
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            e += char(s[j++].unicode());
        if (isDigit(s, j)) {
            while (isDigit(s, j))
                e += char(s[j++].unicode());
            c += e;
        }
    }
    return std::strtod(c.c_str(), nullptr);
}

// Decimal exponent of a finite non-zero value, from its exact digits.
int decimalExponent(double value)
{
    char buf[64];
    // With 26 digits a value just under a power of ten is not rounded up to it. The value must be
    // finite, because "inf" has no "e" to find.
    std::snprintf(buf, sizeof buf, "%.25e", std::fabs(value));
    return std::atoi(std::strchr(buf, 'e') + 1);
}

// Checks NumberText against its documented form and reads it back.
void checkNumberText(float x)
{
    const QString text = NumberText(x);
    const QLocale locale;
    const QString separator = locale.decimalPoint();
    const auto detail = [&] { return QStringLiteral("%1 in %2 gave \"%3\"").arg(show(x), locale.name(), text); };

    check(!sq::fuzz::containsNonFiniteWord(text), "NumberText of a finite value names a non-finite one", detail);
    const QString group = locale.groupSeparator();
    // Where a locale uses one sign for both separators, finding it proves nothing.
    check(group.isEmpty() || group == separator || !text.contains(group), "NumberText has a thousands separator",
          detail);
    // Equality also covers -0.0, which must show no minus; hence this comes before the sign check.
    if (x == 0.0f) {
        check(text == QLatin1String("0"), "NumberText of zero is not \"0\"", detail);
        return;
    }

    // -?digits[sep digits][E(+|-)dd...]
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    check(negative == std::signbit(x), "NumberText has the wrong sign", detail);
    if (negative)
        ++i;
    QString whole, fraction;
    while (isDigit(text, i))
        whole += text[i++];
    const bool hasSeparator = text.mid(i, separator.size()) == separator;
    if (hasSeparator) {
        i += separator.size();
        while (isDigit(text, i))
            fraction += text[i++];
        check(!fraction.isEmpty(), "NumberText ends in a separator", detail);
        check(!fraction.endsWith(QLatin1Char('0')), "NumberText has a trailing zero", detail);
    }
    check(!whole.isEmpty(), "NumberText has no whole part", detail);
    check(whole == QLatin1String("0") || !whole.startsWith(QLatin1Char('0')), "NumberText has a leading zero", detail);
    bool exponentForm = false;
    int writtenExponent = 0;
    if (i < text.size()) {
        check(text[i] == QLatin1Char('E'), "NumberText has something after the digits", detail);
        // "E", a sign and two digits, as in "E+07".
        check(text.size() - i >= 4, "NumberText has a short exponent", detail);
        const QChar sign = text[i + 1];
        check(sign == QLatin1Char('+') || sign == QLatin1Char('-'), "NumberText exponent has no sign", detail);
        const QString digits = text.mid(i + 2);
        check(digits.size() >= 2, "NumberText exponent has fewer than two digits", detail);
        for (qsizetype k = 0; k < digits.size(); ++k)
            check(isDigit(digits, k), "NumberText exponent is not digits", detail);
        exponentForm = true;
        writtenExponent = digits.toInt() * (sign == QLatin1Char('-') ? -1 : 1);
        check(whole.size() == 1 && whole != QLatin1String("0"), "NumberText mantissa is not one digit", detail);
    }

    QString significant = whole + fraction;
    // Leading zeros only place the point: 0.00123 has three significant digits.
    while (significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    while (!exponentForm && !hasSeparator && significant.endsWith(QLatin1Char('0')))
        significant.chop(1); // zeros of a whole number count as placeholders
    check(!significant.isEmpty() && significant.size() <= 7, "NumberText has more than seven significant digits",
          detail);

    // The exponent of the figure shown decides the form.
    int shownExponent = writtenExponent;
    // A whole part of 4 digits means exponent 3. "0.00012" has 3 zeros after the point, so -4,
    // which is still the plain form.
    if (!exponentForm) {
        if (whole != QLatin1String("0")) {
            shownExponent = int(whole.size()) - 1;
        } else {
            int zeros = 0;
            while (zeros < fraction.size() && fraction[zeros] == QLatin1Char('0'))
                ++zeros;
            shownExponent = -zeros - 1;
        }
    }
    // The figure shown decides, not x: the single nearest 0.0001 lies just under it, with exponent
    // -5, but rounds to 0.0001 at seven digits.
    check(exponentForm == (shownExponent >= 7 || shownExponent < -4), "NumberText picked the wrong form", detail);

    // Read back with a "." decimal point: the figure of x to seven digits.
    QString cText = text;
    // The parser knows only "." as decimal point; "1,5" would read as 1.
    if (hasSeparator)
        cText.replace(separator, QStringLiteral("."));
    const double back = ParseLeadingNumber(cText);
    // Half a unit of the seventh digit: for 1234.5 the exponent is 3, giving 0.0005.
    const double halfUnit = 0.5 * std::pow(10.0, decimalExponent(x) - 6);
    // Plus the rounding of the figure read into a double.
    const double slack = halfUnit + std::fabs(double(x)) * 0x1p-52;
    check(std::fabs(back - double(x)) <= slack, "NumberText does not read back within seven digits",
          [&] { return detail() + QStringLiteral(" read back as ") + show(back); });
    check(ToSingle(back).has_value(), "NumberText reads back beyond the single range", detail);
}

void checkRoundStandard(float x)
{
    const std::optional<float> rounded = RoundStandard(x);
    const auto detail = [&] { return QStringLiteral("%1 in %2").arg(show(x), QLocale().name()); };
    if (!std::isfinite(x)) {
        check(!rounded, "RoundStandard of a non-finite value has a value", detail);
        return;
    }
    check(rounded.has_value(), "RoundStandard of a finite single has no value", detail);
    const double r = *rounded;
    const auto got = [&] { return detail() + QStringLiteral(" gave ") + show(r); };
    check(std::isfinite(r), "RoundStandard is not finite", got);
    if (r == 0) {
        // A small negative such as -0.001 must come out as plain 0.
        check(!std::signbit(r), "RoundStandard gave a negative zero", got);
    } else {
        check(std::signbit(r) == std::signbit(x), "RoundStandard changed the sign", got);
        // A single next to a figure with two decimals.
        const double cents = r * 100;
        // A single rarely holds cents exactly, so the tolerance grows with the value; the constant
        // covers the smallest figures.
        check(std::fabs(cents - std::nearbyint(cents)) <= std::fabs(cents) * 0x1p-23 + 1e-9,
              "RoundStandard has more than two decimals", got);
    }
    // Rounded to seven digits, then to cents, then narrowed.
    const double halfUnit = x == 0 ? 0 : 0.5 * std::pow(10.0, decimalExponent(x) - 6);
    // Half a cent, half a unit of the seventh digit and the narrowing error add up. For large
    // values the seventh digit dominates: around 1e9 it allows 500.
    const double slack = 0.005 + halfUnit + std::fabs(double(x)) * 0x1p-22 + 1e-12;
    check(std::fabs(r - double(x)) <= slack, "RoundStandard moved the value too far", got);
}

void checkFloat(float x)
{
    // NumberText is only tried on finite values; RoundStandard must cope with the others too.
    if (std::isfinite(x))
        checkNumberText(x);
    checkRoundStandard(x);
}

void checkText(const QString &text)
{
    const double value = ParseLeadingNumber(text);
    const auto detail = [&] { return QStringLiteral("\"%1\" gave %2").arg(text.left(200), show(value)); };
    // Infinity is allowed, as "1e999" overflows to it in strtod as well.
    check(!std::isnan(value), "ParseLeadingNumber gave NaN", detail);
    bool exact = true;
    const double expected = expectedValue(text, exact);
    if (exact)
        check(sameBits(value, expected), "ParseLeadingNumber differs from strtod",
              [&] { return detail() + QStringLiteral(", expected ") + show(expected); });
    else
        check(value >= expected && std::floor(value) == value, "ParseLeadingNumber long radix number is off", detail);

    const std::optional<float> single = ToSingle(value);
    // The limit is compared as double, so a value slightly above FLT_MAX must be refused even if
    // it would round down to it.
    check(single.has_value() == (std::isfinite(value) && std::fabs(value) <= double(FLT_MAX)),
          "ToSingle range is wrong", detail);
    if (single)
        checkFloat(*single);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray payload = sq::fuzz::takeLocale(data, size);
    checkText(QString::fromUtf8(payload));
    // The same bytes again, one character each, so bytes that are not valid UTF-8 also arrive as
    // distinct characters.
    checkText(QString::fromLatin1(payload));
    // Any single at all, NaN and infinities included, from the first bytes.
    if (payload.size() >= 4) {
        float raw;
        // Copied, since the payload need not be aligned for a float.
        std::memcpy(&raw, payload.constData(), sizeof raw);
        checkFloat(raw);
    }
    return 0;
}
