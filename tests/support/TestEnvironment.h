// SPDX-License-Identifier: MIT
#pragma once
#include <QApplication>
#include <QTest>

namespace sq::test {

// Fixed locale for every test, so number texts do not depend on the machine,
// and a watchdog that aborts the run if a real desktop dialog opens (a real
// modal dialog would hang a headless test; the fake platform answers instead).
void prepareEnvironment();

} // namespace sq::test

#define SQ_TEST_MAIN(TestObject)                                                                                       \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        sq::test::prepareEnvironment();                                                                                \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
