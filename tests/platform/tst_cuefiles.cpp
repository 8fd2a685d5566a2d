// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "platform/CuePlayer.h"
#include <QFile>
#include <QTemporaryDir>

namespace {
QStringList g_printed;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_printed << message;
}
} // namespace

using namespace sq;

// Where a cue literal finds its wave file.
class TestCueFiles : public QObject {
    Q_OBJECT

    static bool soundBackEndLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("starquill_sound");
    }

private slots:
    // Runs first, while nothing has loaded the back end yet: a held cue
    // asks nothing until the release, a player gone by then is skipped, and
    // with no sound server to answer the back end is never loaded at all.
    void heldCuesAskForAudioOnlyOnReleaseAndLoadNothingWithoutIt()
    {
        QTemporaryDir config;
        QFile clientConfig(config.filePath("client.conf"));
        QVERIFY(clientConfig.open(QIODevice::WriteOnly));
        clientConfig.write("autospawn = no\n"); // never start a real sound server
        clientConfig.close();
        qputenv("PULSE_CLIENTCONFIG", clientConfig.fileName().toLocal8Bit());
        qputenv("PULSE_SERVER", "unix:" + config.filePath("nowhere").toLocal8Bit());

        QVERIFY(!soundBackEndLoaded());
        QVERIFY(!resolveCueFile("\\working", defaultCueFolders()).isEmpty());
        CuePlayer::holdCues();
        QVERIFY(CuePlayer::cuesHeld());
        CuePlayer kept;
        kept.play("\\working");
        {
            CuePlayer gone;
            gone.play("\\cfunable");
        }
        QVERIFY(!CuePlayer::audioDecided());
        CuePlayer::releaseCues();
        QVERIFY(!CuePlayer::cuesHeld());
        QTRY_VERIFY(CuePlayer::audioDecided());
        QVERIFY(!soundBackEndLoaded());
        kept.play("\\working");
        QVERIFY(!soundBackEndLoaded());
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_CLIENTCONFIG");
    }

    void literalFindsFile_data()
    {
        QTest::addColumn<QStringList>("filesInFirst");
        QTest::addColumn<QStringList>("filesInSecond");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("expected"); // "first/x", "second/x" or ""

        QTest::newRow("bare name") << QStringList{"working"} << QStringList{} << "\\working"
                                   << "first/working";
        QTest::newRow("no extension finds wav") << QStringList{"working.wav"} << QStringList{} << "\\working"
                                                << "first/working.wav";
        QTest::newRow("literal with extension") << QStringList{"cfunable.wav"} << QStringList{} << "\\cfunable.wav"
                                                << "first/cfunable.wav";
        QTest::newRow("extension is not stripped") << QStringList{"cfunable"} << QStringList{} << "\\cfunable.wav"
                                                   << "";
        QTest::newRow("program folder first")
            << QStringList{"ShutDown.wav"} << QStringList{"ShutDown.wav"} << "\\ShutDown"
            << "first/ShutDown.wav";
        QTest::newRow("installed folder next") << QStringList{} << QStringList{"inquiry.wav"} << "\\inquiry"
                                               << "second/inquiry.wav";
        QTest::newRow("missing is empty") << QStringList{} << QStringList{} << "\\ThankYou"
                                          << "";
        QTest::newRow("no escape from the folder") << QStringList{} << QStringList{} << "\\..\\..\\etc\\passwd"
                                                   << "";
    }
    void literalFindsFile()
    {
        QFETCH(QStringList, filesInFirst);
        QFETCH(QStringList, filesInSecond);
        QFETCH(QString, literal);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QDir(root.path()).mkdir("first");
        QDir(root.path()).mkdir("second");
        for (const QString &f : filesInFirst) {
            QFile file(root.filePath("first/" + f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        for (const QString &f : filesInSecond) {
            QFile file(root.filePath("second/" + f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString found = resolveCueFile(literal, {root.filePath("first"), root.filePath("second")});
        const QString want = expected.isEmpty() ? QString() : QFileInfo(root.filePath(expected)).canonicalFilePath();
        QCOMPARE(found, want);
    }

    // A socket left behind by a sound server that is gone: the player asks
    // the backend, which fails, and nothing may reach the terminal.
    void staleSoundServerPrintsNothing()
    {
        QTemporaryDir runtime;
        QVERIFY(QDir(runtime.path()).mkdir("pulse"));
        QFile socket(runtime.filePath("pulse/native"));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        socket.close();
        QFile clientConfig(runtime.filePath("client.conf"));
        QVERIFY(clientConfig.open(QIODevice::WriteOnly));
        clientConfig.write("autospawn = no\n"); // never start a real server here
        clientConfig.close();
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", clientConfig.fileName().toLocal8Bit());
        qunsetenv("PULSE_SERVER");
        QVERIFY(!resolveCueFile("\\working", defaultCueFolders()).isEmpty());

        g_printed.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        CuePlayer player;
        player.play("\\working");
        player.play("\\cfunable.wav");
        // Without a server nothing is left playing that could print later;
        // what the backend posted to this thread comes through here.
        QVERIFY(player.findChildren<QObject *>().isEmpty());
        QCoreApplication::sendPostedEvents();
        qInstallMessageHandler(previous);
        QCOMPARE(g_printed, QStringList{});
    }
};

SQ_TEST_MAIN(TestCueFiles)
#include "tst_cuefiles.moc"
