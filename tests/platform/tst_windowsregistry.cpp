// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/WindowsRegistry.h"

using namespace sq;

// How a string value's data becomes text: the same on every system.
class TestWindowsRegistry : public QObject {
    Q_OBJECT
private slots:
    void valueDataIsCutAtFirstNul_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // Sizes are given because a QByteArray built from a bare literal stops at the first NUL.
        // Here 12 characters and the written NUL make 13.
        QTest::newRow("terminated") << QByteArray("Ada Lovelace\0", 13) << "Ada Lovelace";
        QTest::newRow("no terminator") << QByteArray("Ada", 3) << "Ada";
        QTest::newRow("text after the first NUL") << QByteArray("Ada\0junk\0", 9) << "Ada";
        QTest::newRow("empty value") << QByteArray("\0", 1) << "";
        QTest::newRow("no data") << QByteArray() << "";
    }
    void valueDataIsCutAtFirstNul()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        // The length goes along with the pointer, since the data may lack a terminator or hold
        // more after it: the 9 bytes Ada, NUL, junk, NUL must give just Ada.
        QCOMPARE(registryValueText(data.constData(), static_cast<unsigned long>(data.size())), expected);
    }
};

SQ_TEST_MAIN(TestWindowsRegistry)
#include "tst_windowsregistry.moc"
