// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "KeySequence.h"
#include "calculator/CalculatorEngine.h"
#include <QHash>

using namespace sq;

namespace {

// The keys' captions, as the window maps them.
CalculatorOperator operatorNamed(const QString &key)
{
    // The table is built on the first call and shared by later ones. "%" has no entry, because
    // press() sends it to percentKey() instead of operatorKey().
    static const QHash<QString, CalculatorOperator> operators = {
        {QStringLiteral("/"), CalculatorOperator::Divide},   {QStringLiteral("+"), CalculatorOperator::Plus},
        {QStringLiteral("X"), CalculatorOperator::Multiply}, {QStringLiteral("-"), CalculatorOperator::Minus},
        {QStringLiteral("="), CalculatorOperator::Equals},
    };
    // A caption that is not in the table gives None and no failure here, so a mistyped operator in
    // a sequence shows up only through what the engine does next.
    return operators.value(key, CalculatorOperator::None);
}

// Turns the operator back into the caption used in the rows, so a failed comparison prints a
// readable symbol. None becomes a single space, which is what the rows expect when nothing is
// pending.
QString operatorName(CalculatorOperator op)
{
    // There is no default case, so a compiler can warn when a new enumerator has no name here. The
    // "?" after the switch matches no expected value.
    switch (op) {
    case CalculatorOperator::None: return QStringLiteral(" ");
    case CalculatorOperator::Divide: return QStringLiteral("/");
    case CalculatorOperator::Plus: return QStringLiteral("+");
    case CalculatorOperator::Multiply: return QStringLiteral("X");
    case CalculatorOperator::Minus: return QStringLiteral("-");
    case CalculatorOperator::Equals: return QStringLiteral("=");
    case CalculatorOperator::Percent: return QStringLiteral("%");
    }
    return QStringLiteral("?");
}

// Presses the keys; returns how many said the divisor was zero.
int press(CalculatorEngine &engine, const QString &sequence)
{
    int divisionsByZero = 0;
    // Operator keys are the last branch: whatever is not a point, percent, clear or digit goes
    // through operatorNamed(). A key must not be empty, since at(0) needs a first character.
    for (const QString &key : sq::test::calculatorKeys(sequence)) {
        // These comparisons match the whole caption, so "C" does not catch "CE" and the two clear
        // keys can be tested in either order.
        if (key == QLatin1String("."))
            engine.pointKey();
        else if (key == QLatin1String("%"))
            engine.percentKey();
        else if (key == QLatin1String("C"))
            engine.clearKey();
        else if (key == QLatin1String("CE"))
            engine.clearEntryKey();
        else if (key.at(0).isDigit())
            engine.digitKey(key.toInt());
        else if (engine.operatorKey(operatorNamed(key)) == KeyOutcome::DivideByZero)
            ++divisionsByZero;
    }
    // Counts only what operatorKey() reports, so "8 / 0 =" gives 1 and a sequence without a zero
    // divisor gives 0.
    return divisionsByZero;
}

// Names the input state for comparison with the rows' text columns; a failure then prints NUMS or
// NEG instead of a bare number.
QString kindName(InputKind kind)
{
    switch (kind) {
    case InputKind::NONE: return QStringLiteral("NONE");
    case InputKind::NUMS: return QStringLiteral("NUMS");
    case InputKind::OPS: return QStringLiteral("OPS");
    case InputKind::NEG: return QStringLiteral("NEG");
    case InputKind::CE: return QStringLiteral("CE");
    }
    return QStringLiteral("?");
}

// "1" and `zeros` zeros: 10^zeros typed key by key.
QString powerOfTen(int zeros)
{
    // powerOfTen(3) is "1000" and powerOfTen(0) is "1". A double ends near 1.8 x 10^308, so 308
    // zeros still fit and 400 do not.
    return QStringLiteral("1") + QString(zeros, QLatin1Char('0'));
}

// Puts the kind in front of the value, so that a first operand held as typed text ("text 5.")
// cannot pass for one held as a computed number ("number 5").
QString describe(const CalculatorOperand &operand)
{
    switch (operand.kind()) {
    case CalculatorOperand::Kind::Empty: return QStringLiteral("empty");
    case CalculatorOperand::Kind::Text: return QStringLiteral("text ") + operand.text();
    // Seventeen significant digits tell any two doubles apart, so rounding noise in a stored
    // result would show here. The 'g' format drops trailing zeros, which is why 5 reads "number
    // 5".
    case CalculatorOperand::Kind::Number: return QStringLiteral("number %1").arg(operand.number(), 0, 'g', 17);
    }
    return QString();
}

// Restores the test locale however the test ends.
struct LocaleGuard {
    // The default locale is process-wide and applies to QLocale objects default-constructed
    // afterwards, so the guard has to exist before the engine that is to use it.
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    // Sets English (United States) outright and does not remember the earlier default, so guards
    // cannot be nested: an inner one would end the outer one's locale too.
    ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its table. The test slot then runs once per row and builds its engines anew, so
// rows do not depend on each other or on their order.
class TestCalculatorEngine : public QObject {
    Q_OBJECT
private slots:
    // Rows give a key sequence, the final display and the number of zero-divisor reports. Chains
    // are worked strictly left to right: 2 + 3 X 4 - 5 / 3 goes 5, 20, 15, 5.
    void keysGiveDisplay_data()
    {
        // Column names and types must match the QFETCH lines in keysGiveDisplay(), and each row
        // streams its values in this order.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("divideByZeroMessages");

        // Has to come after the columns are declared, since a Qt Test table needs its columns
        // before it can take rows.
        sq::test::addWorkedExamples();

        // Chains and operator replacement.
        QTest::newRow("long chain") << "2 + 3 X 4 - 5 / 3 ="
                                    << "5" << 0;
        QTest::newRow("result continues") << "2 + 3 = + 1 ="
                                          << "6" << 0;
        // The last operator pressed wins: the plus is dropped without calculating, so this is 5 X
        // 3.
        QTest::newRow("replace plus by times") << "5 + X 3 ="
                                               << "15" << 0;
        QTest::newRow("replace times by plus") << "5 X + 3 ="
                                               << "8" << 0;
        // Repeated equals does not repeat the addition; if it did, the display would go 5, 8, 11.
        QTest::newRow("equals thrice") << "2 + 3 = = ="
                                       << "5" << 0;
        QTest::newRow("one third") << "1 / 3 ="
                                   << "0.333333333333333" << 0;
        // Results show at most 15 significant digits, and the sixteenth digit, a 6, rounds the
        // last one up to 7.
        QTest::newRow("two thirds rounds up") << "2 / 3 ="
                                              << "0.666666666666667" << 0;
        // In doubles this sum is 0.30000000000000004; the stray digit lies beyond the fifteenth
        // and so disappears.
        QTest::newRow("binary noise hidden") << "0.1 + 0.2 ="
                                             << "0.3" << 0;
        QTest::newRow("leading zeros read") << "0 0 7 + 1 ="
                                            << "8" << 0;

        // Points.
        QTest::newRow("trailing point kept") << "5 ."
                                             << "5." << 0;
        QTest::newRow("point twice at start") << ". . 5"
                                              << "0.5" << 0;
        // An entry stays as it was typed until it is used, so its trailing zeros remain on the
        // display.
        QTest::newRow("trailing zeros typed") << "1 . 0 0"
                                              << "1.00" << 0;
        QTest::newRow("typed zeros read") << "1 . 0 0 + 1 ="
                                          << "2" << 0;
        // A point after a result starts a new entry at "0." instead of extending the 5 to "5.5".
        QTest::newRow("point after result") << "2 + 3 = . 5"
                                            << "0.5" << 0;
        QTest::newRow("point after minus") << "- . 5"
                                           << "-0.5" << 0;

        // Negatives.
        QTest::newRow("negative times negative") << "- 5 X - 2 ="
                                                 << "10" << 0;
        // The first minus is the operation and the second the sign of the next entry: 5 - (-3) is
        // 8.
        QTest::newRow("minus minus") << "5 - - 3 ="
                                     << "8" << 0;
        QTest::newRow("negative result") << "3 - 5 ="
                                         << "-2" << 0;
        // 0 times -5 is negative zero in floating point; the display must not show its sign.
        QTest::newRow("negative zero shows zero") << "0 X - 5 ="
                                                  << "0" << 0;

        // Clear entry against clear.
        QTest::newRow("clear forgets operation") << "5 + 3 C 4 ="
                                                 << "4." << 0;
        // Had C kept the pending "5 +", this would end at 10; with it forgotten, only 4 + 1
        // remains.
        QTest::newRow("clear then new sum") << "5 + 3 C 4 + 1 ="
                                            << "5" << 0;
        QTest::newRow("clear entry first") << "CE 5"
                                           << "5." << 0;
        QTest::newRow("clear entry shows zero") << "5 + 3 CE"
                                                << "0." << 0;

        // Division by zero in its forms; the calculation goes on after it.
        QTest::newRow("divide by minus zero") << "8 / - 0 ="
                                              << "8." << 1;
        QTest::newRow("divide by 0.00") << "8 / 0.00 ="
                                        << "8." << 1;
        // A point with no digits counts as an entry of zero, so it must be caught as a divisor as
        // well.
        QTest::newRow("divide by bare point") << "8 / . ="
                                              << "8." << 1;
        // The refused division leaves 8 as the first operand, and the sum carries on from it: 8 +
        // 2 is 10, with the one report still counted.
        QTest::newRow("goes on after zero divisor") << "8 / 0 = + 2 ="
                                                    << "10" << 1;
        QTest::newRow("divide normally") << "9 / 4 ="
                                         << "2.25" << 0;

        // A lone minus sign reads as 0.
        QTest::newRow("lone minus as first operand") << "5 + - X 3 ="
                                                     << "-3" << 0;
        QTest::newRow("percent of lone minus") << "5 + - %"
                                               << "0" << 0;
        // Equals does not complete the sum here: the sign stays on the display, waiting for
        // digits.
        QTest::newRow("equals on lone minus") << "5 + - ="
                                              << "-" << 0;

        // Number texts of results.
        QTest::newRow("fifteen digits") << "123456789012345 + 1 ="
                                        << "123456789012346" << 0;
        // 10^15 needs 16 digits, one more than the display gives, so it changes to exponent form.
        // The row before it, with 15 digits, is still written out.
        QTest::newRow("exponent from 1E+15") << "999999999999999 + 1 ="
                                             << "1E+15" << 0;
        QTest::newRow("exponent text read back") << "100000000 X 100000000 = X 10 ="
                                                 << "1E+17" << 0;
        // 10^16 shows as an exponent, but one hundredth of it is 10^14, which has 15 digits and is
        // written out in full again.
        QTest::newRow("percent of exponent text") << "100000000 X 100000000 = %"
                                                  << "100000000000000" << 0;
        // Exponents have at least two digits, hence 06.
        QTest::newRow("small in exponent form") << "1 / 1000000 ="
                                                << "1E-06" << 0;
        // Adding 0 turns the typed text into a computed number, which is what brings out the
        // exponent form. In building the row, + binds tighter than <<, so the key string is joined
        // before it is streamed.
        QTest::newRow("large typed entry") << powerOfTen(299) + " + 0 ="
                                           << "1E+299" << 0;
        // The second division would give 10^-400, below the smallest double, so it becomes 0.
        // Underflow is an ordinary result and not an error.
        QTest::newRow("underflow is zero") << "1 / " + powerOfTen(200) + " = / " + powerOfTen(200) + " ="
                                           << "0" << 0;

        // Beyond the double range: "Error" until C or CE.
        QTest::newRow("product overflows") << powerOfTen(200) + " X " + powerOfTen(200) + " ="
                                           << "Error" << 0;
        // Each operand fits in a double, but their sum, 2 x 10^308, does not.
        QTest::newRow("sum overflows") << powerOfTen(308) + " + " + powerOfTen(308) + " ="
                                       << "Error" << 0;
        QTest::newRow("typed entry beyond range") << powerOfTen(400) + " + 1 ="
                                                  << "Error" << 0;
        QTest::newRow("percent of entry beyond range") << powerOfTen(400) + " %"
                                                       << "Error" << 0;
        // After equals no arithmetic is pending, so the second equals merely takes the new entry;
        // the range check has to cover that path too.
        QTest::newRow("equals takes entry beyond range") << "5 = " + powerOfTen(400) + " ="
                                                         << "Error" << 0;
        // Tries digit, point, operator, equals and percent keys in turn; none of them may replace
        // the error text.
        QTest::newRow("keys ignored after error") << powerOfTen(400) + " % 5 . + - X / = %"
                                                  << "Error" << 0;
        QTest::newRow("C clears error") << powerOfTen(400) + " % C"
                                        << "0." << 0;
        QTest::newRow("CE clears error") << powerOfTen(400) + " % CE"
                                         << "0." << 0;
        QTest::newRow("fresh start after CE on error") << powerOfTen(400) + " % CE 2 + 3 ="
                                                       << "5" << 0;
        // With nothing to calculate, equals leaves the entry as typed, with its point. A computed
        // 2 would show without one.
        QTest::newRow("nothing pending after error") << powerOfTen(400) + " % CE 2 ="
                                                     << "2." << 0;
    }
    void keysGiveDisplay()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, divideByZeroMessages);
        CalculatorEngine engine;
        // The keys are pressed inside this comparison, so it must come before the checks on the
        // display and the error flag.
        QCOMPARE(press(engine, keys), divideByZeroMessages);
        QCOMPARE(engine.display(), display);
        // Checked in both directions: the flag must be set when "Error" shows and clear for every
        // other display.
        QCOMPARE(engine.hasError(), display == QLatin1String("Error"));
    }

    // What the display alone does not show: the rest of the state.
    void keysGiveState_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("inputKind");
        QTest::addColumn<QString>("pendingOperator");
        QTest::addColumn<int>("operandCount");
        QTest::addColumn<bool>("pointEntered");
        QTest::addColumn<QString>("firstOperand");

        QTest::newRow("opened") << ""
                                << "NONE"
                                << " " << 0 << false << "empty";
        QTest::newRow("typing") << "1 2"
                                << "NUMS"
                                << " " << 0 << false << "empty";
        // The only row that expects the point flag to be set, because the entry is still being
        // typed.
        QTest::newRow("point typed") << "1 ."
                                     << "NUMS"
                                     << " " << 0 << true << "empty";
        QTest::newRow("minus as sign") << "-"
                                       << "NEG"
                                       << " " << 0 << false << "empty";
        // The operator stores the entry as display text, with the point the display adds to it,
        // and not as a number.
        QTest::newRow("operator takes display text") << "1 2 +"
                                                     << "OPS"
                                                     << "+" << 1 << false << "text 12.";
        QTest::newRow("sign after operator") << "5 + -"
                                             << "NEG"
                                             << "+" << 1 << false << "text 5.";
        // An operator on a lone minus is not taken as the new operation: plus stays pending and
        // the "-" itself is copied over the 5. This is why 5 + - X 3 = gives -3: the copied sign
        // reads as 0, and 0 + (-3) follows.
        QTest::newRow("lone minus copied") << "5 + - X"
                                           << "NEG"
                                           << "+" << 1 << false << "text -";
        QTest::newRow("result is a number") << "2 + 3 ="
                                            << "OPS"
                                            << "=" << 1 << false << "number 5";
        QTest::newRow("clear entry") << "5 + 3 CE"
                                     << "CE"
                                     << "+" << 1 << false << "text 5.";
        // Each percent key raises the operand count, so it reaches 3 with no first operand ever
        // stored.
        QTest::newRow("percent counts") << "5 % % %"
                                        << "OPS"
                                        << "%" << 3 << false << "empty";
        // The first operand is still the typed text, which shows that no quotient was stored, yet
        // the pending operator has moved on to equals.
        QTest::newRow("zero divisor keeps first") << "8 / 0 ="
                                                  << "OPS"
                                                  << "=" << 1 << false << "text 8.";
        // C leaves the number 0 in the first operand, unlike a newly opened engine, where it is
        // empty. An error leaves the same state.
        QTest::newRow("clear zeroes operands") << "2 + 3 = C"
                                               << "NONE"
                                               << " " << 0 << false << "number 0";
        QTest::newRow("error zeroes operands") << powerOfTen(400) + " %"
                                               << "NONE"
                                               << " " << 0 << false << "number 0";
    }
    void keysGiveState()
    {
        QFETCH(QString, keys);
        QFETCH(QString, inputKind);
        QFETCH(QString, pendingOperator);
        QFETCH(int, operandCount);
        QFETCH(bool, pointEntered);
        QFETCH(QString, firstOperand);
        CalculatorEngine engine;
        // The count of zero-divisor reports is dropped, since this table is about the state left
        // behind.
        press(engine, keys);
        QCOMPARE(kindName(engine.inputKind()), inputKind);
        QCOMPARE(operatorName(engine.PendingOperator()), pendingOperator);
        QCOMPARE(engine.OperandCount(), operandCount);
        QCOMPARE(engine.PointEntered(), pointEntered);
        QCOMPARE(describe(engine.FirstOperand()), firstOperand);
    }

    // One operator key from each kind of state: the rows of the operator
    // transitions, with "-" and with another key. `before` sets the state up;
    // `kindBefore` and `countBefore` confirm it is the one the row is about.
    void operatorTransitions_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("kindBefore");
        QTest::addColumn<int>("countBefore");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("inputKind");
        QTest::addColumn<int>("operandCount");
        QTest::addColumn<QString>("pendingOperator");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("firstOperand");

        // In the NUMS row names the figure includes the entry being typed, so it is one more than
        // countBefore; for the other kinds it equals countBefore.
        QTest::newRow("NUMS 1 minus") << "1 2"
                                      << "NUMS" << 0 << "-"
                                      << "OPS" << 1 << "-"
                                      << "12."
                                      << "text 12.";
        QTest::newRow("NUMS 1 other") << "1 2"
                                      << "NUMS" << 0 << "X"
                                      << "OPS" << 1 << "X"
                                      << "12."
                                      << "text 12.";
        // The pending sum is worked out when the next operator arrives: 2 + 3 becomes the number
        // 5, the count stays at 1 and the new operator waits.
        QTest::newRow("NUMS 2 minus") << "2 + 3"
                                      << "NUMS" << 1 << "-"
                                      << "OPS" << 1 << "-"
                                      << "5"
                                      << "number 5";
        QTest::newRow("NUMS 2 other") << "2 + 3"
                                      << "NUMS" << 1 << "X"
                                      << "OPS" << 1 << "X"
                                      << "5"
                                      << "number 5";
        // With a count of 2 from the percent keys, the entry raises it to 3 and nothing is
        // calculated: the display keeps "3." and the first operand stays empty.
        QTest::newRow("NUMS 3 minus") << "5 % % 3"
                                      << "NUMS" << 2 << "-"
                                      << "OPS" << 3 << "-"
                                      << "3."
                                      << "empty";
        QTest::newRow("NUMS 3 other") << "5 % % 3"
                                      << "NUMS" << 2 << "X"
                                      << "OPS" << 3 << "X"
                                      << "3."
                                      << "empty";
        // With no operand yet, minus is a sign and shows "-0.". After a first operand it shows a
        // bare "-", as the OPS 1 row expects.
        QTest::newRow("NONE 0 minus") << ""
                                      << "NONE" << 0 << "-"
                                      << "NEG" << 0 << " "
                                      << "-0."
                                      << "empty";
        QTest::newRow("NONE 0 other") << ""
                                      << "NONE" << 0 << "X"
                                      << "OPS" << 0 << "X"
                                      << "0."
                                      << "empty";
        QTest::newRow("OPS 0 minus") << "+"
                                     << "OPS" << 0 << "-"
                                     << "NEG" << 0 << "+"
                                     << "-0."
                                     << "empty";
        QTest::newRow("OPS 0 other") << "+"
                                     << "OPS" << 0 << "X"
                                     << "OPS" << 0 << "X"
                                     << "0."
                                     << "empty";
        QTest::newRow("CE 0 minus") << "CE"
                                    << "CE" << 0 << "-"
                                    << "NEG" << 0 << " "
                                    << "-0."
                                    << "empty";
        QTest::newRow("CE 0 other") << "CE"
                                    << "CE" << 0 << "X"
                                    << "OPS" << 0 << "X"
                                    << "0."
                                    << "empty";
        QTest::newRow("OPS 1 minus") << "5 +"
                                     << "OPS" << 1 << "-"
                                     << "NEG" << 1 << "+"
                                     << "-"
                                     << "text 5.";
        // After equals, minus is an operation on the result; after another operator, as in the row
        // above, it is a sign.
        QTest::newRow("OPS 1 minus after equals") << "5 ="
                                                  << "OPS" << 1 << "-"
                                                  << "OPS" << 1 << "-"
                                                  << "5."
                                                  << "text 5.";
        QTest::newRow("OPS 1 other") << "5 +"
                                     << "OPS" << 1 << "X"
                                     << "OPS" << 1 << "X"
                                     << "5."
                                     << "text 5.";
        // The "0." left by CE replaces the 5 as the first operand, while plus stays pending and
        // the minus becomes a sign.
        QTest::newRow("CE 1 minus") << "5 + 3 CE"
                                    << "CE" << 1 << "-"
                                    << "NEG" << 1 << "+"
                                    << "-"
                                    << "text 0.";
        QTest::newRow("CE 1 other") << "5 + 3 CE"
                                    << "CE" << 1 << "X"
                                    << "OPS" << 1 << "X"
                                    << "0."
                                    << "text 0.";
        // The percent has already worked out 200 X 10 / 100 = 20; the next operator takes that as
        // the single first operand.
        QTest::newRow("OPS 2 minus") << "200 X 10 %"
                                     << "OPS" << 2 << "-"
                                     << "OPS" << 1 << "-"
                                     << "20"
                                     << "number 20";
        QTest::newRow("OPS 2 other") << "200 X 10 %"
                                     << "OPS" << 2 << "="
                                     << "OPS" << 1 << "="
                                     << "20"
                                     << "number 20";
        // Each percent divides by 100: 50, 0.5, 0.005, 0.00005. From a count of 3 an operator
        // changes only what is pending, and minus is not taken as a sign.
        QTest::newRow("OPS 3 minus") << "50 % % %"
                                     << "OPS" << 3 << "-"
                                     << "OPS" << 3 << "-"
                                     << "0.00005"
                                     << "empty";
        QTest::newRow("OPS 3 other") << "50 % % %"
                                     << "OPS" << 3 << "+"
                                     << "OPS" << 3 << "+"
                                     << "0.00005"
                                     << "empty";
        QTest::newRow("NEG 0 minus") << "-"
                                     << "NEG" << 0 << "-"
                                     << "NEG" << 0 << " "
                                     << "-0."
                                     << "empty";
        QTest::newRow("NEG 0 other") << "-"
                                     << "NEG" << 0 << "X"
                                     << "NEG" << 0 << " "
                                     << "-0."
                                     << "empty";
        // A second minus does not cancel the first; like any other operator here, it copies the
        // sign into the first operand.
        QTest::newRow("NEG 1 minus") << "5 + -"
                                     << "NEG" << 1 << "-"
                                     << "NEG" << 1 << "+"
                                     << "-"
                                     << "text -";
        QTest::newRow("NEG 1 other") << "5 + -"
                                     << "NEG" << 1 << "X"
                                     << "NEG" << 1 << "+"
                                     << "-"
                                     << "text -";
    }
    void operatorTransitions()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        CalculatorEngine engine;
        press(engine, before);
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH. Checking the starting state before the key is pressed keeps a wrong setup from
        // looking like a wrong transition.
        QTEST(kindName(engine.inputKind()), "kindBefore");
        QTEST(engine.OperandCount(), "countBefore");
        // Calls operatorKey() directly to check its outcome; no row divides by zero, so Done is
        // expected throughout.
        QCOMPARE(engine.operatorKey(operatorNamed(key)), KeyOutcome::Done);
        QTEST(kindName(engine.inputKind()), "inputKind");
        QTEST(engine.OperandCount(), "operandCount");
        QTEST(operatorName(engine.PendingOperator()), "pendingOperator");
        QTEST(engine.display(), "display");
        QTEST(describe(engine.FirstOperand()), "firstOperand");
    }

    // The operands outlive an engine (the window) until C; a percent
    // sequence from a fresh start multiplies whatever first operand stands.
    void operandsOutliveEngine_data()
    {
        QTest::addColumn<QString>("earlierKeys");
        QTest::addColumn<QString>("display");

        QTest::newRow("never set reads 0") << ""
                                           << "0";
        // 7 + 1 leaves 8 behind. In the later engine 5 % % is 0.0005, and 8 times that is 0.004;
        // with a first operand of 0 the same keys give 0.
        QTest::newRow("last result kept") << "7 + 1 ="
                                          << "0.004";
        QTest::newRow("C resets them") << "7 + 1 = C"
                                       << "0";
    }
    void operandsOutliveEngine()
    {
        QFETCH(QString, earlierKeys);
        QFETCH(QString, display);
        // Declared outside the inner block so that it outlives both engines, which are given only
        // a pointer to it. The block ends the first engine before the second is created.
        CalculatorOperands operands;
        {
            CalculatorEngine earlier(&operands);
            press(earlier, earlierKeys);
        }
        CalculatorEngine later(&operands);
        // Only the operands carry over; the display of the new engine starts afresh, whatever the
        // earlier one showed.
        QCOMPARE(later.display(), QStringLiteral("0."));
        press(later, "5 % % =");
        QCOMPARE(later.display(), display);
    }

    // Under a comma locale the key is still ".", but the display shows a comma, and entries with a
    // comma must be read back correctly for calculating.
    void decimalCommaLocale_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");

        QTest::newRow("opened") << ""
                                << "0,";
        QTest::newRow("minus first") << "-"
                                     << "-0,";
        QTest::newRow("typing") << "7 8 . 5"
                                << "78,5";
        QTest::newRow("point first") << ". 5"
                                     << "0,5";
        QTest::newRow("sum") << "1 . 5 + 1 ="
                             << "2,5";
        QTest::newRow("negative point") << "- . 5"
                                        << "-0,5";
        QTest::newRow("percent") << "50 %"
                                 << "0,5";
        // German formatting would group this as 1.234.000, so the row makes sure that results are
        // written without separators.
        QTest::newRow("no thousands separator") << "1234 X 1000 ="
                                                << "1234000";
        // A divisor typed as "0,0" must still be recognised as zero; the 8 then stays on the
        // display.
        QTest::newRow("divide by comma zero") << "8 / 0 . 0 ="
                                              << "8,";
    }
    void decimalCommaLocale()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        // Created before the engine and therefore destroyed after it, so the engine spends its
        // whole life under the German locale.
        LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        CalculatorEngine engine;
        press(engine, keys);
        QCOMPARE(engine.display(), display);
    }
};

// Because the class with Q_OBJECT is defined in a .cpp file, the moc output has to be included
// after it, as the last line does.
SQ_CORE_TEST_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
