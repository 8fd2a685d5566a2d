// SPDX-License-Identifier: MIT
#pragma once
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include "first_level/Form1.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

// The whole program's windows with every dialog answered by the fake
// platform, set up afresh for each test function.
class ProgramFixture : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<sq::test::FakePlatform> m_fake;

    // Starts the program as a user does and clicks the splash away; true
    // once Form1 is up.
    static bool startPastSplash()
    {
        sq::Shell::instance().start();
        QPointer<QWidget> splash = sq::Shell::instance().existing(sq::WindowId::Splash);
        if (!splash || !QTest::qWaitForWindowExposed(splash))
            return false;
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        if (!QTest::qWaitFor([&] { return splash.isNull(); }, 2000))
            return false;
        QWidget *form1 = sq::Shell::instance().existing(sq::WindowId::Form1);
        return form1 && form1->isVisible();
    }

    template <class W>
    static W *programWindow(sq::WindowId id)
    {
        return qobject_cast<W *>(sq::Shell::instance().window(id));
    }

    // Form1 or Form2 (as `route` starts) with a result to report.
    sq::OpticsWindow *windowWithResult(const QString &route) const
    {
        if (route.startsWith("Form1")) {
            auto *form1 = programWindow<sq::Form1>(sq::WindowId::Form1);
            if (!form1)
                return nullptr;
            m_fake->promptAnswers = {"1000", "25"};
            form1->cmdMagnification->click();
            return form1->Text1->text() == QStringLiteral("40 X") ? form1 : nullptr;
        }
        auto *form2 = programWindow<sq::Form2>(sq::WindowId::Form2);
        if (!form2)
            return nullptr;
        const QList<QLineEdit *> inputs{form2->Text1, form2->Text2, form2->Text3, form2->Text4};
        const QStringList entries{"1000", "25", "100", "50"};
        for (int i = 0; i < inputs.size(); ++i)
            QTest::keyClicks(inputs[i], entries[i]);
        form2->cmdCalculate->click();
        return form2->Text5->text() == QStringLiteral("40 X") ? form2 : nullptr;
    }

private slots:
    void init()
    {
        m_fake = std::make_unique<sq::test::FakePlatform>();
        sq::registerProgramWindows();
        sq::Shell::instance().setProgramEnd([] {});
    }
    void cleanup()
    {
        sq::Shell::instance().reset();
        m_fake.reset();
    }
};
