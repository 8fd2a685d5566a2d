// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "optics/Optics.h"

#include <QLocale>
#include <cfloat>
#include <cmath>
#include <limits>

using namespace sq::optics;

namespace {

// Nine significant digits name a float uniquely, seventeen a double.
// Comparing these texts is exact, unlike QCOMPARE's fuzzy comparison of
// floating-point values. QString::number drops the sign of zero; keep it.
QString exactText(double value, int digits = 17)
{
    // Both zeros compare equal to 0.0, so this branch catches both and the sign bit tells them
    // apart. A result of -0.0 therefore fails a row that expects 0.0.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    // Infinity comes out as "inf" here, so the overflow rows can be compared as text like the
    // finite ones.
    return QString::number(value, 'g', digits);
}
// Overload resolution picks the digit count: a float argument lands here and gets nine digits, a
// double gets seventeen.
QString exactText(float value)
{
    // Widening a float to double is exact, so the nine digits describe the float itself and no
    // rounding comes in.
    return exactText(double(value), 9);
}

// Serves as an expected value and also as the direction for std::nextafter in the narrowing rows.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets the default locale for one test and puts the fixture's back.
class LocaleScope {
public:
    // By the time this body runs, m_saved already holds the previous default. QLocale falls back
    // to the C locale for a name it doesn't know, so a misspelt name would not stop a test here.
    explicit LocaleScope(const QString &name) { QLocale::setDefault(QLocale(name)); }
    // Runs on every way out of the test function, including the early return of a failing
    // QCOMPARE, so one failed row can't change the locale of the next.
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale is the current default, and members are initialised before the
    // constructor body. Moving the setDefault call into an initialiser ahead of this member would
    // save the wrong locale.
    QLocale m_saved;
};

} // namespace

// Reading typed text, narrowing, two-decimal rounding and the short text.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with parseLeadingNumber by the _data suffix and runs that slot once per
    // row. The rows go from plain decimals over exponents and the &H and &O prefixes to the limits
    // of a double. Text without a usable number is expected to give 0, not an error.
    void parseLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("unit after the number") << "25.4mm" << 25.4;
        QTest::newRow("comma stops the number") << "1,000" << 1.0;
        QTest::newRow("comma is no decimal point") << "1,5" << 1.0;
        // Blanks are skipped, not taken as an end: the digits join to 12.
        QTest::newRow("blank between digits") << "1 2" << 12.0;
        QTest::newRow("blanks between all digits") << "1 0 0" << 100.0;
        // Dropping the tab, both line feeds and the final blank leaves "12.5".
        QTest::newRow("tabs and line feeds ignored") << "\t1\n2\n.5 " << 12.5;
        QTest::newRow("carriage return stops the number") << "1\r2" << 1.0;
        // The line feed is skipped, so 1 and 2 join, but the carriage return ends the number
        // before ".5" is reached: 12, not 12.5.
        QTest::newRow("CR LF stops the number") << "\t1\n2\r\n.5 " << 12.0;
        QTest::newRow("leading carriage return") << "\r5" << 0.0;
        QTest::newRow("letters after the digits") << "12abc" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("only blanks") << "  \t " << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        // The sign must not survive without digits: negative zero would print as "-0" and fail
        // this row.
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("negative") << "-40" << -40.0;
        QTest::newRow("plus sign") << "+7.5" << 7.5;
        QTest::newRow("blank after the sign") << "- 5" << -5.0;
        // The second sign ends the number before any digit has been read.
        QTest::newRow("two signs") << "--5" << 0.0;
        QTest::newRow("no digit before the point") << ".5" << 0.5;
        QTest::newRow("negative fraction") << "-.25" << -0.25;
        QTest::newRow("point without fraction") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("leading zeros") << "007" << 7.0;
        // U+0663 is the Arabic-Indic digit three. A Unicode-wide digit test would accept it; only
        // the ASCII digits may count.
        QTest::newRow("other digits are not digits") << QString::fromUtf8("\u0663") << 0.0;
        QTest::newRow("exponent E") << "2.5E3" << 2500.0;
        QTest::newRow("exponent e with minus") << "2.5e-3" << 0.0025;
        QTest::newRow("exponent with plus") << "1E+3" << 1000.0;
        // D marks an exponent just as E does, in either case.
        QTest::newRow("exponent D") << "1.5D3" << 1500.0;
        QTest::newRow("exponent d with minus") << "1d-2" << 0.01;
        QTest::newRow("exponent after a bare point") << "5.e2" << 500.0;
        // Blanks are skipped inside the exponent as well, so this reads as 1e-2.
        QTest::newRow("blanks inside the exponent") << "1 e - 2" << 0.01;
        // A marker counts only when digits follow it, with or without a sign between; otherwise
        // the number read so far stands.
        QTest::newRow("marker without digits") << "1e" << 1.0;
        QTest::newRow("marker and sign without digits") << "1e+" << 1.0;
        QTest::newRow("marker then a letter") << "7E-x" << 7.0;
        // The exponent ends at the point, giving 1e2 = 100.
        QTest::newRow("exponent is whole") << "1e2.5" << 100.0;
        QTest::newRow("second exponent stops") << "1e2e3" << 100.0;
        QTest::newRow("exponent alone is no number") << "e5" << 0.0;
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hexadecimal lower case") << "&h1f" << 31.0;
        QTest::newRow("hexadecimal with blanks") << "& H 1 F" << 31.0;
        QTest::newRow("hexadecimal is whole") << "&H1F.5" << 31.0;
        // The digits are read as an unsigned value: 32 set bits give 4294967295, not -1.
        QTest::newRow("hexadecimal 32 bits") << "&HFFFFFFFF" << 4294967295.0;
        QTest::newRow("hexadecimal without digits") << "&H" << 0.0;
        QTest::newRow("hexadecimal bad digit") << "&HG1" << 0.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal lower case") << "&o17" << 15.0;
        // 8 is no octal digit, so only "17" is read: 1 × 8 + 7 = 15.
        QTest::newRow("octal stops at 8") << "&O178" << 15.0;
        // The prefix has to come first. After a sign the ampersand is just a character that stops
        // the number, so the result is plain 0 and not -16.
        QTest::newRow("sign before hexadecimal") << "-&H10" << 0.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
        // The parser works in double range; refusing what a single can't hold is left to ToSingle.
        QTest::newRow("beyond single range") << "1e39" << 1e39;
        // Overflow gives infinity here instead of an error, and ToSingle then refuses the
        // infinity.
        QTest::newRow("beyond double range") << "1e400" << kInf;
        QTest::newRow("beyond double range negative") << "-1D400" << -kInf;
        // The exponent itself is too long for a 32-bit integer, so a plain running sum would wrap
        // round and could end up small or negative.
        QTest::newRow("absurd exponent") << "1e99999999999999999999" << kInf;
        QTest::newRow("below double range") << "1e-400" << 0.0;
        // With a zero in front, the size of the exponent must not matter: neither infinity nor NaN
        // may come out.
        QTest::newRow("zero with huge exponent") << "0e99999" << 0.0;
        // 399 zeros and a 1 after the point make 1e-400, and 1e400 brings that back to 1. Judging
        // the exponent alone, or scaling the fraction first, would give infinity or 0.
        QTest::newRow("long fraction offsets exponent") << "0." + QString(399, QLatin1Char('0')) + "1e400" << 1.0;
        // The mirror case: 1 with 400 zeros is beyond double range until the exponent of -400
        // brings it back to 1.
        QTest::newRow("long whole part offsets exponent") << "1" + QString(400, QLatin1Char('0')) + "e-400" << 1.0;
        // Thirty digits must round to the nearest double instead of overflowing an integer on the
        // way.
        QTest::newRow("more digits than a double holds") << "123456789012345678901234567890" << 1.2345678901234568e29;
        QTest::newRow("largest double") << "1.7976931348623157e308" << DBL_MAX;
        QTest::newRow("smallest denormal") << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    }
    void parseLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(exactText(ParseLeadingNumber(text)), exactText(expected));
    }

    // German swaps the roles of point and comma, so a parser that followed the default locale
    // would fail these rows.
    void parseIgnoresTheLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("point is the decimal point") << "2.5" << 2.5;
        QTest::newRow("comma still stops") << "2,5" << 2.0;
        // German reads this text as 1234.5. The parser must take the point as decimal and stop at
        // the comma, giving 1.234.
        QTest::newRow("thousands separator stops") << "1.234,5" << 1.234;
    }
    void parseIgnoresTheLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Has to be in place before the parser is called, and stays until the slot returns.
        LocaleScope german(QStringLiteral("de_DE"));
        QCOMPARE(exactText(ParseLeadingNumber(text)), exactText(expected));
    }

    // Where fits is false, the expected column is only a filler that the test doesn't read.
    void toSingle_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<float>("expected");

        QTest::newRow("ordinary") << 25.4 << true << 25.4f;
        QTest::newRow("zero") << 0.0 << true << 0.0f;
        QTest::newRow("largest single") << double(FLT_MAX) << true << FLT_MAX;
        QTest::newRow("largest negative single") << -double(FLT_MAX) << true << -FLT_MAX;
        // One double step above FLT_MAX. A plain conversion would round it back to FLT_MAX, so the
        // range has to be checked on the double, before narrowing.
        QTest::newRow("just beyond the largest single") << std::nextafter(double(FLT_MAX), kInf) << false << 0.0f;
        QTest::newRow("1e39") << 1e39 << false << 0.0f;
        QTest::newRow("-1e39") << -1e39 << false << 0.0f;
        QTest::newRow("infinity") << kInf << false << 0.0f;
        QTest::newRow("negative infinity") << -kInf << false << 0.0f;
        // Ordered comparisons with NaN are false, so a check that only asks whether the value is
        // too large would let it through.
        QTest::newRow("not a number") << std::nan("") << false << 0.0f;
        // 1e-40 lies below the smallest normal single, about 1.18e-38, but a denormal can still
        // hold it.
        QTest::newRow("denormal survives") << 1e-40 << true << float(1e-40);
        // Too small is not a failure: the value rounds to zero and still counts as fitting.
        QTest::newRow("underflow becomes zero") << 1e-50 << true << 0.0f;
    }
    void toSingle()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(float, expected);
        const std::optional<float> single = ToSingle(value);
        QCOMPARE(single.has_value(), fits);
        // An empty optional must not be dereferenced, so the value is compared only where one is
        // expected.
        if (fits)
            QCOMPARE(exactText(*single), exactText(expected));
    }

    // What a caller does with a typed value: read it, then narrow it.
    void typedTextNarrowed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<float>("expected");
        QTest::newRow("1e39 parses but does not fit") << "1e39" << false << 0.0f;
        QTest::newRow("1D40 does not fit") << "1D40" << false << 0.0f;
        QTest::newRow("-1E39 does not fit") << "-1E39" << false << 0.0f;
        // Forty F digits come to nearly 2^160, about 1.5e48: finite as a double, far beyond a
        // single.
        QTest::newRow("huge hexadecimal does not fit") << "&H" + QString(40, QLatin1Char('F')) << false << 0.0f;
        QTest::newRow("3.4e38 fits") << "3.4e38" << true << 3.4e38f;
        QTest::newRow("1e-50 becomes zero") << "1e-50" << true << 0.0f;
        // Neither reading nor narrowing may round to two decimals, so the third decimal stays.
        QTest::newRow("typed magnification kept unrounded") << "33.333" << true << 33.333f;
    }
    void typedTextNarrowed()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(float, expected);
        const std::optional<float> single = ToSingle(ParseLeadingNumber(text));
        QCOMPARE(single.has_value(), fits);
        if (fits)
            QCOMPARE(exactText(*single), exactText(expected));
    }

    // The locale is a column because the result must not depend on it: the separators, digits and
    // signs of each locale have to survive the way through text and back.
    void roundStandard_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("expected");

        const QString us = QStringLiteral("en_US");
        QTest::newRow("two decimals kept") << us << 133.3333f << 133.33f;
        // 0.125 is exact in binary and therefore a true tie. Rounding half to even would give
        // 0.12.
        QTest::newRow("exact half up") << us << 0.125f << 0.13f;
        QTest::newRow("exact half away from zero") << us << -0.125f << -0.13f;
        QTest::newRow("whole number") << us << 40.0f << 40.0f;
        QTest::newRow("tiny becomes zero") << us << 0.00001f << 0.0f;
        // The result must be plain zero; exactText would show a leftover sign as "-0".
        QTest::newRow("tiny negative becomes unsigned zero") << us << -0.001f << 0.0f;
        QTest::newRow("just below half a cent") << us << 0.004999f << 0.0f;
        // The singles nearest these decimals lie just below the half; the
        // seven-digit text decides, as the user would round.
        QTest::newRow("2.675 rounds up") << us << 2.675f << 2.68f;
        QTest::newRow("-2.675 rounds away from zero") << us << -2.675f << -2.68f;
        QTest::newRow("1.005 rounds up") << us << 1.005f << 1.01f;
        QTest::newRow("1.015 rounds up") << us << 1.015f << 1.02f;
        QTest::newRow("0.005 rounds up") << us << 0.005f << 0.01f;
        QTest::newRow("carry into the whole part") << us << 0.995f << 1.0f;
        QTest::newRow("carry into a new decade") << us << 99.995f << 100.0f;
        // With its separator the text is "1,234.57". Reading it back with a parser that stops at
        // the comma would give 1.
        QTest::newRow("thousands separator read back") << us << 1234.567f << 1234.57f;
        // The single is 1234567.875. Seven digits leave no room for decimals, so the result is
        // 1234568 and not 1234567.88.
        QTest::newRow("seventh digit decides") << us << 1234567.9f << 1234568.0f;
        QTest::newRow("huge value read back") << us << 3e38f << 3e38f;
        // FLT_MAX is about 3.4028235e38. Seven digits round it down to 3.402823e38, which still
        // fits a single.
        QTest::newRow("largest single stays in range") << us << FLT_MAX << 3.402823e38f;

        const QString de = QStringLiteral("de_DE");
        QTest::newRow("de: point as thousands separator") << de << 1234.567f << 1234.57f;
        QTest::newRow("de: negative with separator") << de << -1234.567f << -1234.57f;
        QTest::newRow("de: millions") << de << 1234567.9f << 1234568.0f;
        QTest::newRow("de: comma decimals") << de << 0.125f << 0.13f;
        QTest::newRow("fr: narrow blank separator") << "fr_FR" << 1234.567f << 1234.57f;
        QTest::newRow("de_CH: apostrophe separator") << "de_CH" << 1234.567f << 1234.57f;
        // Hindi groups by two digits above the first thousand, as in 12,34,568, so groups of three
        // can't be assumed.
        QTest::newRow("hi_IN: lakh grouping") << "hi_IN" << 1234567.9f << 1234568.0f;
        // Qt cannot read back its own negative figures in these locales.
        QTest::newRow("he_IL: negative") << "he_IL" << -1234.567f << -1234.57f;
        QTest::newRow("ar_EG: negative, Arabic digits") << "ar_EG" << -0.125f << -0.13f;
    }
    void roundStandard()
    {
        QFETCH(QString, locale);
        QFETCH(float, value);
        QFETCH(float, expected);
        LocaleScope scope(locale);
        const std::optional<float> rounded = RoundStandard(value);
        // Ends the row on a failure, before the empty optional would be dereferenced below.
        QVERIFY(rounded.has_value());
        QCOMPARE(exactText(*rounded), exactText(expected));
    }

    // The expected texts have at most seven significant digits, no trailing zeros and no thousands
    // separator. Values from 0.0001 to below ten million appear in fixed form, the others with an
    // exponent of at least two digits.
    void numberText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");

        const QString us = QStringLiteral("en_US");
        QTest::newRow("zero") << us << 0.0f << "0";
        QTest::newRow("negative zero has no sign") << us << -0.0f << "0";
        QTest::newRow("whole number") << us << 40.0f << "40";
        QTest::newRow("no thousands separator") << us << 1000.0f << "1000";
        QTest::newRow("two decimals") << us << 133.33f << "133.33";
        QTest::newRow("leading zero") << us << 0.39f << "0.39";
        QTest::newRow("negative below one") << us << -0.39f << "-0.39";
        QTest::newRow("seven digits") << us << 0.9824561f << "0.9824561";
        // 112 / 114 is 0.98245614..., which the seventh digit cuts to the same text as the row
        // above.
        QTest::newRow("rounded to seven digits") << us << 112.0f / 114.0f << "0.9824561";
        QTest::newRow("269.496") << us << 269.496f << "269.496";
        QTest::newRow("64.516") << us << 64.516f << "64.516";
        QTest::newRow("83.82") << us << 83.82f << "83.82";
        QTest::newRow("1.12") << us << 1.12f << "1.12";
        // The single nearest 0.1 is about 0.1000000015; the difference lies beyond the seventh
        // digit.
        QTest::newRow("binary noise hidden") << us << 0.1f << "0.1";
        QTest::newRow("last digit rounded up") << us << 2.0f / 3.0f << "0.6666667";
        // The value is exact in binary, so the eighth digit is a true 5. Rounding half to even
        // would give 123456.2.
        QTest::newRow("fixed-form tie away from zero") << us << 123456.25f << "123456.3";
        QTest::newRow("negative tie away from zero") << us << -123456.25f << "-123456.3";
        QTest::newRow("largest fixed form") << us << 9999999.0f << "9999999";
        QTest::newRow("seven whole digits") << us << 1234567.0f << "1234567";
        QTest::newRow("ten million") << us << 10000000.0f << "1E+07";
        QTest::newRow("9999999.5 carries to 1E+07") << us << 9999999.5f << "1E+07";
        QTest::newRow("eight digits rounded") << us << 12345678.0f << "1.234568E+07";
        // 16777205 is exact as a single and its eighth digit is a tie: away from zero gives
        // 1.677721, half to even would give 1.67772.
        QTest::newRow("exponent-form tie away from zero") << us << 16777205.0f << "1.677721E+07";
        QTest::newRow("twelve and a half million") << us << 12500000.0f << "1.25E+07";
        QTest::newRow("largest single") << us << FLT_MAX << "3.402823E+38";
        QTest::newRow("smallest fixed form") << us << 0.0001234f << "0.0001234";
        // 0.0001f is 0.0000999999997...: the rounding carries it back out
        // of exponent form.
        QTest::newRow("0.0001 carries into fixed form") << us << 0.0001f << "0.0001";
        QTest::newRow("just below 0.0001") << us << 0.00009999999f << "9.999999E-05";
        QTest::newRow("1E-05") << us << 0.00001f << "1E-05";
        // Nothing is rounded to two decimals here, unlike in RoundStandard, so small values keep
        // their digits.
        QTest::newRow("tiny negative keeps its digits") << us << -0.0000001f << "-1E-07";
        QTest::newRow("smallest denormal") << us << std::numeric_limits<float>::denorm_min() << "1.401298E-45";

        const QString de = QStringLiteral("de_DE");
        QTest::newRow("de: comma decimal") << de << 0.254f << "0,254";
        // Only the decimal sign follows the locale. German would group this as 1.234,57, but the
        // point is left out.
        QTest::newRow("de: no thousands separator") << de << 1234.57f << "1234,57";
        QTest::newRow("de: negative") << de << -0.39f << "-0,39";
        QTest::newRow("de: whole number") << de << 40.0f << "40";
        QTest::newRow("de: exponent form") << de << 12500000.0f << "1,25E+07";
        QTest::newRow("fr: comma decimal") << "fr_FR" << 83.82f << "83,82";
    }
    void numberText()
    {
        QFETCH(QString, locale);
        QFETCH(float, value);
        QFETCH(QString, expected);
        LocaleScope scope(locale);
        // QString comparison is exact, so sign, separator and exponent form must match character
        // for character.
        QCOMPARE(NumberText(value), expected);
    }
};

SQ_CORE_TEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
