// SPDX-License-Identifier: MIT
#include "../editor/EditorFixture.h"
#include "ProgramFixture.h"
#include "platform/MessageStyle.h"
#include "shell/OpticsWindow.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

using namespace sq;
using namespace sq::test;

// Exit on a calculator window, then the editor is closed (or asked for a
// new or another file) while the exit delay runs: its question or file
// dialog is still on screen when the exit timer fires. Only the order
// matters, so the delay is short.
class TestExitRace : public ProgramFixture {
    Q_OBJECT
    int m_ends = 0;

    OpticsWindow *calculatorWindow(WindowId id) { return qobject_cast<OpticsWindow *>(Shell::instance().existing(id)); }

    // Runs the event loop as a modal box would, until the timer has fired,
    // then a little longer so that whatever the tick set off has happened.
    static bool waitForTick(QTimer *timer)
    {
        QElapsedTimer clock;
        clock.start();
        while (timer->isActive() && clock.elapsed() < 6000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool fired = !timer->isActive();
        clock.restart();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return fired;
    }

private slots:
    void editorDialogOnScreenWhenExitTimerFires_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("held"); // the call kind on screen at the tick
        for (bool advanced : {false, true}) {
            const char *level = advanced ? "Form2" : "Form1";
            for (const char *way : {"close button", "File > Exit", "New", "Open"})
                QTest::addRow("%s, %s, question", level, way) << advanced << QString(way) << "message";
        }
        QTest::newRow("Form1, close button, Save As dialog") << false << "close button"
                                                             << "save";
        QTest::newRow("Form2, New, Save As dialog") << true << "New"
                                                    << "save";
    }
    void editorDialogOnScreenWhenExitTimerFires()
    {
        QFETCH(bool, advanced);
        QFETCH(QString, way);
        QFETCH(QString, held);
        QTemporaryDir dir;
        const QString path = dir.filePath("draft.txt");

        m_ends = 0;
        Shell::instance().setProgramEnd([this] { ++m_ends; });
        Shell::instance().setExitDelay(std::chrono::milliseconds(500));
        QVERIFY(startPastSplash());
        if (advanced)
            Shell::instance().switchToAdvanced();
        OpticsWindow *caller = calculatorWindow(advanced ? WindowId::Form2 : WindowId::Form1);
        QVERIFY(caller && activate(caller));
        QTest::keyClick(caller, Qt::Key_E, Qt::ControlModifier);
        QPointer<frmEdit> editor = editorWindow();
        QVERIFY(editor && waitUntilActive(editor));
        typeKeys(textBox(editor), "draft");

        QVERIFY(activate(caller));
        QTest::keyClick(caller, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(caller->Timer1->isActive());
        QVERIFY(QGuiApplication::overrideCursor());

        // The user answers Yes and picks a file, but only once the exit
        // timer has fired with the question (or the Save As dialog) up.
        m_fake->messageAnswers << MsgAnswer::Yes;
        m_fake->dialogAnswers << DialogAnswer::file(path);
        struct AtTick {
            bool held = false, fired = false, callerVisible = false, editorVisible = false, cursor = false;
            int ends = -1, questions = -1;
        } atTick;
        m_fake->onModal = [&](const PlatformCall &call) {
            if (atTick.held || call.kind != held)
                return;
            atTick.held = true;
            atTick.fired = waitForTick(caller->Timer1);
            atTick.callerVisible = caller->isVisible();
            atTick.editorVisible = editor && editor->isVisible();
            atTick.cursor = QGuiApplication::overrideCursor() != nullptr;
            atTick.ends = m_ends;
            atTick.questions = int(m_fake->callsOf("message").size());
        };

        QVERIFY(activate(editor));
        QVERIFY(caller->Timer1->isActive());
        if (way == "close button")
            editor->close();
        else if (way == "File > Exit")
            menuItem(editor, "mnuFileExit")->trigger();
        else if (way == "New")
            keyIntoBox(editor, Qt::Key_N, Qt::ControlModifier);
        else
            keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        m_fake->onModal = nullptr;
        settle();

        // At the tick nothing closed, the pointer was the arrow again and no
        // second question was stacked on the first.
        QVERIFY(atTick.held);
        QVERIFY(atTick.fired);
        QCOMPARE(atTick.ends, 0);
        QVERIFY(atTick.callerVisible);
        QVERIFY(atTick.editorVisible);
        QVERIFY(!atTick.cursor);
        QCOMPARE(atTick.questions, 1);

        // The question then did what the user answered; the program runs on.
        QCOMPARE(m_ends, 0);
        QVERIFY(caller->isVisible());
        QVERIFY(!caller->Timer1->isActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(m_fake->callsOf("message").size(), 1);
        QCOMPARE(m_fake->callsOf("save").size(), 1);
        QCOMPARE(readBytes(path), QByteArray("draft\r\n"));
        if (way == "close button" || way == "File > Exit") {
            QVERIFY(!editor);
        } else {
            QVERIFY(editor && editor->isVisible());
            QVERIFY(!editor->isDocumentModified());
            QCOMPARE(textBox(editor)->documentText(), way == "New" ? QString() : QString("draft"));
            QCOMPARE(m_fake->callsOf("open").size(), way == "Open" ? 1 : 0);
        }
    }
};

SQ_TEST_MAIN(TestExitRace)
#include "tst_exitrace.moc"
