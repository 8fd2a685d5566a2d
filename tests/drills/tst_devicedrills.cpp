// SPDX-License-Identifier: MIT
#include "../editor/EditorFixture.h"
#include "ProgramFixture.h"
#include "advanced/Form2.h"
#include "first_level/Form1.h"
#include "platform/CuePlayer.h"
#include "platform/QtPlatform.h"
#include "platform/QtPrinter.h"
#include "program/ProgramWindows.h"
#include "shell/ReportFile.h"
#include <QPrinterInfo>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace sq;
using namespace sq::test;

namespace {

QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// What reaches the terminal meanwhile: Qt's messages, and raw writes to
// descriptor 2, where the sound and print libraries below Qt would print.
class TerminalCapture {
public:
    TerminalCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
        g_messages.clear();
        m_previous = qInstallMessageHandler(recordMessage);
    }
    ~TerminalCapture() { stop(); }

    // Ends the capture; every message and every line written to fd 2.
    QStringList stop()
    {
        if (m_saved >= 0) {
            qInstallMessageHandler(m_previous);
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
            QFile raw(m_file.fileName());
            if (raw.open(QIODevice::ReadOnly))
                m_printed = g_messages + QString::fromLocal8Bit(raw.readAll()).split('\n', Qt::SkipEmptyParts);
            else
                m_printed = g_messages + QStringList{"<capture file unreadable>"};
        }
        return m_printed;
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
    QtMessageHandler m_previous = nullptr;
    QStringList m_printed;
};

int soundEffects()
{
    return int(qApp->findChildren<QSoundEffect *>().size());
}

} // namespace

// No sound server and no printer: the cues and the print commands must end
// silently, with nothing printed to the terminal.
class TestDeviceDrills : public ProgramFixture {
    Q_OBJECT
    QTemporaryDir m_runtime; // no sound server socket in it, except the stale one
    QTemporaryDir m_config;

    // The sound server a cue row meets.
    bool setSoundServer(const QString &server)
    {
        qunsetenv("PULSE_SERVER");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        const QDir runtime(m_runtime.path());
        if (!QDir(m_runtime.filePath("pulse")).removeRecursively()
            || !runtime.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return false;
        if (server == "runtime folder unset") {
            qunsetenv("XDG_RUNTIME_DIR");
        } else if (server == "stale socket") {
            QFile socket(m_runtime.filePath("pulse/native"));
            return runtime.mkdir("pulse") && socket.open(QIODevice::WriteOnly);
        } else if (server == "unreachable server") {
            qputenv("PULSE_SERVER", "unix:" + m_config.filePath("nowhere").toLocal8Bit());
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QVERIFY(m_config.isValid());
        QFile clientConfig(m_config.filePath("client.conf"));
        QVERIFY(clientConfig.open(QIODevice::WriteOnly));
        clientConfig.write("autospawn = no\n"); // never start a real sound server
        clientConfig.close();
        qputenv("PULSE_CLIENTCONFIG", clientConfig.fileName().toLocal8Bit());
        // A print server that is not there: no printer queue, whatever the machine has.
        qputenv("CUPS_SERVER", m_config.filePath("no-cups.sock").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    // --- sound ---------------------------------------------------------------

    void cuesWithoutSoundAreSilent_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("throughPlatform"); // QtPlatform::playCue, else a CuePlayer
        // The sound backend starts once per process and keeps its answer: the
        // unreachable server meets it fresh, the stale socket its cached state
        // (a fresh start there is the cue-file test's).
        for (const char *server :
             {"empty runtime folder", "runtime folder unset", "unreachable server", "stale socket"}) {
            QTest::addRow("%s, cue player", server) << QString(server) << false;
            QTest::addRow("%s, platform", server) << QString(server) << true;
        }
    }
    void cuesWithoutSoundAreSilent()
    {
        QFETCH(QString, server);
        QFETCH(bool, throughPlatform);
        // A cue whose file is there must still be silent without a server.
        QVERIFY(!resolveCueFile("\\working", defaultCueFolders()).isEmpty());
        QVERIFY(resolveCueFile("\\NoSuchCue", defaultCueFolders()).isEmpty());
        QVERIFY(setSoundServer(server));
        const int effectsBefore = soundEffects();

        TerminalCapture capture;
        {
            QtPlatform platform;
            CuePlayer player;
            const std::function<void(const QString &)> play = [&](const QString &cue) {
                if (throughPlatform)
                    platform.playCue(cue);
                else
                    player.play(cue);
            };
            for (const char *cue :
                 {"\\NoSuchCue", "\\NoSuchCue.wav", "\\missing\\deeper", "\\working", "\\cfunable", "\\working"})
                play(QString::fromLatin1(cue));
            // The audio check runs in a helper that makes the sound client's
            // folder in the runtime folder; the next row must not meet it.
            QTRY_VERIFY_WITH_TIMEOUT(CuePlayer::audioDecided(), 30000);
            // No sound effect was made, so nothing plays on that could print
            // later; what the backends posted to this thread comes through here.
            QCOMPARE(soundEffects(), effectsBefore);
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(capture.stop().join(QLatin1Char('\n')), QString());
    }

    // --- printing --------------------------------------------------------------

    void printerServiceFailsQuietly_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("throughPlatform"); // QtPlatform::printer(), else a QtPrinter
        for (const char *operation : {"line", "empty line", "block", "end of document", "report page"}) {
            QTest::addRow("%s, printer", operation) << QString(operation) << false;
            QTest::addRow("%s, platform", operation) << QString(operation) << true;
        }
    }
    void printerServiceFailsQuietly()
    {
        QFETCH(QString, operation);
        QFETCH(bool, throughPlatform);
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(), "a printer queue is visible: it would print");

        TerminalCapture capture;
        {
            QtPlatform platform;
            QtPrinter ownPrinter;
            Printer &printer = throughPlatform ? platform.printer() : ownPrinter;
            printer.setFontName(QStringLiteral("Arial"));
            printer.setFontSize(12);
            const std::function<bool()> print = [&] {
                if (operation == "line")
                    return printer.printLine(QStringLiteral("Magnification: 40 X"), 7);
                if (operation == "empty line")
                    return printer.printEmptyLine();
                if (operation == "block")
                    return printer.printBlock(QStringLiteral("one\r\ntwo"));
                if (operation == "end of document")
                    return printer.endDoc();
                return printReportLines(printer, {QString(), QStringLiteral("Starquill Input And Calculations")});
            };
            QVERIFY(!print());
            // Nothing was left half open: the next document fails the same way.
            QVERIFY(!printer.printLine(QStringLiteral("again")));
            QVERIFY(!printer.endDoc());
        }
        QCOMPARE(capture.stop().join(QLatin1Char('\n')), QString());
    }

    void printCommandsEndSilently_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("realPrinter"); // a QtPrinter without a queue, else a failing fake
        for (const char *route : {"Form1 menu", "Form1 toolbar", "Form2 menu", "Form2 toolbar", "editor"}) {
            QTest::addRow("%s, failing printer", route) << QString(route) << false;
            QTest::addRow("%s, no printer queue", route) << QString(route) << true;
        }
    }
    void printCommandsEndSilently()
    {
        QFETCH(QString, route);
        QFETCH(bool, realPrinter);
        QtPrinter printer;
        QWidget *window = nullptr;
        std::function<void()> print;
        if (route.startsWith("Form1")) {
            auto *form = qobject_cast<Form1 *>(Shell::instance().window(WindowId::Form1));
            QVERIFY(form);
            m_fake->promptAnswers = {"1000", "25"};
            form->cmdMagnification->click();
            QVERIFY(form->hasReportData());
            print = route.endsWith("menu") ? std::function<void()>([form] { form->printFromMenu(); })
                                           : [form] { form->printFromToolbar(); };
            window = form;
        } else if (route.startsWith("Form2")) {
            auto *form = qobject_cast<Form2 *>(Shell::instance().window(WindowId::Form2));
            QVERIFY(form);
            const QList<QLineEdit *> inputs{form->Text1, form->Text2, form->Text3, form->Text4};
            const QStringList entries{"1000", "25", "100", "50"};
            for (int i = 0; i < inputs.size(); ++i)
                QTest::keyClicks(inputs[i], entries[i]);
            form->cmdCalculate->click();
            QCOMPARE(form->Text5->text(), QStringLiteral("40 X"));
            print = route.endsWith("menu")
                ? std::function<void()>([form] { form->findChild<QAction *>("mnuPrintItem")->trigger(); })
                : [form] { form->toolButton(QStringLiteral("Print"))->trigger(); };
            window = form;
        } else {
            frmEdit *editor = openEditor();
            QVERIFY(editor);
            typeKeys(textBox(editor), "kept");
            print = [editor] { keyIntoBox(editor, Qt::Key_P, Qt::ControlModifier); };
            window = editor;
        }
        QPointer<QWidget> alive(window);
        m_fake->clear();
        m_fake->dialogAnswers = {DialogAnswer()}; // OK in the print dialog
        if (realPrinter)
            m_fake->realPrinter = &printer;
        else
            m_fake->fakePrinter.failNext = true;

        TerminalCapture capture;
        print();
        QCOMPARE(capture.stop().join(QLatin1Char('\n')), QString());

        QVERIFY(alive);
        QVERIFY(m_fake->callsOf("message").isEmpty());
        if (realPrinter) {
            QCOMPARE(m_fake->callsOf("printer").size(), 1); // it got as far as printing
        } else { // stopped at the failure: nothing printed, no document sent
            QCOMPARE(m_fake->fakePrinter.printedLines(), QStringList{});
            QVERIFY(!m_fake->fakePrinter.ops.contains("enddoc"));
        }
        if (auto *editor = qobject_cast<frmEdit *>(window)) {
            QCOMPARE(textBox(editor)->documentText(), QStringLiteral("kept"));
            QVERIFY(editor->isDocumentModified());
        }
    }
};

SQ_TEST_MAIN(TestDeviceDrills)
#include "tst_devicedrills.moc"
