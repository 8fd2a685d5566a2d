#pragma once
#include "FakePlatform.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QObject>
#include <QPointer>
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
