// SPDX-License-Identifier: MIT
#pragma once
// Widget set-ups several benchmarks share.
#include "BenchHarness.h"
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace bench {

inline void showAndSettle(QWidget *w)
{
    w->show();
    expect(QTest::qWaitForWindowExposed(w), "window exposed");
    QApplication::processEvents();
}

// Form2 shown with the 1200 / 9 / 114 / 52 example typed in and Calculate
// pressed once; the run stops unless that gave the known five results, so
// what is timed afterwards is the success path. Returns the result boxes.
inline const QStringList kForm2ExampleResults{"133.33 X", "f/10.53", "0.39 deg.", "269.496 X", "0.9824561 sec."};

inline QList<QLineEdit *> calculateForm2Example(sq::Form2 &form, sq::test::FakePlatform &fake)
{
    const QStringList entries{QStringLiteral("1200"), QStringLiteral("9"), QStringLiteral("114"), QStringLiteral("52")};
    const QList<QLineEdit *> inputs{form.Text1, form.Text2, form.Text3, form.Text4};
    for (int i = 0; i < 4; ++i)
        inputs[i]->setText(entries[i]);
    showAndSettle(&form);
    form.cmdCalculate->click();
    const QList<QLineEdit *> results{form.Text5, form.Text6, form.Text7, form.Text8, form.Text10};
    QStringList texts;
    for (QLineEdit *box : results)
        texts << box->text();
    expect(texts == kForm2ExampleResults, "Form2 Calculate results");
    expect(fake.callsOf(QStringLiteral("message")).isEmpty(), "Form2 Calculate without refusal");
    expect(fake.cues() == QStringList{QStringLiteral("\\working")}, "Form2 Calculate reached its cue");
    return results;
}

} // namespace bench
