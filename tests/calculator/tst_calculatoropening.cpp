// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "calculator/Calculator.h"
#include "program/ProgramWindows.h"
#include "shell/OpticsWindow.h"
#include "shell/Shell.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

using namespace sq;
using sq::test::FakePlatform;

// The calculator as the program opens it: Ctrl+C, the menu item or the
// toolbar button of either calculator window, with the real windows.
class TestCalculatorOpening : public QObject {
    Q_OBJECT
    FakePlatform *fake = nullptr;

    QWidget *existing(WindowId id) { return Shell::instance().existing(id); }

    // The program after its splash, on the first or the advanced level.
    QWidget *levelWindow(bool advanced)
    {
        Shell::instance().start();
        QPointer<QWidget> splash = existing(WindowId::Splash);
        if (!splash || !QTest::qWaitForWindowExposed(splash.data()))
            return nullptr;
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        if (!QTest::qWaitFor([&] { return splash.isNull(); }))
            return nullptr;
        if (advanced)
            Shell::instance().switchToAdvanced();
        QWidget *level = existing(advanced ? WindowId::Form2 : WindowId::Form1);
        level->activateWindow();
        return QTest::qWaitForWindowActive(level) ? level : nullptr;
    }

    static void click(const QList<QPushButton *> &keys)
    {
        for (QPushButton *key : keys)
            QTest::mouseClick(key, Qt::LeftButton);
    }

private slots:
    void init()
    {
        fake = new FakePlatform;
        registerProgramWindows();
        Shell::instance().setProgramEnd([] {});
        Calculator::sessionOperands() = CalculatorOperands();
    }
    void cleanup()
    {
        Shell::instance().reset();
        delete fake;
    }

    void ctrlCOpensOneCalculatorBesideTheLevel_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("Form1") << false;
        QTest::newRow("Form2") << true;
    }
    void ctrlCOpensOneCalculatorBesideTheLevel()
    {
        QFETCH(bool, advanced);
        QWidget *level = levelWindow(advanced);
        QVERIFY(level);
        // Typed with the focus in a text box, which claims Ctrl+C for itself.
        auto *box = level->findChild<QLineEdit *>(QStringLiteral("txtUThour"));
        QVERIFY(box);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);

        auto *calculator = qobject_cast<Calculator *>(existing(WindowId::Calculator));
        QVERIFY(calculator);
        QVERIFY(QTest::qWaitForWindowExposed(calculator));
        QCOMPARE(calculator->windowModality(), Qt::NonModal);
        QVERIFY(level->isVisible());
        QCOMPARE(calculator->Readout->text(), QStringLiteral("0."));

        // 2 + 3 X 4 = shows 20, and the level window goes on taking input.
        click({calculator->Number[2], calculator->Operator[1], calculator->Number[3], calculator->Operator[2],
               calculator->Number[4], calculator->Operator[4]});
        QCOMPARE(calculator->Readout->text(), QStringLiteral("20"));
        level->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(level));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("1"));
        QCOMPARE(box->text(), QStringLiteral("1"));

        // Opening it again shows the same window, as it stands.
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        level->findChild<QAction *>(QStringLiteral("mnuCalculator"))->trigger();
        static_cast<OpticsWindow *>(level)->toolButton(QStringLiteral("Calculator"))->trigger();
        QCOMPARE(existing(WindowId::Calculator), calculator);
        QCOMPARE(calculator->Readout->text(), QStringLiteral("20"));
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return qobject_cast<Calculator *>(w) != nullptr; }),
                 1);
    }

    // The message box comes through the seam while the real window is up,
    // and the display then shows the first operand.
    void divideByZeroFromTheProgram()
    {
        QWidget *level = levelWindow(false);
        QVERIFY(level);
        level->findChild<QAction *>(QStringLiteral("mnuCalculator"))->trigger();
        auto *calculator = qobject_cast<Calculator *>(existing(WindowId::Calculator));
        QVERIFY(calculator);
        click({calculator->Number[8], calculator->Operator[0], calculator->Number[0], calculator->Operator[4]});
        const auto messages = fake->callsOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Can't divide by zero"));
        QCOMPARE(messages[0].title, QStringLiteral("Calculator"));
        QCOMPARE(messages[0].style, 48);
        QCOMPARE(calculator->Readout->text(), QStringLiteral("8."));
    }
};

SQ_TEST_MAIN(TestCalculatorOpening)
#include "tst_calculatoropening.moc"
