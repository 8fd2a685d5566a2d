// SPDX-License-Identifier: MIT
#include "ProgramFixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Brings the program to known states for the drills: past the splash with Form1 visible, or with a
// calculated magnification on Form1 or Form2. The helpers work through the shell and fake platform
// that init sets up, and report failure by false or null, which callers must check.
bool ProgramFixture::startPastSplash()
{
    sq::Shell::instance().start();
    QPointer<QWidget> splash = sq::Shell::instance().existing(sq::WindowId::Splash);
    if (!splash || !QTest::qWaitForWindowExposed(splash))
        return false;
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
    // The QPointer becomes null only when the splash is destroyed, so merely hiding it would not
    // satisfy this wait.
    if (!QTest::qWaitFor([&] { return splash.isNull(); }, 2000))
        return false;
    QWidget *form1 = sq::Shell::instance().existing(sq::WindowId::Form1);
    return form1 && form1->isVisible();
}

sq::OpticsWindow *ProgramFixture::windowWithResult(const QString &route) const
{
    if (route.startsWith(QLatin1String("Form1"))) {
        auto *form1 = programWindow<sq::Form1>(sq::WindowId::Form1);
        if (!form1)
            return nullptr;
        // Queued before the click, which asks for both values: 1000 / 25 gives the "40 X" expected
        // below.
        m_fake->promptAnswers = {QStringLiteral("1000"), QStringLiteral("25")};
        form1->cmdMagnification->click();
        return form1->Text1->text() == QStringLiteral("40 X") ? form1 : nullptr;
    }
    auto *form2 = programWindow<sq::Form2>(sq::WindowId::Form2);
    if (!form2)
        return nullptr;
    const QList<QLineEdit *> inputs{form2->Text1, form2->Text2, form2->Text3, form2->Text4};
    const QStringList entries{QStringLiteral("1000"), QStringLiteral("25"), QStringLiteral("100"),
                              QStringLiteral("50")};
    // Key clicks add to what a field already holds, so the expected result relies on the inputs
    // starting empty.
    for (int i = 0; i < inputs.size(); ++i)
        QTest::keyClicks(inputs[i], entries[i]);
    form2->cmdCalculate->click();
    return form2->Text5->text() == QStringLiteral("40 X") ? form2 : nullptr;
}

void ProgramFixture::init()
{
    m_fake = std::make_unique<sq::test::FakePlatform>();
    sq::registerProgramWindows();
    sq::Shell::instance().setProgramEnd([] {});
}

void ProgramFixture::cleanup()
{
    sq::Shell::instance().reset();
    m_fake.reset();
}
