// SPDX-License-Identifier: MIT
#include "Form2Fixture.h"
#include "TestEnvironment.h"
#include "platform/OleColor.h"
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace sq;
using sq::test::DialogAnswer;

namespace {

// Builds the expected file contents: each line in quotes and ended by CR LF, the last one
// included, so nine lines give nine line ends. Quotes within a line are left as they are.
// toLatin1() can't represent characters beyond Latin-1, so tests with such text build that line by
// hand.
QByteArray quotedCrLf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += "\"" + line.toLatin1() + "\"\r\n";
    return bytes;
}

// Belongs to the inputs 1000, 25, 100 and 50: 1000 / 25 = 40, 1000 / 100 = 10 and 50 / 40 = 1.25.
// Changing the inputs in calculateFirstExample() means changing these lines too.
const QStringList kFirstExampleLines{
    "Telescope Focal Length: 1000 mm", "Eyepiece Focal Length: 25 mm", "Telescope Aperture: 100 mm",
    "Eyepiece Apparent FOV: 50 deg",   "Magnification: 40 X",          "Focal Ratio: f/10",
    "True Field: 1.25 deg.",           "Magnification Limit: 236.4 X", "Theoretical Resolution: 1.12 sec.",
};

} // namespace

// Save, print and clear commands run against a fake platform that answers dialogs from a queue and
// records each call. A test therefore queues its answers first, runs the command, then reads what
// was recorded, what the fake printer was told and what bytes are on disk.
class TestForm2Report : public QObject {
    Q_OBJECT
    Form2Fixture f;
    // Held by pointer so that each test gets a new folder. Destroying a QTemporaryDir deletes the
    // directory with its contents, so no file of one test is seen by the next.
    std::unique_ptr<QTemporaryDir> folder;
    // Only builds a name and creates nothing. It needs the folder, so it may be called only
    // between init() and cleanup().
    QString path(const QString &name) const { return folder->filePath(name); }

    // Leaves the form with results and an empty call record. Without the clear(), the
    // calculation's own cue would appear in each later check of kinds().
    void calculateFirstExample()
    {
        f.calculate({"1000", "25", "100", "50"});
        f.fake->clear();
    }
    // Strips the prefix and keeps the rest whole: "menu mnuSaveAsItem" gives "mnuSaveAsItem", and
    // "toolbar Save As" gives "Save As" with its blank. Whatever doesn't start with "menu " is
    // taken as a toolbar route, so "key" and "mouse" must be handled by the caller.
    void runCommand(const QString &route)
    {
        if (route.startsWith("menu "))
            f.action(route.mid(5).toLatin1().constData())->trigger();
        else
            f.form->toolButton(route.mid(8))->trigger();
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        f.setUp();
    }
    void cleanup()
    {
        // The form is torn down before the folder is deleted, the reverse of init(), so nothing in
        // the form outlives the files it worked on.
        f.tearDown();
        folder.reset();
    }

    // --- Save As -------------------------------------------------------------

    void saveWritesNineQuotedLines_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("menu") << "menu mnuSaveAsItem";
        QTest::newRow("toolbar") << "toolbar Save As";
    }
    void saveWritesNineQuotedLines()
    {
        QFETCH(QString, route);
        calculateFirstExample();
        const QString report = path("report.txt");
        // The answer must be queued before the command runs, since the dialog returns within the
        // trigger.
        f.fake->dialogAnswers = {DialogAnswer::file(report)};
        runCommand(route);

        const auto save = f.fake->callsOf("save");
        QCOMPARE(save.size(), 1);
        QCOMPARE(save[0].title, QStringLiteral("Starquill (Advanced) Save As"));
        // The name offered on the first save. After a successful save the chosen path takes its
        // place, as secondSaveOffersLastPathAndWritesWholeFile() shows.
        QCOMPARE(save[0].fileName, QStringLiteral("scope 1"));
        QCOMPARE(save[0].filter, QStringLiteral("Text (*.txt)|*.txt"));
        QCOMPARE(save[0].initDir, QStringLiteral("C:\\My Documents"));
        QVERIFY(save[0].defaultExt.isEmpty());
        QCOMPARE(save[0].flags, 2u);
        QVERIFY(save[0].cancelError);
        // Compared as raw bytes, because reading in text mode could hide a wrong line end.
        QCOMPARE(fileBytes(report), quotedCrLf(kFirstExampleLines));
        QCOMPARE(f.fake->kinds(), QStringList{"save"}); // no cue, no message
    }

    void saveCopiesBoxTextsAsTheyStand()
    {
        calculateFirstExample();
        // Emptying an input after the calculation leaves Text5 filled, so the save is still
        // allowed. The report then pairs the edited inputs with the old results.
        f.form->Text2->clear();
        f.form->Text1->setText("10\"00"); // a quote inside is not doubled
        const QString edited = path("edited.txt");
        f.fake->dialogAnswers = {DialogAnswer::file(edited)};
        f.action("mnuSaveAsItem")->trigger();
        QStringList lines = kFirstExampleLines;
        lines[0] = "Telescope Focal Length: 10\"00 mm";
        // The empty box leaves both surrounding blanks in place, hence two before "mm".
        lines[1] = "Eyepiece Focal Length:  mm";
        QCOMPARE(fileBytes(edited), quotedCrLf(lines));
    }

    // A typed character beyond ASCII: one Windows-1252 byte when that code
    // page has it, else the whole file in UTF-8; never a "?".
    void saveKeepsEveryTypedCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<bool>("utf8");
        // Windows-1252 holds the euro sign as the single byte 0x80, a position where Latin-1 has
        // only a control code. A plain toLatin1() in the program would fail this row.
        QTest::newRow("euro sign") << QString::fromUtf8("1000\u20AC") << QByteArray("1000\x80") << false;
        // The literal is split because a \x escape takes in all hex digits that follow: "\x931000"
        // would be read as one oversized escape.
        QTest::newRow("curly quotes") << QString::fromUtf8("\u201C1000\u201D")
                                      << QByteArray("\x93"
                                                    "1000\x94")
                                      << false;
        QTest::newRow("Latin-1 letter") << QString::fromUtf8("1000\u00E9") << QByteArray("1000\xE9") << false;
        // U+2248 has no place in Windows-1252 and becomes the three bytes E2 89 88 in UTF-8.
        QTest::newRow("beyond the code page")
            << QString::fromUtf8("1000\u2248") << QByteArray("1000\xE2\x89\x88") << true;
    }
    void saveKeepsEveryTypedCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, firstLine);
        QFETCH(bool, utf8);
        calculateFirstExample();
        f.form->Text1->setText(typed);
        const QString report = path("typed.txt");
        f.fake->dialogAnswers = {DialogAnswer::file(report)};
        f.action("mnuSaveAsItem")->trigger();
        QByteArray expected = "\"Telescope Focal Length: " + firstLine + " mm\"\r\n";
        // The remaining eight lines are plain ASCII, which has the same bytes in both encodings,
        // so one expectation serves all rows.
        expected += quotedCrLf(kFirstExampleLines.mid(1));
        QCOMPARE(fileBytes(report), expected);
        // Confirms which encoding was used. A lone byte such as 0x80 is not valid UTF-8, so
        // decoding the file that way finds the typed text again only if it was written as UTF-8.
        QCOMPARE(QString::fromUtf8(fileBytes(report)).contains(typed), utf8);
    }

    void saveInArabicLocaleKeepsItsSeparator()
    {
        // A default-constructed QLocale holds the current default. It has to be taken before the
        // default is replaced.
        const QLocale saved;
        // Set before the calculation, because that is when the results are turned into text.
        QLocale::setDefault(QLocale("ar_EG"));
        f.calculate({"1000", "7.5", "100", "50"});
        const QString report = path("arabic.txt");
        f.fake->dialogAnswers = {DialogAnswer::file(report)};
        f.action("mnuSaveAsItem")->trigger();
        // Restored before the first check: a failing check leaves the function, and later tests
        // would then run with Arabic number formats.
        QLocale::setDefault(saved);
        QCOMPARE(f.form->Text5->text(), QString::fromUtf8("133\u066B33 X"));
        // 1000 / 7.5 gives 133.33, shown with the Arabic decimal separator U+066B. Windows-1252
        // lacks it, so the file is UTF-8 and holds the bytes D9 AB. The literal below is split so
        // that "33" isn't read as part of the escape.
        const QByteArray bytes = fileBytes(report);
        QVERIFY(bytes.contains("\"Magnification: 133\xD9\xAB"
                               "33 X\"\r\n"));
        // The typed "7.5" keeps its full stop, since inputs are copied as text and not formatted
        // again.
        QVERIFY(bytes.contains("\"Eyepiece Focal Length: 7.5 mm\"\r\n"));
        QVERIFY(!bytes.contains('?'));
        QCOMPARE(bytes.count("\r\n"), 9);
    }

    void secondSaveOffersLastPathAndWritesWholeFile()
    {
        calculateFirstExample();
        const QString first = path("first.txt");
        const QString second = path("second.txt");
        // The two answers are used in this order, one per dialog.
        f.fake->dialogAnswers = {DialogAnswer::file(first), DialogAnswer::file(second)};
        f.action("mnuSaveAsItem")->trigger();
        f.form->toolButton("Save As")->trigger();
        // The first save came from the menu and the second from the toolbar, so both routes must
        // share the remembered path.
        QCOMPARE(f.fake->callsOf("save").last().fileName, first);
        QCOMPARE(fileBytes(first), quotedCrLf(kFirstExampleLines));
        QCOMPARE(fileBytes(second), quotedCrLf(kFirstExampleLines));
        // Saving over an existing file replaces it rather than appending.
        f.fake->dialogAnswers = {DialogAnswer::file(second)};
        f.action("mnuSaveAsItem")->trigger();
        // Appending would give eighteen lines here instead of nine.
        QCOMPARE(fileBytes(second), quotedCrLf(kFirstExampleLines));
    }

    void saveEndsSilentlyWithoutWriting_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("chosen"); // relative to the test folder; "" is an empty name
        QTest::newRow("cancel") << true << QString();
        QTest::newRow("empty name") << false << QString();
        // The parent folders don't exist, so the file can't be opened for writing. That failure
        // ends as quietly as a cancelled dialog.
        QTest::newRow("folder missing") << false << "missing/folder/keep.txt";
    }
    void saveEndsSilentlyWithoutWriting()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, chosen);
        const QString keep = path("keep.txt");
        {
            // The inner block closes the file before the save starts, so its contents are on disk
            // and it isn't held open meanwhile.
            QFile file(keep);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("previous");
        }
        calculateFirstExample();
        // The empty name is passed as it is. Sent through path(), it would become the name of the
        // test folder and the row would check something else.
        f.fake->dialogAnswers
            = {cancel ? DialogAnswer::cancel() : DialogAnswer::file(chosen.isEmpty() ? QString() : path(chosen))};
        f.action("mnuSaveAsItem")->trigger();
        QCOMPARE(fileBytes(keep), QByteArray("previous"));
        QCOMPARE(f.fake->kinds(), QStringList{"save"});
        // Cancelling must leave the proposed name alone, so that the next dialog offers it again.
        if (cancel)
            QCOMPARE(f.form->CommonDialog1.FileName, QStringLiteral("scope 1"));
    }

    void reportRefusedWithoutMagnification_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The two refusals differ in more than the last word: this one says "user input" and
        // "Save", the print one "User Input" and "print". They can't be built from one template.
        const QString save = "   All user input fields must be filled out and the\r\n"
                             "Calculate button clicked before you can Save.";
        const QString print = "   All User Input fields must be filled out and the\r\n"
                              "Calculate button clicked before you can print.";
        QTest::newRow("menu save") << "menu mnuSaveAsItem" << save << "Cancel Save As";
        QTest::newRow("toolbar save") << "toolbar Save As" << save << "Cancel Save As";
        QTest::newRow("menu print") << "menu mnuPrintItem" << print << "Cancel Print";
        QTest::newRow("toolbar print") << "toolbar Print" << print << "Cancel Print";
    }
    void reportRefusedWithoutMagnification()
    {
        QFETCH(QString, route);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Inputs and the other results do not count: only Text5 does.
        f.typeInputs({"1000", "25", "100", "50"});
        f.form->Text6->setText("f/10");
        f.form->Text9->setText("25.4 mm");
        // A usable answer is queued on purpose. Should the command wrongly go on to the dialog, it
        // would write this file, and the last check would find it.
        f.fake->dialogAnswers = {DialogAnswer::file(path("never.txt"))};
        runCommand(route);
        // The order counts: the cue is played before the message is shown. No dialog may be opened
        // in between.
        QCOMPARE(f.fake->kinds(), (QStringList{"cue", "message"}));
        QCOMPARE(f.fake->cues(), QStringList{"\\cfunable"});
        const auto message = f.fake->callsOf("message").first();
        QCOMPARE(message.text, text);
        QCOMPARE(message.title, title);
        QCOMPARE(message.style, 48);
        QVERIFY(f.fake->fakePrinter.ops.isEmpty());
        QVERIFY(!QFile::exists(path("never.txt")));
    }

    // --- Print ---------------------------------------------------------------

    void printSetsFontThenPrintsTheReport_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("menu") << "menu mnuPrintItem";
        QTest::newRow("toolbar") << "toolbar Print";
    }
    void printSetsFontThenPrintsTheReport()
    {
        QFETCH(QString, route);
        calculateFirstExample();
        f.fake->dialogAnswers = {DialogAnswer()};
        runCommand(route);
        const auto dialog = f.fake->callsOf("printer");
        QCOMPARE(dialog.size(), 1);
        QCOMPARE(dialog[0].flags, 524292u);
        QVERIFY(dialog[0].cancelError);
        // The first two entries are the command's own font settings after the dialog, the rest
        // comes from the report, which sets font and style again for itself. The printed lines are
        // written out here and not taken from kFirstExampleLines, because the aperture label on
        // paper differs from the one in the file.
        const QStringList expected{
            "size 12",
            "font Arial",
            // Every report starts plain, whatever printed before.
            "font Arial",
            "size 12",
            "bold 0",
            "italic 0",
            "underline 0",
            "strikethru 0",
            "color 0",
            "empty",
            "empty",
            "line 7 Starquill (Advanced) Input And Calculations",
            "empty",
            "line 7 Telescope Focal Length: 1000 mm",
            "line 7 Eyepiece Focal Length: 25 mm",
            "line 7 Telescope Aperature: 100 mm",
            "line 7 Eyepiece Apparent FOV: 50 deg",
            "empty",
            "line 7 Magnification: 40 X",
            "line 7 Focal Ratio: f/10",
            "line 7 True Field: 1.25 deg.",
            "line 7 Magnification Limit: 236.4 X",
            "line 7 Theoretical Resolution: 1.12 sec.",
            "enddoc",
        };
        QCOMPARE(f.fake->fakePrinter.ops, expected);
        QVERIFY(f.fake->cues().isEmpty());
    }

    void printPrintsEveryLineWhateverTheBoxesHold()
    {
        calculateFirstExample();
        f.form->Text3->clear();
        f.fake->dialogAnswers = {DialogAnswer()};
        f.action("mnuPrintItem")->trigger();
        // Ten "line" entries and four "empty" ones. An empty box shortens its line but never drops
        // it.
        QCOMPARE(f.fake->fakePrinter.printedLines().size(), 14);
        QVERIFY(f.fake->fakePrinter.ops.contains("line 7 Telescope Aperature:  mm"));
    }

    void printEndsSilently_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled dialog") << true;
        QTest::newRow("printer failure") << false;
    }
    void printEndsSilently()
    {
        QFETCH(bool, cancel);
        calculateFirstExample();
        f.fake->dialogAnswers = {cancel ? DialogAnswer::cancel() : DialogAnswer()};
        // Only the row with a confirmed dialog makes the printer fail. In the other row the
        // command stops before it reaches the printer.
        f.fake->fakePrinter.failNext = !cancel;
        f.action("mnuPrintItem")->trigger();
        // "enddoc" would mean that the document was completed. The failure leads to no message
        // either, so the dialog stays the only recorded call.
        QVERIFY(!f.fake->fakePrinter.ops.contains("enddoc"));
        QCOMPARE(f.fake->kinds(), QStringList{"printer"});
    }

    // --- Clear Data ----------------------------------------------------------

    void clearDataEmptiesBoxesAndTimePanel_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("menu") << "menu mnuFileClearData";
        QTest::newRow("toolbar Erase") << "toolbar Erase";
        QTest::newRow("Ctrl+D") << "key";
        QTest::newRow("File menu clicked") << "mouse";
    }
    void clearDataEmptiesBoxesAndTimePanel()
    {
        QFETCH(QString, route);
        QVERIFY(f.showActive());
        f.calculate({"1000", "25", "100", "50"});
        // A box reports a change only if its text really changes, so each box must hold something
        // before the clearing. The calculation leaves this one out, hence the text set by hand.
        f.form->Text9->setText("25.4 mm");
        TimePanel *panel = f.form->fraUTtime;
        panel->optPST->click();
        panel->chkDaylight->click();
        QTest::keyClicks(panel->txtUThour, "4");
        QTest::keyClicks(panel->txtUTminute, "30");
        panel->cmdStandard->click();
        // Makes sure there is a time to clear. Otherwise the later check for an empty label would
        // prove nothing.
        QVERIFY(!panel->lblStandard->text().isEmpty());
        f.fake->dialogAnswers = {DialogAnswer::withColor(oleRgb(255, 255, 0))};
        f.action("mnuColor")->trigger();
        // Calculation, time conversion and colour choice may all leave calls behind. Clearing them
        // here lets the final check show that Clear Data itself makes none.
        f.fake->clear();

        // Each emptied box runs its change handling, in the order of the steps.
        QStringList emptied;
        // Declared after the list, so it is destroyed before it. Its end cuts the connections, and
        // no lambda can then write to a list that is gone.
        QObject recorder; // ends the recording with the test
        // Connected only after the form is filled, so typing isn't recorded and the list holds
        // nothing but the effect of the command.
        for (QLineEdit *box : f.form->findChildren<QLineEdit *>())
            connect(box, &QLineEdit::textChanged, &recorder, [&emptied, box] { emptied << box->objectName(); });

        // Puts the focus somewhere other than Text1, so that finding it there afterwards shows
        // that the command moved it.
        f.form->cmdInchToMill->setFocus();
        if (route == "key") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        } else if (route == "mouse") {
            QMenuBar *bar = f.form->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f.form->mnuFile->menuAction()).center());
            // The popup may appear only after further events. Clicking before it is visible would
            // miss the item.
            QTRY_VERIFY(f.form->mnuFile->isVisible());
            QTest::mouseClick(f.form->mnuFile, Qt::LeftButton, {},
                              f.form->mnuFile->actionGeometry(f.action("mnuFileClearData")).center());
            QVERIFY(f.showActive()); // the closed menu hands the activation back
        } else {
            runCommand(route);
        }

        // Each name must come once and in this order: a box cleared twice or out of turn fails.
        // Changing the order of the steps in clearData() therefore needs a change here.
        QCOMPARE(emptied,
                 (QStringList{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                              "txtUThour", "txtUTminute"}));

        // The pattern matches Text1 to Text10 and leaves out the two time boxes, which are checked
        // by name.
        for (QLineEdit *box : f.form->findChildren<QLineEdit *>(QRegularExpression("^Text\\d+$")))
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(panel->txtUThour->text().isEmpty());
        QVERIFY(panel->txtUTminute->text().isEmpty());
        QVERIFY(panel->lblStandard->text().isEmpty());
        QVERIFY(!panel->cmdStandard->isEnabled());
        QVERIFY(!f.form->cmdCalculate->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form->Text1);
        // Clear Data removes what was typed and computed, but keeps choices: time zone, daylight
        // setting and colour all survive.
        QVERIFY(panel->optPST->isChecked());
        QVERIFY(panel->chkDaylight->isChecked());
        QCOMPARE(f.form->Text1->palette().color(QPalette::Base), QColor(255, 255, 0));
        QVERIFY(f.fake->calls.isEmpty()); // no confirmation, no sound

        // Four inputs typed anew enable the button again, so clearing leaves the change handling
        // of the boxes working.
        f.typeInputs({"9", "9", "9", "9"});
        QVERIFY(f.form->cmdCalculate->isEnabled());
    }

    // --- menu enabling ---------------------------------------------------------

    void itemsStartEnabled()
    {
        // No menu has been opened yet. Enabling is worked out only on opening, so until then the
        // items are enabled even though the form is empty.
        for (const char *name : {"mnuFileClearData", "mnuSaveAsItem", "mnuPrintItem", "mnuPrintSetup"})
            QVERIFY2(f.action(name)->isEnabled(), name);
    }

    void menusEnableOnOpening_data()
    {
        QTest::addColumn<QString>("filled"); // names of the boxes given text
        QTest::addColumn<bool>("clearData");
        QTest::addColumn<bool>("saveAndPrint");
        // The empty string splits into no names at all, so no box is filled.
        QTest::newRow("nothing") << "" << false << false;
        QTest::newRow("only inch result") << "Text9" << false << false;
        QTest::newRow("only other results") << "Text6 Text7 Text8 Text10" << false << false;
        QTest::newRow("one input") << "Text3" << true << false;
        // The two conditions are independent: Clear Data looks at the inputs, Save As and Print at
        // Text5. A result without any input therefore enables these two but not Clear Data.
        QTest::newRow("magnification only") << "Text5" << false << true;
        QTest::newRow("input and magnification") << "Text4 Text5" << true << true;
    }
    void menusEnableOnOpening()
    {
        QFETCH(QString, filled);
        QFETCH(bool, clearData);
        QFETCH(bool, saveAndPrint);
        // The text "x" is no number, which shows that only being non-empty counts.
        for (const QString &name : filled.split(' ', Qt::SkipEmptyParts))
            f.form->findChild<QLineEdit *>(name)->setText("x");
        QVERIFY(f.showActive());
        Form2Fixture::openAndClose(f.form->mnuFile);
        Form2Fixture::openAndClose(f.form->mnuPrint);
        QCOMPARE(f.action("mnuFileClearData")->isEnabled(), clearData);
        QCOMPARE(f.action("mnuSaveAsItem")->isEnabled(), saveAndPrint);
        QCOMPARE(f.action("mnuPrintItem")->isEnabled(), saveAndPrint);
        for (const char *name : {"mnuCalculator", "mnuFirstLevelItem", "mnuMoonItem", "mnuFileTelescopeTypes",
                                 "mnuFileTextEditor", "mnuExitItem", "mnuPrintSetup"})
            QVERIFY2(f.action(name)->isEnabled(), name);
        // The toolbar buttons stay enabled in all rows. Their commands check for a magnification
        // themselves and refuse without one.
        QCOMPARE(f.form->toolButton("Save As")->isEnabled(), true);
        QCOMPARE(f.form->toolButton("Print")->isEnabled(), true);
    }

    void shortcutsActOnStateLastComputed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "mnuFile"
                                << "Cancel Save As"
                                << "save";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "mnuPrint"
                                << "Cancel Print"
                                << "printer";
    }
    // Walks one form through four states, and each depends on the one before. Qt ignores the
    // shortcut of a disabled action, so what a key does depends on when the menu was last opened,
    // not on what the boxes hold now.
    void shortcutsActOnStateLastComputed()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        QFETCH(QString, refusal);
        QFETCH(QString, dialog);
        auto *itsMenu = f.form->findChild<QMenu *>(menu);
        QVERIFY(f.showActive());
        f.form->Text1->setFocus();
        // Never opened: the shortcut reaches the command, which refuses.
        QTest::keyClick(f.form->Text1, Qt::Key(key), Qt::ControlModifier);
        // Counted by kind, because the refusal also plays a cue.
        QCOMPARE(f.fake->callsOf("message").size(), 1);
        QCOMPARE(f.fake->callsOf("message").first().title, refusal);

        // Opened with no results: the shortcut does nothing, even after a calculation.
        Form2Fixture::openAndClose(itsMenu);
        f.calculate({"1000", "25", "100", "50"});
        f.fake->clear();
        f.form->Text1->setFocus();
        QTest::keyClick(f.form->Text1, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(f.fake->calls.isEmpty());

        // Opened again: now the command runs.
        Form2Fixture::openAndClose(itsMenu);
        f.form->Text1->setFocus();
        // Cancelling stops the command at its dialog, so nothing is saved or printed and the
        // dialog is the only call recorded.
        f.fake->dialogAnswers = {DialogAnswer::cancel()};
        QTest::keyClick(f.form->Text1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(f.fake->kinds(), QStringList{dialog});

        // Opened with results, then cleared: still enabled, so the command's own check refuses.
        f.form->clearData();
        f.fake->clear();
        f.form->Text1->setFocus();
        QTest::keyClick(f.form->Text1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(f.fake->kinds(), (QStringList{"cue", "message"}));
        QCOMPARE(f.fake->callsOf("message").first().title, refusal);
    }

    void clearDataShortcutKeepsItsLastState()
    {
        QVERIFY(f.showActive());
        Form2Fixture::openAndClose(f.form->mnuFile); // all empty: Clear Data disabled
        f.typeInputs({"1000", "25", "100", "50"});
        f.form->Text1->setFocus();
        // At the start, where the box's own Ctrl+D would delete a digit.
        f.form->Text1->setCursorPosition(0);
        // The disabled command must not run, and the key must not fall through to the box either.
        // If the box took it at this position, "1000" would become "000".
        QTest::keyClick(f.form->Text1, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f.form->Text1->text(), QStringLiteral("1000"));
        // Still enabled, so the four inputs are all in place and Clear Data did not run.
        QVERIFY(f.form->cmdCalculate->isEnabled());
    }
};

// The generated moc code included next needs the full class definition above it, so the include
// has to stay at the end.
SQ_TEST_MAIN(TestForm2Report)
#include "tst_form2_report.moc"
