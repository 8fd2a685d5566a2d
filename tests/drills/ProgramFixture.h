// SPDX-License-Identifier: MIT
#pragma once
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include "first_level/Form1.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include <QObject>
#include <QPointer>
#include <memory>

// The whole program's windows with every dialog answered by the fake
// platform, set up afresh for each test function.
class ProgramFixture : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<sq::test::FakePlatform> m_fake;

    // Starts the program as a user does and clicks the splash away; true
    // once Form1 is up.
    static bool startPastSplash();

    template <class W>
    static W *programWindow(sq::WindowId id)
    {
        return qobject_cast<W *>(sq::Shell::instance().window(id));
    }

    // Form1 or Form2 (as `route` starts) with a result to report.
    sq::OpticsWindow *windowWithResult(const QString &route) const;

private slots:
    void init();
    void cleanup();
};
