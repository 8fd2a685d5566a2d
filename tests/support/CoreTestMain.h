// SPDX-License-Identifier: MIT
#pragma once
#include <QLocale>
#include <QTest>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif

// main() of a test that links one core library and no widgets: the
// application object the core needs (Gui where it measures fonts) and the
// fixed locale every test runs in, so number texts do not depend on the machine.
#ifdef QT_GUI_LIB
#define SQ_CORE_TEST_APPLICATION QGuiApplication
#else
#define SQ_CORE_TEST_APPLICATION QCoreApplication
#endif

#define SQ_CORE_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        SQ_CORE_TEST_APPLICATION app(argc, argv);                                                                      \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
