// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "KeySequence.h"
#include "TestEnvironment.h"
#include "calculator/Calculator.h"
#include "platform/Announcement.h"
#include "shell/Shell.h"
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace sq;
using sq::test::FakePlatform;

namespace {

// Turns a token from calculatorKeys into its button, or gives nullptr if no button matches. The
// token must not be empty, because its first character is read.
QPushButton *keyFor(Calculator &window, const QString &key)
{
    if (key == QLatin1String("."))
        return window.Decimal;
    if (key == QLatin1String("%"))
        return window.Percent;
    if (key == QLatin1String("C"))
        return window.Cancel;
    if (key == QLatin1String("CE"))
        return window.CancelEntry;
    // The number indexes the array directly, so a digit token must be a single character, as
    // calculatorKeys makes them.
    if (key.at(0).isDigit())
        return window.Number[key.toInt()];
    // Operators are found by caption, so this lookup works only while the captions are unaltered.
    for (QPushButton *button : window.Operator)
        if (button->text() == key)
            return button;
    return nullptr;
}

// Takes the last announcement off the screen, so that the next key shows
// whether it made one.
void announcementNoticeHide(QWidget *window)
{
    // There may be no notice yet, as before the first key of a test.
    if (QWidget *notice = announcementNotice(window))
        notice->hide();
}

// Presses the keys one after another with real mouse clicks on the buttons, so the window must
// already be shown. An empty sequence presses nothing.
void click(Calculator &window, const QString &sequence)
{
    for (const QString &key : sq::test::calculatorKeys(sequence)) {
        QPushButton *button = keyFor(window, key);
        // A failure here is recorded but leaves only this function: the calling test carries on
        // with its next statement.
        QVERIFY2(button, qPrintable(key));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Most tests give the window its own CalculatorOperands, declared before it so that they outlive
// it; this keeps one test's arithmetic out of the next. reopeningStartsAfresh is the exception: it
// goes through Shell and the session's operands.
class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, failed ones included, so
    // windows and factories registered with the shared Shell do not reach the next test.
    void cleanup() { Shell::instance().reset(); }

    void windowFrame()
    {
        FakePlatform fake;
        CalculatorOperands operands;
        // On the heap, because WA_DeleteOnClose makes close() delete the window. The tests that
        // keep their window on the stack never close it.
        auto *window = new Calculator(&operands);
        // QPointer turns null when the window is destroyed, which is how the end of this test sees
        // the deletion.
        QPointer<Calculator> guard(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(window->objectName(), QStringLiteral("Calculator"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Calculator"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->autoFillBackground());
        QCOMPARE(window->palette().color(QPalette::Window), QColor(224, 224, 224));

        QLabel *readout = window->Readout;
        QCOMPARE(readout->objectName(), QStringLiteral("Readout"));
        QCOMPARE(readout->text(), QStringLiteral("0."));
        QCOMPARE(readout->accessibleName(), QStringLiteral("Display 0."));
        QVERIFY(readout->alignment() & Qt::AlignRight);
        QVERIFY(readout->autoFillBackground());
        QCOMPARE(readout->palette().color(QPalette::Window), QColor(0, 192, 0));
        QCOMPARE(readout->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(readout->font().pointSize(), 12);
        QVERIFY(readout->font().bold());
        QCOMPARE(readout->frameShape(), QFrame::Box);
        // Full width at the top, above every key.
        QCOMPARE(readout->width(), window->Percent->geometry().right() - window->Number[7]->x() + 1);
        QVERIFY(readout->geometry().bottom() < window->Number[7]->y());

        window->close();
        // Deletion on close is deferred to the event loop, so the check is repeated while events
        // are processed.
        QTRY_VERIFY(guard.isNull());
    }

    // Its own icon, not another window's and not none.
    void ownIcon()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        const QImage shown = window.windowIcon().pixmap(32, 32).toImage();
        QVERIFY(!shown.isNull());
        const QImage ours = QIcon(QStringLiteral(":/icons/calculator.svg")).pixmap(32, 32).toImage();
        // QImage compares unequal when the formats differ, so both sides are brought to the same
        // one first.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), ours.convertToFormat(QImage::Format_ARGB32));
        // Without this check, two identical drawings would let the program's icon pass for the
        // calculator's.
        const QImage program = QIcon(QStringLiteral(":/icons/starquill.svg")).pixmap(32, 32).toImage();
        QVERIFY(ours.convertToFormat(QImage::Format_ARGB32) != program.convertToFormat(QImage::Format_ARGB32));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<double>("points");

        // Number keys carry their digit both as caption and as the index in the object name, so
        // Number_7 must show 7.
        for (int i = 0; i < 10; ++i)
            QTest::addRow("Number(%d)", i)
                << QStringLiteral("Number_%1").arg(i) << QString::number(i) << QString::number(i) << 20.25;
        QTest::newRow("Operator(0)") << "Operator_0"
                                     << "/"
                                     << "Divide" << 20.25;
        QTest::newRow("Operator(1)") << "Operator_1"
                                     << "+"
                                     << "Plus" << 20.25;
        QTest::newRow("Operator(2)") << "Operator_2"
                                     << "X"
                                     << "Multiply" << 20.25;
        QTest::newRow("Operator(3)") << "Operator_3"
                                     << "-"
                                     << "Minus" << 20.25;
        QTest::newRow("Operator(4)") << "Operator_4"
                                     << "="
                                     << "Equals" << 20.25;
        QTest::newRow("Decimal") << "Decimal"
                                 << "."
                                 << "Decimal point" << 20.25;
        QTest::newRow("Percent") << "Percent"
                                 << "%"
                                 << "Percent" << 20.25;
        QTest::newRow("Cancel") << "Cancel"
                                << "C"
                                << "Clear" << 20.25;
        QTest::newRow("CancelEntry") << "CancelEntry"
                                     << "CE"
                                     << "Clear entry" << 12.0;
    }
    void keys()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        QFETCH(QString, accessibleName);
        QFETCH(double, points);
        CalculatorOperands operands;
        Calculator window(&operands);
        // Looked up by object name rather than through the window's members, so a key that is
        // renamed, or is no longer a QPushButton, gives null.
        auto *key = window.findChild<QPushButton *>(objectName);
        QVERIFY(key);
        QCOMPARE(key->text(), caption);
        // A button's accessible name falls back to its caption.
        QCOMPARE(key->accessibleName().isEmpty() ? key->text() : key->accessibleName(), accessibleName);
        // family() returns the family that was asked for, not the one the system substituted, so
        // this holds on machines without the font.
        QCOMPARE(key->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(key->font().pointSizeF(), points);
        QVERIFY(key->font().bold());
    }

    void keypadLayout()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Rows top to bottom, columns left to right; "" is the second half of 0.
        const QStringList grid[4] = {
            {"7", "8", "9", "C", "CE"},
            {"4", "5", "6", "+", "-"},
            {"1", "2", "3", "X", "/"},
            {"0", "", ".", "=", "%"},
        };
        // The top row sets the x of each column and the first column sets the y of each row; the
        // other keys are then compared with these.
        QList<int> columnX, rowY;
        for (int column = 0; column < 5; ++column)
            columnX << keyFor(window, grid[0][column])->x();
        for (int row = 0; row < 4; ++row)
            rowY << keyFor(window, grid[row][0])->y();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 5; ++column) {
                // The empty cell must be skipped before keyFor, which reads the first character.
                if (grid[row][column].isEmpty())
                    continue;
                QPushButton *key = keyFor(window, grid[row][column]);
                QVERIFY2(key->x() == columnX[column] && key->y() == rowY[row], qPrintable(grid[row][column]));
                // Keys are square except 0, which is two columns wide.
                if (grid[row][column] != QLatin1String("0"))
                    QCOMPARE(key->width(), key->height());
            }
        }
        // Strictly increasing positions are needed as well: keys piled on one spot would pass the
        // comparison above.
        for (int i = 1; i < 4; ++i)
            QVERIFY(rowY[i] > rowY[i - 1]);
        for (int i = 1; i < 5; ++i)
            QVERIFY(columnX[i] > columnX[i - 1]);
        // 0 spans two columns; the operator block stands apart.
        QCOMPARE(window.Number[0]->geometry().right(), window.Number[2]->geometry().right());
        // Both gaps are measured the same way, each one more than the free pixels between the keys
        // (right 49 and next x 54 give 5 for 4 free pixels), so the comparison is not affected.
        const int digitGap = window.Number[8]->x() - window.Number[7]->geometry().right();
        const int blockGap = window.Cancel->x() - window.Number[9]->geometry().right();
        QVERIFY(blockGap > digitGap);
    }

    // Every worked example, clicked on the real keys.
    void clicksGiveDisplay_data()
    {
        // Names, types and order must suit addWorkedExamples, which fills these columns.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("divideByZeroMessages");

        sq::test::addWorkedExamples();
        // 1 followed by 200 zeros, typed as 201 clicks. The product, 1e400, is beyond the largest
        // double, about 1.8e308, so the row expects "Error"; that is not a division by zero, so no
        // message is counted.
        const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
        QTest::newRow("negative point") << "- . 5"
                                        << "-0.5" << 0;
        QTest::newRow("overflow") << huge + " X " + huge + " ="
                                  << "Error" << 0;
        // After an error the digit and the operator have no effect; the next row shows that C ends
        // this state and that typing then starts anew.
        QTest::newRow("error holds") << huge + " X " + huge + " = 5 +"
                                     << "Error" << 0;
        QTest::newRow("error cleared") << huge + " X " + huge + " = C 4"
                                       << "4." << 0;
    }
    void clicksGiveDisplay()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, divideByZeroMessages);
        // Takes the place of the real platform and records the calls made to it, so a message box
        // becomes an entry in fake.calls.
        FakePlatform fake;
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window, keys);
        QCOMPARE(window.Readout->text(), display);
        QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(window.Readout);
        // Where-am-I reads the name only: the caption with the value.
        QCOMPARE(readout->text(QAccessible::Name), QStringLiteral("Display ") + display);
        // Counts calls of every kind, so an unexpected platform call fails the row even where no
        // message is due.
        QCOMPARE(fake.calls.size(), divideByZeroMessages);
        for (const auto &call : fake.calls) {
            QCOMPARE(call.kind, QStringLiteral("message"));
            QCOMPARE(call.text, QStringLiteral("Can't divide by zero"));
            QCOMPARE(call.title, QStringLiteral("Calculator"));
            QCOMPARE(call.style, 48);
        }
    }

    // The keys still work when the desktop writes accelerators into their
    // captions ("&7"), as KDE Plasma does to programs' buttons.
    void keysWithDesktopAccelerators()
    {
        FakePlatform fake;
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Digits and operators both get the prefix, so a calculator that read its input from the
        // captions would fail here.
        for (QPushButton *key : window.Number)
            key->setText(QLatin1Char('&') + key->text());
        for (QPushButton *key : window.Operator)
            key->setText(QLatin1Char('&') + key->text());
        // The keys 7 + 2 X 3 - 1 =, worked left to right: 9, then 27, then 26. The buttons come
        // straight from the arrays, because keyFor would no longer find an operator whose caption
        // is "&+".
        for (QPushButton *key : {window.Number[7], window.Operator[1], window.Number[2], window.Operator[2],
                                 window.Number[3], window.Operator[3], window.Number[1], window.Operator[4]})
            QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(window.Readout->text(), QStringLiteral("26"));
    }

    // Display texts with the locale's separator; the key stays ".".
    void commaLocale_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");

        QTest::newRow("opened") << ""
                                << "0,";
        QTest::newRow("minus first") << "-"
                                     << "-0,";
        QTest::newRow("typing") << "7 8 . 5"
                                << "78,5";
        QTest::newRow("result") << ". 5 + 1 ="
                                << "1,5";
        QTest::newRow("percent") << "50 %"
                                 << "0,5";
    }
    void commaLocale()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        // Set before the window is built, so that its first display text, "0,", already follows
        // the German locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FakePlatform fake;
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        // Kept in a variable instead of checked at once: a failing QVERIFY would return here and
        // leave the German locale set for the tests that follow.
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        click(window, keys);
        // Put back before the first check that can end this function, for the same reason.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(exposed);
        QCOMPARE(window.Readout->text(), display);
        QCOMPARE(window.Decimal->text(), QStringLiteral("."));
    }

    // Operated with the mouse only: typed keys do not reach the calculator.
    void typedKeysIgnored()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        // Waits for an active window, not just an exposed one, because QApplication::focusWidget()
        // is set only while a window of the program has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Typed where the user's keys go: the focused key, if any.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        // Covers digits, operators and both cases of C. Space is not among them, because it
        // presses the focused button, as displayChangesAreAnnounced uses it.
        QTest::keyClicks(target, QStringLiteral("12+3=%.Cc"));
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(window.Readout->text(), QStringLiteral("0."));
    }

    // The keyboard reaches the display first, then the keys as they stand
    // on the keypad, row by row.
    void tabFollowsTheKeypadRowByRow()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.Readout);
        QStringList visited;
        // One display and 19 keys make 20 stops. Each turn notes the stop before pressing Tab, so
        // the last Tab must wrap round to the display, as checked after the loop.
        for (int i = 0; i < 20; ++i) {
            QWidget *focus = QApplication::focusWidget();
            auto *key = qobject_cast<QPushButton *>(focus);
            // Buttons are noted by caption and the display, which is no button, by its object
            // name.
            visited << (key ? key->text() : focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited.join(' '), QStringLiteral("Readout 7 8 9 C CE 4 5 6 + - 1 2 3 X / 0 . = %"));
        QCOMPARE(QApplication::focusWidget(), window.Readout);
    }

    void arrowsMoveByRowAndColumn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("to");
        QTest::newRow("right along the row") << "7" << int(Qt::Key_Right) << "8";
        QTest::newRow("right over the gap") << "9" << int(Qt::Key_Right) << "C";
        // The focus does not wrap round at the edges; the row for % checks the same at the bottom.
        QTest::newRow("right at the edge stays") << "CE" << int(Qt::Key_Right) << "CE";
        QTest::newRow("left over the gap") << "+" << int(Qt::Key_Left) << "6";
        QTest::newRow("down the column") << "7" << int(Qt::Key_Down) << "4";
        // 0 spans the first two columns, so it lies below 2 as well as below 1.
        QTest::newRow("down onto the wide 0") << "2" << int(Qt::Key_Down) << "0";
        QTest::newRow("down at the edge stays") << "%" << int(Qt::Key_Down) << "%";
        QTest::newRow("up the column") << "=" << int(Qt::Key_Up) << "X";
        QTest::newRow("right from the wide 0") << "0" << int(Qt::Key_Right) << ".";
        QTest::newRow("left onto the wide 0") << "." << int(Qt::Key_Left) << "0";
        QTest::newRow("up from the top row to the display") << "8" << int(Qt::Key_Up) << "Readout";
        QTest::newRow("down from the display") << "Readout" << int(Qt::Key_Down) << "7";
    }
    void arrowsMoveByRowAndColumn()
    {
        QFETCH(QString, from);
        QFETCH(int, arrow);
        QFETCH(QString, to);
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The display is no key, so keyFor would give nullptr for it. The cast gives both branches
        // a common pointer type.
        QWidget *start
            = from == QLatin1String("Readout") ? static_cast<QWidget *>(window.Readout) : keyFor(window, from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(arrow));
        QWidget *focus = QApplication::focusWidget();
        auto *key = qobject_cast<QPushButton *>(focus);
        QCOMPARE(key ? key->text() : focus->objectName(), to);
        // Moving the focus must not press a key on the way.
        QCOMPARE(window.Readout->text(), QStringLiteral("0."));
    }

    // Each key that changes the display has the new display said, from
    // where the keyboard is; a key that leaves it as it was says nothing.
    void displayChangesAreAnnounced()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Each key with the text it should have announced. After 1 and 2 the plus leaves "12." on
        // the display, so nothing is due; 7 starts a new entry, and = gives 12 + 7 = 19.
        const QList<QPair<QString, QString>> keys{{"1", "1."}, {"2", "12."}, {"+", ""}, {"7", "7."}, {"=", "19"}};
        for (const auto &[caption, told] : keys) {
            QPushButton *key = keyFor(window, caption);
            key->setFocus();
            // Must come before the key press: otherwise the notice for "12." would still be there
            // after the plus and look like a new one.
            announcementNoticeHide(&window);
            // Space presses the focused button, so the key works from the keyboard and the focus
            // can be checked afterwards.
            QTest::keyClick(key, Qt::Key_Space);
            // The announcement must not take the focus away from the key.
            QCOMPARE(QApplication::focusWidget(), key);
            QWidget *notice = announcementNotice(&window);
            // No notice counts as an empty text, which is what the row for the plus expects.
            QCOMPARE(notice ? QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name) : QString(), told);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(window.Readout)->text(QAccessible::Name),
                 QStringLiteral("Display 19"));
    }

    void longEntryKeepsWindowSize()
    {
        CalculatorOperands operands;
        Calculator window(&operands);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize before = window.size();
        // 40 digits, far more than a double can hold exactly, yet the display must repeat each one
        // as typed. Without spaces they form one token, which calculatorKeys splits into single
        // keys.
        const QString digits = QStringLiteral("1234567890").repeated(4);
        click(window, digits);
        QCOMPARE(window.Readout->text(), digits + QLatin1Char('.'));
        QCOMPARE(window.size(), before);
        // The display must neither grow with its text nor stretch beyond the keypad.
        QCOMPARE(window.Readout->width(), window.Percent->geometry().right() - window.Number[7]->x() + 1);
    }

    // Closing discards the window; the next opening starts from "0." while
    // the operands carry over until C.
    void reopeningStartsAfresh()
    {
        FakePlatform fake;
        Shell &shell = Shell::instance();
        // This window is built without operands of its own; the test expects such windows to share
        // sessionOperands().
        shell.setFactory(WindowId::Calculator, [] { return new Calculator; });
        // The session's operands outlive the windows, so they are cleared for a known start.
        Calculator::sessionOperands() = CalculatorOperands();

        shell.open(WindowId::Calculator);
        // Guarded, because closing deletes the window and the wait below has to notice it.
        QPointer<Calculator> first = qobject_cast<Calculator *>(shell.existing(WindowId::Calculator));
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        // Leaves 8 as the result of 7 + 1 and 9 as a new entry. The entry goes with the window,
        // while the 8 should survive in the operands.
        click(*first, "7 + 1 = 9");
        first->close();
        QTRY_VERIFY(first.isNull());
        QVERIFY(!shell.isLoaded(WindowId::Calculator));

        shell.open(WindowId::Calculator);
        auto *second = qobject_cast<Calculator *>(shell.existing(WindowId::Calculator));
        QVERIFY(second);
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QCOMPARE(second->Readout->text(), QStringLiteral("0."));
        // The expected 0.004 is 8 x 5 / 10000, so it shows the 8 from the first window still at
        // work, although the display had started from "0." again.
        click(*second, "5 % % =");
        QCOMPARE(second->Readout->text(), QStringLiteral("0.004"));

        // Opening it again while it is open changes nothing.
        shell.open(WindowId::Calculator);
        QCOMPARE(shell.existing(WindowId::Calculator), second);
        QCOMPARE(second->Readout->text(), QStringLiteral("0.004"));

        // C clears the carried operands along with the display; without it the third window would
        // not start from zero.
        click(*second, "C");
        second->close();
        // Waits until Shell has let go of the window, so that the next open() builds a new one.
        // The pointer second must not be used after this.
        QTRY_VERIFY(!shell.isLoaded(WindowId::Calculator));
        shell.open(WindowId::Calculator);
        auto *third = qobject_cast<Calculator *>(shell.existing(WindowId::Calculator));
        QVERIFY(third);
        // The same keys as in the second window now give 0 instead of 0.004, since nothing was
        // carried over.
        click(*third, "5 % % =");
        QCOMPARE(third->Readout->text(), QStringLiteral("0"));
    }
};

SQ_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
