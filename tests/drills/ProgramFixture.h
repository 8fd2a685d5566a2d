#pragma once
#include "FakePlatform.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QObject>
#include <memory>

// The whole program's windows with every dialog answered by the fake
// platform, set up afresh for each test function.
class ProgramFixture : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<sq::test::FakePlatform> m_fake;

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
