// SPDX-License-Identifier: MIT
#pragma once
#include <QStringList>
#include <QTest>

namespace sq::test {

// "200 X 10 % =" as the keys a user presses: operator, "%", "C" and "CE"
// tokens are one key each; any other token is typed character by character
// ("0.25" is 0, ., 2, 5).
inline QStringList calculatorKeys(const QString &sequence)
{
    // Matched against whole tokens: without its entry here, "CE" would be typed as the two keys C
    // and E.
    static const QStringList singleKeys = {"/", "+", "X", "-", "=", "%", "C", "CE"};
    QStringList keys;
    // An empty sequence gives no keys, which is what the "opened" row needs. "200 X 10 % =" gives
    // eight: 2, 0, 0, X, 1, 0, % and =.
    for (const QString &token : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (singleKeys.contains(token)) {
            keys << token;
            continue;
        }
        for (QChar c : token)
            keys << QString(c);
    }
    return keys;
}

// The calculator's worked examples as data rows: the keys, the display
// after the last key and how many "Can't divide by zero" messages came.
// Columns: keys (QString), display (QString), divideByZeroMessages (int).
inline void addWorkedExamples()
{
    // The calling _data function must have added the three columns first, in this order and with
    // these types. In the rows below, a whole number still being typed ends in a point, while a
    // computed one does not: "7." against "5".
    QTest::newRow("opened") << ""
                            << "0." << 0;
    QTest::newRow("digits and point") << "7 8 . 5"
                                      << "78.5" << 0;
    QTest::newRow("point first") << ". 5"
                                 << "0.5" << 0;
    QTest::newRow("second point ignored") << "1 . . 5"
                                          << "1.5" << 0;
    QTest::newRow("leading zeros stay") << "0 0 7"
                                        << "007." << 0;
    QTest::newRow("addition") << "2 + 3 ="
                              << "5" << 0;
    // Not 8: the second = does not add the 3 again.
    QTest::newRow("second equals repeats nothing") << "2 + 3 = ="
                                                   << "5" << 0;
    // (2 + 3) x 4, without operator precedence, which would give 14.
    QTest::newRow("left to right") << "2 + 3 X 4 ="
                                   << "20" << 0;
    QTest::newRow("operator shows running result") << "2 + 3 X"
                                                   << "5" << 0;
    QTest::newRow("digit after result starts entry") << "2 + 3 = 7"
                                                     << "7." << 0;
    QTest::newRow("minus first") << "-"
                                 << "-0." << 0;
    QTest::newRow("second minus ignored") << "- -"
                                          << "-0." << 0;
    QTest::newRow("negative first operand") << "- 5 + 2 ="
                                            << "-3" << 0;
    // Here the minus starts a negative second operand, unlike the minus after = further down,
    // which subtracts.
    QTest::newRow("minus after operator") << "5 + -"
                                          << "-" << 0;
    QTest::newRow("negative second operand") << "5 + - 3 ="
                                             << "2" << 0;
    QTest::newRow("after equals minus subtracts") << "5 = - 2 ="
                                                  << "3" << 0;
    QTest::newRow("operator before any number") << "+ 5 ="
                                                << "5." << 0;
    // The display goes back to the dividend in the form it had: the typed "8." here, the computed
    // "8" in the next row.
    QTest::newRow("divide by zero") << "8 / 0 ="
                                    << "8." << 1;
    QTest::newRow("divide by zero after result") << "2 X 4 / 0 ="
                                                 << "8" << 1;
    // CE drops the 3 but keeps the 5 and the plus: 5 + 4 = 9.
    QTest::newRow("clear entry keeps operation") << "5 + 3 CE 4 ="
                                                 << "9" << 0;
    QTest::newRow("percent alone") << "50 %"
                                   << "0.5" << 0;
    QTest::newRow("percent of product") << "200 X 10 % ="
                                        << "20" << 0;
    // 50 x 10 / 100 = 5: the percentage takes the place of the sum, so neither 55 nor 60 appears.
    QTest::newRow("percent replaces addition") << "50 + 10 % ="
                                               << "5" << 0;
    QTest::newRow("count above two blocks") << "5 % % % + 2 ="
                                            << "2." << 0;
    QTest::newRow("clear") << "5 + 3 C"
                           << "0." << 0;
}

} // namespace sq::test
