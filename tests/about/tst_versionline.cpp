// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "about/AboutInfo.h"

using namespace sq;

// Checks the text that about::versionLine builds from three numbers: a revision of 0 is dropped
// together with its dot, while the same minor number of 0 stays.
class TestVersionLine : public QObject {
    Q_OBJECT
private slots:
    void revisionZeroIsLeftOut_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("expected");

        QTest::newRow("this program") << 3 << 0 << 8 << "Version 3.0.8";
        // Both trailing numbers are 0 here, yet only the revision goes: 3, 0, 0 gives "Version
        // 3.0", not "Version 3".
        QTest::newRow("revision 0 shows major and minor") << 3 << 0 << 0 << "Version 3.0";
        QTest::newRow("minor and revision non-zero") << 2 << 5 << 1 << "Version 2.5.1";
        QTest::newRow("minor kept when revision is 0") << 4 << 2 << 0 << "Version 4.2";
        // Four digits are needed to show grouping, which would give 1,234 in some locales.
        QTest::newRow("no thousands separator") << 1 << 0 << 1234 << "Version 1.0.1234";
    }
    void revisionZeroIsLeftOut()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, expected);
        QCOMPARE(about::versionLine(major, minor, revision), expected);
    }
};

SQ_TEST_MAIN(TestVersionLine)
#include "tst_versionline.moc"
