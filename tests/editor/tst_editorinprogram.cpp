// SPDX-License-Identifier: MIT
#include "EditorFixture.h"
#include "platform/MessageStyle.h"
#include "program/ProgramWindows.h"
#include "shell/OpticsWindow.h"
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace sq;
using namespace sq::test;

// The editor inside the whole program: opened from both calculator windows,
// and the shutdown that must not lose what was typed.
class TestEditorInProgram : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_ends = 0;

    OpticsWindow *opticsWindow(WindowId id) { return qobject_cast<OpticsWindow *>(Shell::instance().existing(id)); }

    // Starts the program and clicks the splash away: Form1 is up and active.
    bool startProgram()
    {
        Shell::instance().start();
        QPointer<QWidget> splash = Shell::instance().existing(WindowId::Splash);
        if (!splash || !QTest::qWaitForWindowExposed(splash))
            return false;
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        if (!QTest::qWaitFor([&] { return splash.isNull(); }, 2000))
            return false;
        QWidget *form1 = opticsWindow(WindowId::Form1);
        return form1 && form1->isVisible() && activate(form1);
    }

    // Exit from the first-level window with its shortcut, as a user would,
    // and waits for its delayed close.
    bool exitWithCtrlX()
    {
        OpticsWindow *form1 = opticsWindow(WindowId::Form1);
        if (!activate(form1))
            return false;
        QTest::keyClick(form1, Qt::Key_X, Qt::ControlModifier);
        if (!form1->Timer1->isActive())
            return false;
        // The tick closes the window, or the editor keeps it open.
        return QTest::qWaitFor([form1] { return !form1->Timer1->isActive(); }, 6000);
    }

private slots:
    void init()
    {
        m_fake = std::make_unique<FakePlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_ends = 0;
        registerProgramWindows();
        Shell::instance().setProgramEnd([this] { ++m_ends; });
        // These tests are about what the shutdown asks, not when.
        Shell::instance().setExitDelay(std::chrono::milliseconds(50));
    }
    void cleanup()
    {
        Shell::instance().reset();
        m_dir.reset();
        m_fake.reset();
    }

    void bothLevelsOpenTheOneEditor_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("route"); // menu item objectName, or "toolbar"
        QTest::newRow("first level menu") << false << "mnuFileText";
        QTest::newRow("first level toolbar") << false << "toolbar";
        QTest::newRow("advanced menu") << true << "mnuFileTextEditor";
        QTest::newRow("advanced toolbar") << true << "toolbar";
    }
    void bothLevelsOpenTheOneEditor()
    {
        QFETCH(bool, advanced);
        QFETCH(QString, route);
        QVERIFY(startProgram());
        if (advanced)
            Shell::instance().switchToAdvanced();
        OpticsWindow *caller = opticsWindow(advanced ? WindowId::Form2 : WindowId::Form1);
        QVERIFY(activate(caller));
        if (route != "toolbar") {
            QAction *item = caller->findChild<QAction *>(route);
            QVERIFY(item);
            QCOMPARE(item->shortcut(), QKeySequence("Ctrl+E"));
        }
        auto openFromCaller = [&] {
            if (route == "toolbar")
                caller->toolButton("Editor")->trigger();
            else
                QTest::keyClick(caller, Qt::Key_E, Qt::ControlModifier);
        };

        openFromCaller();
        QPointer<frmEdit> editor = editorWindow();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(waitUntilActive(editor));
        typeKeys(textBox(editor), "note");

        // Asked again, it is the same window with the same text.
        QVERIFY(activate(caller));
        openFromCaller();
        QCOMPARE(editorWindow(), editor.data());
        QCOMPARE(textBox(editor)->documentText(), QString("note"));
        QVERIFY(editor->isDocumentModified());

        // Its own keys work there too: Find is modal.
        QVERIFY(waitUntilActive(editor));
        keyIntoBox(editor, Qt::Key_F, Qt::ControlModifier);
        frmFindDialog *find = findDialog();
        QVERIFY(find && find->isVisible());
        QCOMPARE(find->windowModality(), Qt::ApplicationModal);
        QVERIFY(waitUntilActive(find));
        typeKeys(find->findChild<QLineEdit *>("txtFind"), "O");
        QTest::keyClick(find->findChild<QLineEdit *>("txtFind"), Qt::Key_Return);
        QCOMPARE(selectionOf(editor), qMakePair(1, 1));
    }

    // Ctrl+E, typing, Ctrl+X on the first level, Cancel: the shutdown is
    // abandoned, nothing typed is lost and every window stays.
    void shutdownCancelledAtTheEditorKeepsTheText()
    {
        QVERIFY(startProgram());
        OpticsWindow *form1 = opticsWindow(WindowId::Form1);
        QTest::keyClick(form1, Qt::Key_E, Qt::ControlModifier);
        QPointer<frmEdit> editor = editorWindow();
        QVERIFY(editor && waitUntilActive(editor));
        typeKeys(textBox(editor), "draft");

        m_fake->messageAnswers << MsgAnswer::Cancel;
        QVERIFY(exitWithCtrlX());
        QCOMPARE(m_fake->callsOf("message").size(), 1);
        QCOMPARE(m_fake->callsOf("message")[0].text, QString("Save changes to document?"));
        QCOMPARE(m_fake->callsOf("message")[0].style, 563);
        QCOMPARE(m_ends, 0);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(textBox(editor)->documentText(), QString("draft"));
        QVERIFY(editor->isDocumentModified());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(form1->isVisible());
        QVERIFY(!form1->Timer1->isActive());

        // The editor goes on working; once saved, a new Exit ends the program
        // without a second question.
        const QString path = m_dir->filePath("draft.txt");
        m_fake->dialogAnswers << DialogAnswer::file(path);
        QVERIFY(activate(editor));
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readBytes(path), QByteArray("draft\r\n"));
        QCOMPARE(m_ends, 0);
        QVERIFY(exitWithCtrlX());
        QCOMPARE(m_ends, 1);
        QVERIFY(!editor);
        QCOMPARE(m_fake->callsOf("message").size(), 1);
    }

    void shutdownAnswered_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves, then the program ends") << int(MsgAnswer::Yes) << true;
        QTest::newRow("no ends without saving") << int(MsgAnswer::No) << false;
    }
    void shutdownAnswered()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QVERIFY(startProgram());
        Shell::instance().switchToAdvanced();
        OpticsWindow *form2 = opticsWindow(WindowId::Form2);
        QVERIFY(activate(form2));
        QTest::keyClick(form2, Qt::Key_E, Qt::ControlModifier);
        QPointer<frmEdit> editor = editorWindow();
        QVERIFY(editor && waitUntilActive(editor));
        typeKeys(textBox(editor), "late");

        const QString path = m_dir->filePath("late.txt");
        m_fake->messageAnswers << answer;
        m_fake->dialogAnswers << DialogAnswer::file(path);
        form2->close(); // the title-bar button
        settle();
        QCOMPARE(m_ends, 1);
        QVERIFY(!editor);
        QCOMPARE(m_fake->callsOf("message").size(), 1);
        QCOMPARE(QFile::exists(path), saved);
        if (saved)
            QCOMPARE(readBytes(path), QByteArray("late\r\n"));
    }
};

SQ_TEST_MAIN(TestEditorInProgram)
#include "tst_editorinprogram.moc"
