// SPDX-License-Identifier: MIT
#include "ProgramFixture.h"
#include "TestEnvironment.h"
#include "ut_time/TimePanel.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace sq;

// Every window of the program with its results on show: the screen reader
// reads a label by its name, so a label's name must say what it shows.
class TestAccessibility : public ProgramFixture {
    Q_OBJECT
private slots:
    // Fills the program's windows with results, then checks that each non-empty line of every
    // label on show is contained in an accessible name. Labels exposed to assistive tools are
    // judged by their own name, and those left out by the names of exposed labels in the same
    // window. Mismatches are gathered rather than failing at once, so one run reports them all.
    void everyShownLabelValueReachesAssistiveTools()
    {
        QVERIFY(startPastSplash());
        QVERIFY(windowWithResult("Form1"));
        auto *form1 = programWindow<Form1>(WindowId::Form1);
        QTest::keyClicks(form1->fraUTtime->txtUThour, "3");
        form1->fraUTtime->cmdStandard->click();
        QVERIFY(!form1->fraUTtime->lblStandard->text().isEmpty());

        // Opened together, so that the loop over the top-level windows below meets them all in one
        // pass.
        for (WindowId id : {WindowId::Calculator, WindowId::Edit, WindowId::Moon, WindowId::Teletypes})
            Shell::instance().open(id);
        QWidget *calculator = Shell::instance().existing(WindowId::Calculator);
        QVERIFY(calculator);
        // Typing 7 and 4 puts digits of the test's own on the display. A button that is not found
        // is skipped without failing.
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
            // A label left out for assistive tools is read in another's name.
            QStringList names;
            // Names are gathered in a first pass because a left-out label may come before the
            // label whose name covers it.
            QList<QLabel *> shownLabels;
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (!label->isVisibleTo(window) || label->text().simplified().isEmpty())
                    continue;
                shownLabels << label;
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
                if (face && !face->state().invisible)
                    names << face->text(QAccessible::Name).simplified();
            }
            for (QLabel *label : shownLabels) {
                ++checked;
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
                const bool leftOut = !face || face->state().invisible;
                // An exposed label cannot borrow another label's name: it has to speak its own
                // text, even if a neighbour says the same.
                const QStringList told = leftOut ? names : QStringList{face->text(QAccessible::Name).simplified()};
                // Lines are compared one by one, since a name may join or reorder them. A label
                // with "A", an empty line and "B" needs "A" and "B" each within some name, not
                // necessarily the same one. Whitespace is simplified on both sides, so spacing
                // alone causes no mismatch.
                for (const QString &line : label->text().split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
                    const QString shown = line.simplified();
                    if (!shown.isEmpty() && !std::any_of(told.begin(), told.end(), [&](const QString &name) {
                            return name.contains(shown);
                        }))
                        silent << window->objectName() + "/" + label->objectName() + ": " + shown;
                }
            }
        }
        // The Standard Time result, the calculator's display and the About box's lines at least.
        QVERIFY(checked >= 8);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral("; "))));
    }
};

SQ_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
