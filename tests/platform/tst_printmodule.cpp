// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/QtPlatform.h"
#include <QFile>

using namespace sq;

namespace {

bool mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

// Qt's print system is the program's only when it prints.
class TestPrintModule : public QObject {
    Q_OBJECT
private slots:
    void printSupportComesWithTheFirstPrint()
    {
        QVERIFY(!mapped("libQt6PrintSupport"));
        QtPlatform platform;
        QVERIFY(!mapped("libQt6PrintSupport"));
        QVERIFY(!mapped("starquill_print"));

        Printer &printer = platform.printer();
        QVERIFY(mapped("starquill_print"));
        QVERIFY(mapped("libQt6PrintSupport"));
        // The module's printer, kept for the next print.
        QCOMPARE(&platform.printer(), &printer);
    }
};

SQ_TEST_MAIN(TestPrintModule)
#include "tst_printmodule.moc"
