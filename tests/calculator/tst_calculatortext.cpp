// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "calculator/CalculatorText.h"
#include <cmath>
#include <limits>

using namespace sq;

namespace {
// Checks the calc functions that turn a double into display text and read such text back, under
// two locales whose decimal signs differ. Each test slot is fed by the slot of the same name
// ending in _data, and Qt Test calls it once per row that this slot adds. The functions are called
// without a locale, so the process-wide default is shared state, which a guard sets before the
// call. The last pair of slots joins both directions, writing a number and reading it back.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Holds a default locale for one scope. A failed QCOMPARE returns from the slot early, and the
// destructor still runs then, so a German row can't leak into the next one. It must be a named
// variable, since a temporary would end at its semicolon. It goes back to kEnglish whatever was
// set before, so guards don't nest.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(kEnglish); }
};
} // namespace

// Test data columns hold their values by meta-type, so the optional must be known there before
// readNumber_data can add a column of it.
Q_DECLARE_METATYPE(std::optional<double>)

class TestCalculatorText : public QObject {
    Q_OBJECT
private slots:
    void fixedTexts_data()
    {
        // Rows fill the columns in this order with <<, while the test fetches them by name, so a
        // new column needs a value in the same place in each row.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("zeroPoint");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("minusZeroPoint");

        QTest::newRow("en_US") << kEnglish << "0."
                               << "."
                               << "-0.";
        QTest::newRow("de_DE") << kGerman << "0,"
                               << ","
                               << "-0,";
    }
    void fixedTexts()
    {
        QFETCH(QLocale, locale);
        LocaleGuard guard(locale);
        QTEST(calc::zeroPoint(), "zeroPoint");
        QTEST(calc::point(), "point");
        QTEST(calc::minusZeroPoint(), "minusZeroPoint");
    }

    void numberText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << kEnglish << 0.0 << "0";
        // The sign of a zero is dropped from a number's text, unlike minusZeroPoint, which keeps
        // it.
        QTest::newRow("negative zero") << kEnglish << -0.0 << "0";
        QTest::newRow("whole, no point") << kEnglish << 5.0 << "5";
        QTest::newRow("negative whole") << kEnglish << -5.0 << "-5";
        QTest::newRow("trailing zeros of whole") << kEnglish << 100.0 << "100";
        QTest::newRow("leading zero") << kEnglish << 0.5 << "0.5";
        QTest::newRow("negative fraction") << kEnglish << -0.5 << "-0.5";
        QTest::newRow("no thousands separator") << kEnglish << 12345.678 << "12345.678";
        // Fifteen significant digits are kept, and the zero before the point isn't one of them.
        QTest::newRow("fifteen digits, rounded") << kEnglish << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("rounded up") << kEnglish << 2.0 / 3.0 << "0.666666666666667";
        // The sum is 0.30000000000000004. At fifteen digits that is 0.300000000000000, and the
        // trailing zeros then go.
        QTest::newRow("binary noise") << kEnglish << 0.1 + 0.2 << "0.3";
        QTest::newRow("largest written out") << kEnglish << 999999999999999.0 << "999999999999999";
        QTest::newRow("1E+14 written out") << kEnglish << 1e14 << "100000000000000";
        // A sixteenth digit before the point brings the exponent form: 1E+14 has fifteen digits
        // and is written out, 1E+15 has sixteen.
        QTest::newRow("1E+15 in exponent form") << kEnglish << 1e15 << "1E+15";
        // The value is below 1E+15, but rounding to fifteen digits carries it there, so the form
        // has to be chosen after rounding.
        QTest::newRow("rounding reaches 1E+15") << kEnglish << 999999999999999.9 << "1E+15";
        QTest::newRow("mantissa with point") << kEnglish << 1.5e20 << "1.5E+20";
        QTest::newRow("negative large") << kEnglish << -2.5e300 << "-2.5E+300";
        QTest::newRow("1E-05 written out") << kEnglish << 1e-5 << "0.00001";
        QTest::newRow("small written out") << kEnglish << 1.5e-5 << "0.000015";
        // 1E-05 is the smallest power of ten written out. Below it the exponent gets at least two
        // digits, hence E-06.
        QTest::newRow("below 1E-05 in exponent form") << kEnglish << 9.5e-6 << "9.5E-06";
        QTest::newRow("negative small") << kEnglish << -2e-7 << "-2E-07";
        QTest::newRow("three exponent digits") << kEnglish << 1e-100 << "1E-100";
        // The double is 1.7976931348623157E+308, so its fifteen digits round up past the range.
        // readNumber refuses this same text below.
        QTest::newRow("largest double") << kEnglish << std::numeric_limits<double>::max() << "1.79769313486232E+308";
        QTest::newRow("smallest double") << kEnglish << std::numeric_limits<double>::denorm_min()
                                         << "4.94065645841247E-324";
        // Values that aren't finite give an empty text, which readNumber in turn refuses.
        QTest::newRow("infinity gives nothing") << kEnglish << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("nan gives nothing") << kEnglish << std::nan("") << "";
        QTest::newRow("de fraction") << kGerman << 0.5 << "0,5";
        QTest::newRow("de no thousands separator") << kGerman << -1234.5 << "-1234,5";
        QTest::newRow("de exponent") << kGerman << 1.5e20 << "1,5E+20";
        QTest::newRow("de small") << kGerman << 1.25e-7 << "1,25E-07";
    }
    void numberText()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        LocaleGuard guard(locale);
        QTEST(calc::numberText(value), "text");
    }

    void readNumber_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        // An empty optional is the expected result for text that must be refused, which keeps it
        // apart from text that reads as 0.
        const std::optional<double> none;

        QTest::newRow("trailing point") << kEnglish << "12." << std::optional(12.0);
        QTest::newRow("leading zeros") << kEnglish << "007." << std::optional(7.0);
        QTest::newRow("leading minus") << kEnglish << "-0.5" << std::optional(-0.5);
        QTest::newRow("zero point") << kEnglish << "0." << std::optional(0.0);
        QTest::newRow("minus zero point") << kEnglish << "-0." << std::optional(0.0);
        QTest::newRow("zeros after point") << kEnglish << "0.00" << std::optional(0.0);
        QTest::newRow("whole without point") << kEnglish << "20" << std::optional(20.0);
        QTest::newRow("fraction") << kEnglish << "78.5" << std::optional(78.5);
        QTest::newRow("exponent") << kEnglish << "1.5E+20" << std::optional(1.5e20);
        QTest::newRow("negative exponent") << kEnglish << "-2E-07" << std::optional(-2e-7);
        QTest::newRow("lone minus reads 0") << kEnglish << "-" << std::optional(0.0);
        QTest::newRow("smallest double") << kEnglish << "4.94065645841247E-324"
                                         << std::optional(std::numeric_limits<double>::denorm_min());
        // Too small and too large differ: underflow reads as 0, while overflow, as in 1E+400,
        // gives no number.
        QTest::newRow("below double range is 0") << kEnglish << "1E-400" << std::optional(0.0);
        QTest::newRow("long fraction below range is 0")
            << kEnglish << "0." + QString(400, '0') + "1" << std::optional(0.0);
        QTest::newRow("beyond range") << kEnglish << "1E+400" << none;
        QTest::newRow("typed beyond range") << kEnglish << "1" + QString(400, '0') + "." << none;
        QTest::newRow("largest shown rounds beyond range") << kEnglish << "1.79769313486232E+308" << none;
        QTest::newRow("empty") << kEnglish << "" << none;
        QTest::newRow("bare point") << kEnglish << "." << none;
        QTest::newRow("two points") << kEnglish << "1.2.3" << none;
        QTest::newRow("trailing garbage") << kEnglish << "12a" << none;
        QTest::newRow("exponent without digits") << kEnglish << "1E" << none;
        QTest::newRow("exponent sign only") << kEnglish << "1E+" << none;
        QTest::newRow("double minus") << kEnglish << "--5" << none;
        QTest::newRow("error display") << kEnglish << "Error" << none;
        // The comma groups thousands in en_US. It is refused, so this text becomes neither 15 nor
        // 1.5.
        QTest::newRow("thousands separator refused") << kEnglish << "1,5" << none;
        QTest::newRow("de trailing comma") << kGerman << "12," << std::optional(12.0);
        QTest::newRow("de fraction") << kGerman << "-0,5" << std::optional(-0.5);
        QTest::newRow("de exponent") << kGerman << "1,5E+20" << std::optional(1.5e20);
        QTest::newRow("de point is no separator") << kGerman << "1.5" << none;
    }
    void readNumber()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        LocaleGuard guard(locale);
        const std::optional<double> read = calc::readNumber(text);
        // Must come before the values are compared: on a mismatch it leaves the slot, so below a
        // number in the row means that read holds one too.
        QCOMPARE(read.has_value(), number.has_value());
        if (number)
            QCOMPARE(*read, *number);
    }

    // Results become display texts that later operations read back.
    void textReadsBack_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");

        for (const QLocale &locale : {kEnglish, kGerman}) {
            // The locale's name keeps row names distinct between the two passes, and this variable
            // keeps the bytes alive for constData.
            const QByteArray name = locale.name().toLatin1();
            QTest::addRow("%s fraction", name.constData()) << locale << -0.125;
            QTest::addRow("%s large", name.constData()) << locale << 1.5e20;
            QTest::addRow("%s small", name.constData()) << locale << 2.5e-12;
            // Six digits before the point and nine after make fifteen, the most numberText keeps,
            // so nothing is rounded away.
            QTest::addRow("%s fifteen digits", name.constData()) << locale << 123456.789012345;
        }
    }
    void textReadsBack()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        LocaleGuard guard(locale);
        // Both calls run under the same guard, so a comma written for de_DE is also read as the
        // decimal sign.
        const std::optional<double> read = calc::readNumber(calc::numberText(value));
        QVERIFY(read.has_value());
        // QCOMPARE takes doubles as equal within about one part in 10^12, so this isn't a
        // bit-for-bit test.
        QCOMPARE(*read, value);
    }
};

SQ_CORE_TEST_MAIN(TestCalculatorText)
#include "tst_calculatortext.moc"
