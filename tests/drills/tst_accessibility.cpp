// SPDX-License-Identifier: MIT
#include "ProgramFixture.h"
#include "TestEnvironment.h"
#include "ut_time/TimePanel.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace sq;

// Every window of the program with its results on show: the screen reader
// reads a label by its name, so a label's name must say what it shows.
class TestAccessibility : public ProgramFixture {
    Q_OBJECT
private slots:
    void everyShownLabelValueReachesAssistiveTools()
    {
        QVERIFY(startPastSplash());
        QVERIFY(windowWithResult("Form1"));
        auto *form1 = programWindow<Form1>(WindowId::Form1);
        QTest::keyClicks(form1->fraUTtime->txtUThour, "3");
        form1->fraUTtime->cmdStandard->click();
        QVERIFY(!form1->fraUTtime->lblStandard->text().isEmpty());

        for (WindowId id : {WindowId::Calculator, WindowId::Edit, WindowId::Moon, WindowId::Teletypes})
            Shell::instance().open(id);
        QWidget *calculator = Shell::instance().existing(WindowId::Calculator);
        QVERIFY(calculator);
        for (const char *key : {"Number_7", "Number_4"})
            if (auto *button = calculator->findChild<QAbstractButton *>(key))
                button->click();
        Shell::instance().openModal(WindowId::About, form1);
        QTest::qWait(50);

        QStringList silent;
        int checked = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QLabel *label : window->findChildren<QLabel *>()) {
                const QString shown = label->text().simplified();
                if (!label->isVisibleTo(window) || shown.isEmpty())
                    continue;
                ++checked;
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
                const QString told = face ? face->text(QAccessible::Name).simplified() : QString();
                if (!told.contains(shown))
                    silent << window->objectName() + "/" + label->objectName() + ": " + shown;
            }
        }
        // The Standard Time result, the calculator's display and the About box's lines at least.
        QVERIFY(checked >= 8);
        QCOMPARE(silent, QStringList{});
    }
};

SQ_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
