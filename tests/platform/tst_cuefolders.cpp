// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/CuePlayer.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sq;

// An installation laid out as the install rules lay it out, under a prefix
// the build never heard of: the program finds its cues from where it is.
class TestCueFolders : public QObject {
    Q_OBJECT
    static bool touch(const QString &path)
    {
        // Opening for writing creates the file with no content, and the destructor closes it, so
        // the lookup is tested on existence alone.
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    }

private slots:
    void installedProgramFindsItsCues_data()
    {
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<bool>("inDataFolder");
        QTest::addColumn<QString>("expected"); // "bin", "data" or ""

        QTest::newRow("data folder of the installation") << false << true << "data";
        QTest::newRow("program folder first") << true << true << "bin";
        QTest::newRow("neither") << false << false << "";
    }
    void installedProgramFindsItsCues()
    {
        QFETCH(bool, besideProgram);
        QFETCH(bool, inDataFolder);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QString bin = prefix.filePath(QStringLiteral(STARQUILL_TEST_BINDIR));
        const QString data = prefix.filePath(QStringLiteral(STARQUILL_TEST_CUE_DIR));
        // Both folders are made in each row, also for "neither", so an empty answer there comes
        // from the missing cue and not from a missing folder.
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(data));
        if (besideProgram)
            QVERIFY(touch(bin + "/startups.wav"));
        if (inDataFolder)
            QVERIFY(touch(data + "/startups.wav"));

        // The name comes with a leading backslash and no extension, while the file on disk is
        // "startups.wav"; the lookup has to bridge both.
        const QString found = resolveCueFile("\\startups", cueFoldersFor(bin));
        const QString folder = expected == "bin" ? bin : data;
        // The answer is expected as a canonical path, so a temporary folder reached through a
        // symbolic link still compares equal.
        QCOMPARE(found, expected.isEmpty() ? QString() : QFileInfo(folder + "/startups.wav").canonicalFilePath());
    }
};

SQ_TEST_MAIN(TestCueFolders)
#include "tst_cuefolders.moc"
