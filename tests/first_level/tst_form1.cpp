// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "first_level/Form1.h"
#include "platform/Announcement.h"
#include "platform/OleColor.h"
#include "platform/QtPrinter.h"
#include "shell/CallerIcon.h"
#include "shell/Shell.h"
#include "ut_time/Module1.h"
#include "ut_time/TimePanel.h"
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

using namespace sq;
using sq::test::DialogAnswer;
using sq::test::FakePlatform;

namespace {

// A file that cannot be opened reads as empty, so a report that was not written fails the
// comparison with its expected lines.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the expected bytes of a report: UTF-8 text, with a CR LF after the last line too. With
// quoted set, the line Focal Ratio: becomes "Focal Ratio: " with the quotation marks in the file.
QByteArray crlfLines(const QStringList &lines, bool quoted)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += (quoted ? "\"" + line.toUtf8() + "\"" : line.toUtf8()) + "\r\n";
    return bytes;
}

// Stands in for the About box: counts its openings and keeps the icon.
class AboutStandIn : public QWidget, public ShowsCallerIcon {
    Q_OBJECT
public:
    // Closing the box also deletes it, so a pointer to it must not be used after close().
    AboutStandIn() { setAttribute(Qt::WA_DeleteOnClose); }
    void setCallerIcon(const QIcon &icon) override { callerIcon = icon; }
    QIcon callerIcon;
};

} // namespace

// Drives the main window through its buttons, menu actions, toolbar and keys, and checks the
// result boxes, the written files and the calls that reached the platform. The fake platform hands
// out prepared answers to prompts and dialogs and records what it was asked, so a test queues its
// answers first, then acts, then reads the record. A new form and a new fake are made for each
// test, while the shell is a shared instance that is set up in init and reset in cleanup.
class TestForm1 : public QObject {
    Q_OBJECT
    FakePlatform *fake = nullptr;
    // Handed to the shell in init and deleted by its reset, so no test deletes it.
    Form1 *form = nullptr;
    // Raised by the calculator factory that init installs; a test that installs its own factory
    // for that window does not change it.
    int calculatorOpened = 0;

    // These three look a child up by its object name and give null for an unknown one. The names
    // used in the tests must therefore match those of the form exactly, as most callers use the
    // pointer at once.
    QAction *action(const char *name) { return form->findChild<QAction *>(QString::fromLatin1(name)); }
    QPushButton *button(const QString &name) { return form->findChild<QPushButton *>(name); }
    QLineEdit *box(const QString &name) { return form->findChild<QLineEdit *>(name); }

    // Focus and shortcuts work in the active window, so the tests that send keys to the form call
    // this first and wait until the window has become active.
    void showActive()
    {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    // Replaces whatever answers were left over, then clicks. The click runs the command to its end
    // before returning, prompts included, so callers can check the boxes and the record straight
    // away.
    void run(const QString &buttonName, const QStringList &answers)
    {
        fake->promptAnswers = answers;
        button(buttonName)->click();
    }

private slots:
    // The order matters: the fake platform, the factories and the starting value of PreviousDay
    // are in place before the form is constructed, and the form is built before the shell takes
    // it.
    void init()
    {
        fake = new FakePlatform;
        calculatorOpened = 0;
        // The tests get a plain empty window in place of the calculator. It deletes itself on
        // closing.
        Shell::instance().setFactory(WindowId::Calculator, [this] {
            ++calculatorOpened;
            auto *w = new QWidget;
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        // An empty action for the end of the program, so that a test which closes the form can go
        // on running. Tests that care about the end put a counter here.
        Shell::instance().setProgramEnd([] {});
        // The opposite of what the form should leave behind, so that the load test can tell that
        // "False" was really set and not just found.
        Module1::PreviousDay = QStringLiteral("True");
        form = new Form1;
        form->ensurePolished(); // built, as the shell hands it out
        Shell::instance().adopt(WindowId::Form1, form);
    }
    // The form goes first and the fake after it, so that the platform still exists while the form
    // is being destroyed.
    void cleanup()
    {
        Shell::instance().reset(); // deletes the form
        form = nullptr;
        delete fake;
        fake = nullptr;
    }

    // Checks the form as init leaves it, built but not shown.
    void loadLeavesWindowHiddenAndPanelReady()
    {
        QVERIFY(!form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Starquill"));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // The time panel's initial state.
        QVERIFY(form->fraUTtime->optEST->isChecked());
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        QVERIFY(!form->fraUTtime->cmdStandard->isEnabled());
    }

    // Answers are listed in the order of the prompts. The expected texts pin down both the
    // arithmetic and the way each command rounds.
    void commandWritesItsResult_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("expected");

        // 1000 / 25 is 40, shown without decimals.
        QTest::newRow("magnification 1000/25") << "cmdMagnification" << QStringList{"1000", "25"} << "Text1"
                                               << "40 X";
        // 1200 / 9 is 133.333..., cut to two decimals.
        QTest::newRow("magnification rounds") << "cmdMagnification" << QStringList{"1200", "9"} << "Text1"
                                              << "133.33 X";
        QTest::newRow("no thousands separator") << "cmdMagnification" << QStringList{"2000", "2"} << "Text1"
                                                << "1000 X";
        // The sign is carried through; it is a zero that ends a command, not a negative number.
        QTest::newRow("negative focal length") << "cmdMagnification" << QStringList{"-1000", "25"} << "Text1"
                                               << "-40 X";
        // The number at the start counts and the letters after it are ignored.
        QTest::newRow("25mm reads as 25") << "cmdMagnification" << QStringList{"1000", "25mm"} << "Text1"
                                          << "40 X";
        QTest::newRow("focal ratio 1000/100") << "cmdFRatio" << QStringList{"1000", "100"} << "Text2"
                                              << "f/10";
        // 1200 / 114 is 10.526..., which rounds to 10.53.
        QTest::newRow("focal ratio 1200/114") << "cmdFRatio" << QStringList{"1200", "114"} << "Text2"
                                              << "f/10.53";
        QTest::newRow("negative focal ratio") << "cmdFRatio" << QStringList{"-1000", "100"} << "Text2"
                                              << "f/-10";
        // The magnification is asked first and the apparent field second, so this is 50 / 40 and
        // not 40 / 50.
        QTest::newRow("true field 40/50") << "cmdTrueField" << QStringList{"40", "50"} << "Text4"
                                          << "1.25 deg";
        // 52 / 133.33 is 0.39001..., shown as 0.39.
        QTest::newRow("true field typed magnification") << "cmdTrueField" << QStringList{"133.33", "52"} << "Text4"
                                                        << "0.39 deg";
        // 50 / 33.333 is about 1.500015, and the zeros left after rounding are not shown.
        QTest::newRow("true field not rounded input") << "cmdTrueField" << QStringList{"33.333", "50"} << "Text4"
                                                      << "1.5 deg";
        // 0.001 / 100 is 0.00001, which rounds to nothing. The result is still written, since
        // neither answer was zero.
        QTest::newRow("tiny true field rounds to 0") << "cmdTrueField" << QStringList{"100", "0.001"} << "Text4"
                                                     << "0 deg";
        // The limit is 2.364 times the aperture, here 236.4.
        QTest::newRow("limit 100") << "cmdPractical" << QStringList{"100"} << "Text5"
                                   << "236.4 X";
        // 114 * 2.364 is 269.496, which rounds to 269.5.
        QTest::newRow("limit 114 rounded") << "cmdPractical" << QStringList{"114"} << "Text5"
                                           << "269.5 X";
        // The resolution is 112 divided by the aperture, here 1.12.
        QTest::newRow("resolution 100") << "cmdResolution" << QStringList{"100"} << "Text6"
                                        << "1.12 sec.";
        // 112 / 114 is 0.98245614..., shown with the seven significant digits of a single and not
        // cut to two decimals.
        QTest::newRow("resolution 114 unrounded") << "cmdResolution" << QStringList{"114"} << "Text6"
                                                  << "0.9824561 sec.";
        // 0.01 * 25.4 is 0.254; with two decimals, as in the magnification, the last digit would
        // be lost.
        QTest::newRow("inch 0.01 unrounded") << "cmdConvert" << QStringList{"0.01"} << "Text3"
                                             << "0.254 mm";
        // 2.54 * 25.4 is 64.516, again with all three decimals kept.
        QTest::newRow("inch 2.54") << "cmdConvert" << QStringList{"2.54"} << "Text3"
                                   << "64.516 mm";
        QTest::newRow("inch 3.3") << "cmdConvert" << QStringList{"3.3"} << "Text3"
                                  << "83.82 mm";
    }
    // Fills all six result boxes with a text of their own first, so that a command writing into
    // the wrong box, or clearing another one, is noticed.
    void commandWritesItsResult()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(QString, resultBox);
        QFETCH(QString, expected);
        const QStringList others = QStringList{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
        for (const QString &name : others)
            box(name)->setText(QStringLiteral("kept ") + name);

        run(command, answers);

        QCOMPARE(box(resultBox)->text(), expected);
        for (const QString &name : others)
            if (name != resultBox)
                QCOMPARE(box(name)->text(), QStringLiteral("kept ") + name);
        QCOMPARE(fake->cues(), QStringList{"\\working"});
        // One prompt for each answer: a command neither asks again nor stops early.
        QCOMPARE(fake->callsOf("prompt").size(), answers.size());
        // The cue comes after the last prompt.
        QCOMPARE(fake->kinds().last(), QStringLiteral("cue"));
    }

    void promptsHaveTheirTexts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("prompts"); // text|title
        QTest::newRow("magnification") << "cmdMagnification"
                                       << QStringList{
                                              "Enter the telescope's focal length in millimeters.|Magnification",
                                              "Enter the eyepiece's focal length in millimeters.|Magnification"};
        QTest::newRow("focal ratio") << "cmdFRatio"
                                     << QStringList{"Enter the telescope's focal length in millimeters.|Focal Ratio",
                                                    "Enter the telescope's aperture size in millimeters.|Focal Ratio"};
        QTest::newRow("true field") << "cmdTrueField"
                                    << QStringList{
                                           "Enter the current magnification.|Approximate True Field",
                                           "Enter the eyepiece's Apparent Field of View.|Approximate True Field"};
        QTest::newRow("limit")
            << "cmdPractical"
            << QStringList{"Enter the telescope's aperture size in millimeters.|Practical Magnification Limit"};
        QTest::newRow("resolution")
            << "cmdResolution"
            << QStringList{"Enter the telescope's aperture size in millimeters.|Theoretical Resolution"};
        QTest::newRow("inch")
            << "cmdConvert"
            << QStringList{"Enter the number of inches to be converted to millimeters.|Inch - Millimeter Converter"};
    }
    // Every command gets two answers, though some ask just one question and leave the second
    // unused. The answers are 1 because a zero would end a command before its second prompt.
    void promptsHaveTheirTexts()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, prompts);
        run(command, {"1", "1"});
        QStringList seen;
        for (const auto &call : fake->callsOf("prompt"))
            seen << call.text + "|" + call.title;
        // Comparing the full list also catches a prompt too many or a changed order.
        QCOMPARE(seen, prompts);
    }

    // Four ways to arrive at zero: no text at all, a typed zero, a text that does not start with a
    // number, and a number too small to keep.
    void zeroAnswerEndsSilently_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << QString();
        QTest::newRow("zero") << "0";
        QTest::newRow("no number") << "abc";
        // The smallest number a single can hold is about 1.4e-45, so 1e-50 becomes 0 when it is
        // stored.
        QTest::newRow("underflows to zero") << "1e-50";
    }
    void zeroAnswerEndsSilently()
    {
        QFETCH(QString, answer);
        // Set to 500 so that the 0 found at the end must have come from the answer.
        form->sngTeleFocal = 500;
        form->Text1->setText("old");
        // The 25 is there to be used if the command wrongly went on to its second prompt.
        run("cmdMagnification", {answer, "25"});
        QCOMPARE(fake->callsOf("prompt").size(), 1); // no second prompt
        QVERIFY(fake->cues().isEmpty());
        QCOMPARE(form->Text1->text(), QStringLiteral("old"));
        QCOMPARE(form->sngTeleFocal, 0.0f); // stored before it was tested
    }

    // Each answer is stored before the next question. The 1200 therefore stays when the empty
    // second answer, stored as 0, ends the command without a result.
    void secondPromptZeroKeepsFirstStored()
    {
        run("cmdFRatio", {"1200", ""});
        QCOMPARE(form->sngTeleFocal, 1200.0f);
        QCOMPARE(form->sngAperture, 0.0f);
        QVERIFY(form->Text2->text().isEmpty());
    }

    // The typed 40 serves this one calculation and leaves the stored focal lengths alone. If it
    // were turned into one of them, the 7 or the 0 checked below would change.
    void trueFieldStoresApparentButNotMagnification()
    {
        form->sngTeleFocal = 7;
        run("cmdTrueField", {"40", "50"});
        QCOMPARE(form->sngApparent, 50.0f);
        QCOMPARE(form->sngTeleFocal, 7.0f);
        QCOMPARE(form->sngEyeFocal, 0.0f);
    }

    // The largest single is about 3.4e38. Whether a cue is heard tells at which point the overflow
    // came: none when an answer does not fit, one when the answers fit but the result does not.
    void overflowEndsSilently_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QStringList>("cues");
        // 1E39 is already too large for the answer itself, so the command ends before its cue.
        QTest::newRow("inch 1E39") << "cmdConvert" << QStringList{"1E39"} << "Text3" << QStringList{};
        QTest::newRow("typed value beyond single") << "cmdPractical" << QStringList{"1e39"} << "Text5" << QStringList{};
        // Both answers fit, but 3e38 / 0.1 is 3e39. The cue has sounded by then and just the
        // result is missing.
        QTest::newRow("result beyond single")
            << "cmdMagnification" << QStringList{"3e38", "0.1"} << "Text1" << QStringList{"\\working"};
        // 1e38 fits, while 1e38 * 25.4 is 2.54e39 and does not.
        QTest::newRow("inch product beyond single")
            << "cmdConvert" << QStringList{"1e38"} << "Text3" << QStringList{"\\working"};
    }
    void overflowEndsSilently()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(QString, resultBox);
        QFETCH(QStringList, cues);
        // A known earlier aperture, for the row that tries to store 1e39 there.
        form->sngAperture = 80;
        box(resultBox)->setText("unchanged");
        run(command, answers);
        QCOMPARE(box(resultBox)->text(), QStringLiteral("unchanged"));
        QCOMPARE(fake->cues(), cues);
        // The user is not shown an error either; the command simply ends.
        QVERIFY(fake->callsOf("message").isEmpty());
        if (command == "cmdPractical")
            QCOMPARE(form->sngAperture, 80.0f); // a failed store keeps the old value
    }

    // The expected results are those of the same commands when clicked, so a key tied to the wrong
    // button shows up as a wrong box or text.
    void accessKeyRunsCommand_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Alt+M") << int(Qt::Key_M) << QStringList{"1000", "25"} << "Text1"
                               << "40 X";
        QTest::newRow("Alt+O") << int(Qt::Key_O) << QStringList{"1000", "100"} << "Text2"
                               << "f/10";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << QStringList{"40", "50"} << "Text4"
                               << "1.25 deg";
        QTest::newRow("Alt+L") << int(Qt::Key_L) << QStringList{"114"} << "Text5"
                               << "269.5 X";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << QStringList{"114"} << "Text6"
                               << "0.9824561 sec.";
        QTest::newRow("Alt+I") << int(Qt::Key_I) << QStringList{"0.01"} << "Text3"
                               << "0.254 mm";
    }
    void accessKeyRunsCommand()
    {
        QFETCH(int, key);
        QFETCH(QStringList, answers);
        QFETCH(QString, resultBox);
        QFETCH(QString, expected);
        showActive();
        fake->promptAnswers = answers;
        // The focus is put in a result box on purpose: the key has to reach the button from there
        // and must not be swallowed by the box.
        form->Text1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        // An access key presses the button visibly, so the click comes a moment later.
        QTRY_COMPARE(box(resultBox)->text(), expected);
        // Asked once only: one key press must not run the command twice.
        QCOMPARE(fake->callsOf("prompt").size(), answers.size());
    }

    void resultBoxesAreLockedAndNamed()
    {
        const QStringList names{"Magnification result",
                                "Focal Ratio result",
                                "True Field result",
                                "Magnification Limit result",
                                "Theoretical Resolution result",
                                "Inch - Millimeter result"};
        // Listed in the order of the names above, which is not the order of the box numbers:
        // Text3, the inch converter, comes last.
        const QList<QLineEdit *> boxes{form->Text1, form->Text2, form->Text4, form->Text5, form->Text6, form->Text3};
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY(boxes[i]->isReadOnly());
            QCOMPARE(boxes[i]->accessibleName(), names[i]);
            // Green is the colour the result boxes start with, before the user chooses another.
            QCOMPARE(boxes[i]->palette().color(QPalette::Base), QColor(0, 255, 0));
        }
    }

    // A result box keeps a text of any length whole.
    void resultBoxesKeepTextOfAnyLength()
    {
        // A QLineEdit holds 32767 characters unless told otherwise, so 40000 would be cut short if
        // the limit had not been raised.
        const QString text = QString(40000, QLatin1Char('7'));
        for (QLineEdit *b : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5, form->Text6}) {
            b->setText(text);
            QCOMPARE(b->text().size(), text.size());
        }
    }

    // --- menus --------------------------------------------------------------

    void menuBarHasItsTitlesInOrder()
    {
        QStringList titles;
        // An action with a menu is named by its menu, one without by itself. The ending "|menu"
        // sets the two kinds apart, and mnuColor and mnuAbout must lack it.
        for (QAction *a : form->menuBar()->actions())
            titles << (a->menu() ? a->menu()->objectName() : a->objectName()) + "|" + a->text()
                    + (a->menu() ? "|menu" : "");
        QCOMPARE(titles,
                 (QStringList{"mnuFile|&File|menu", "mnuPrint|&Print|menu", "mnuColor|&Color", "mnuHelp|&Help|menu",
                              "mnuAbout|&About"}));
    }

    // The captions are compared to the letter, including the double spaces and the space at the
    // end of "Save As ", so tidying a caption in the form fails here.
    void menuItemsHaveCaptionsShortcutsAndSeparators_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items"); // objectName|caption|shortcut
        QTest::newRow("File") << "mnuFile"
                              << QStringList{"mnuFileClearData|Clear Data|Ctrl+D",
                                             "Hyphen4|-|",
                                             "mnuSaveAsItem|Save As |Ctrl+S",
                                             "Hyphen1|-|",
                                             "mnuAdvancedItem|Advanced  Level|Ctrl+A",
                                             "mnuCalculator|Calculator|Ctrl+C",
                                             "mnuMoonItem|Moon Comparison|Ctrl+M",
                                             "mnuFileTeleTypes|Telescope Types|Ctrl+T",
                                             "mnuFileText|Text Editor|Ctrl+E",
                                             "Hyphen2|-|",
                                             "mnuExitItem|Exit|Ctrl+X"};
        QTest::newRow("Print") << "mnuPrint"
                               << QStringList{"mnuPrintSetItem|Printer Setup|Ctrl+U", "mnuPrintItem|Print|Ctrl+P"};
        QTest::newRow("Help") << "mnuHelp"
                              << QStringList{"mnuMagItem|Magnification|F1",
                                             "mnuFocalItem|Focal Ratio|F2",
                                             "mnuTrueItem|True Field|F3",
                                             "mnuPracticalItem| Magnification  Limit|F4",
                                             "mnuResolutionItem|Theoretical  Resolution|F5",
                                             "Hyphen3|-|",
                                             "mnuInchItem|Inch-Millimeter|F6",
                                             "Hyphen5|-|",
                                             "mnuHelpUT|UT-Standard Time|F7"};
    }
    void menuItemsHaveCaptionsShortcutsAndSeparators()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QStringList seen;
        // A separator is written as "-" whatever its text. The portable form of the shortcut reads
        // "Ctrl+D" on all platforms and in all languages.
        for (QAction *a : form->findChild<QMenu *>(menu)->actions())
            seen << a->objectName() + "|" + (a->isSeparator() ? QStringLiteral("-") : a->text()) + "|"
                    + a->shortcut().toString(QKeySequence::PortableText);
        QCOMPARE(seen, items);
    }

    // Colour and About are titles without items: their access key acts at once.
    void accessKeyOfTitleWithoutItemsActs()
    {
        int aboutOpened = 0;
        Shell::instance().setFactory(WindowId::About, [&aboutOpened] {
            ++aboutOpened;
            return new AboutStandIn;
        });
        showActive();
        form->Text1->setFocus();
        // The answer is queued before the key is sent, as the colour dialog asks for it while the
        // key is being handled.
        fake->dialogAnswers = {DialogAnswer::withColor(oleRgb(255, 0, 0))};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(fake->callsOf("color").size(), 1);
        QCOMPARE(form->Text1->palette().color(QPalette::Base), QColor(255, 0, 0));
        // No popup is open, so the key acted and did not unfold an empty menu.
        QVERIFY(!QApplication::activePopupWidget());

        showActive();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(aboutOpened, 1);
        auto *about = qobject_cast<AboutStandIn *>(Shell::instance().existing(WindowId::About));
        QVERIFY(about);
        // Icons that share the same data have the same cache key, so this shows that the box got
        // the icon of the calling window and not merely a similar one.
        QCOMPARE(about->callerIcon.cacheKey(), form->windowIcon().cacheKey());
        QVERIFY(!QApplication::activePopupWidget());
        about->close();
    }

    void accessKeyOpensItsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dataItem"); // disabled once the menu opens on a fresh window
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "mnuFile"
                               << "mnuSaveAsItem";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "mnuPrint"
                               << "mnuPrintItem";
        // The Help menu has no item that depends on data; the empty name makes the test skip that
        // check.
        QTest::newRow("Alt+H") << int(Qt::Key_H) << "mnuHelp" << QString();
    }
    // The form is fresh and holds no results, so opening the menu has to find the data item
    // disabled.
    void accessKeyOpensItsMenu()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        QFETCH(QString, dataItem);
        showActive();
        QTest::keyClick(form, Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form->findChild<QMenu *>(menu));
        if (!dataItem.isEmpty())
            QVERIFY(!form->findChild<QAction *>(dataItem)->isEnabled());
        // An open popup takes the keyboard, so it is closed before the test ends.
        QApplication::activePopupWidget()->close();
        QVERIFY(fake->callsOf("message").isEmpty());
    }

    // With no data the arrows still reach the disabled items, so that the
    // screen reader says they are there and unavailable; Enter on one does nothing.
    void disabledItemsAreReachedByArrows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<QString>("disabled");
        // Hyphen4 stands between the first two of these items and is missing from the list because
        // the arrows pass over separators.
        QTest::newRow("File") << int(Qt::Key_F) << QStringList{"mnuFileClearData", "mnuSaveAsItem", "mnuAdvancedItem"}
                              << "mnuSaveAsItem";
        QTest::newRow("Print") << int(Qt::Key_P) << QStringList{"mnuPrintSetItem", "mnuPrintItem"} << "mnuPrintItem";
    }
    // Walks down the opened menu and notes where the highlight stops, then goes back to the
    // disabled item and presses Enter on it.
    void disabledItemsAreReachedByArrows()
    {
        QFETCH(int, key);
        QFETCH(QStringList, reached);
        QFETCH(QString, disabled);
        showActive();
        QTest::keyClick(form, Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList visited;
        // Opening a menu by key may or may not highlight its first item. If it does, that item
        // counts as visited; if not, the first Down gets there.
        if (menu->activeAction())
            visited << menu->activeAction()->objectName();
        while (visited.size() < reached.size()) {
            QTest::keyClick(menu, Qt::Key_Down);
            // With nothing highlighted an empty name is noted, so the loop still ends and the
            // comparison fails instead of the test hanging.
            visited << (menu->activeAction() ? menu->activeAction()->objectName() : QString());
        }
        QCOMPARE(visited, reached);
        // In the File menu the walk ended one item too far, on mnuAdvancedItem, so this takes one
        // step up. In the Print menu it is already there.
        while (menu->activeAction()->objectName() != disabled)
            QTest::keyClick(menu, Qt::Key_Up);
        QVERIFY(!menu->activeAction()->isEnabled());
        QTest::keyClick(menu, Qt::Key_Return);
        // Nothing was asked of the platform at all: no dialog, message or cue.
        QVERIFY(fake->calls.isEmpty());
        // Enter on a disabled item may leave the menu open or close it; both are accepted.
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    }

    // The result is said the moment it is written, and the focus stays on
    // the command.
    void commandResultIsAnnounced()
    {
        showActive();
        // The button gets the focus first, so the last check can tell whether announcing the
        // result took it away.
        button("cmdMagnification")->setFocus();
        run("cmdMagnification", {"1000", "25"});
        QWidget *notice = announcementNotice(form);
        QVERIFY(notice);
        // Read through the accessibility interface, that is, as a screen reader would get it.
        QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), QStringLiteral("40 X"));
        QVERIFY(button("cmdMagnification")->hasFocus());
    }

    // The time panel is visited as it reads on the screen.
    void panelTabOrderFollowsTheScreen()
    {
        showActive();
        TimePanel *panel = form->fraUTtime;
        QTest::keyClicks(panel->txtUThour, "1");
        panel->chkDaylight->setFocus();
        // Starts the list with the check box, since the walk below begins at the widget after it.
        QList<QWidget *> visited{panel->chkDaylight};
        // The focus chain is a ring, so the walk ends on coming back to its start. The limit of 40
        // ends it too, should the ring not lead back there.
        for (QWidget *w = panel->chkDaylight->nextInFocusChain(); w != panel->chkDaylight && visited.size() < 40;
             w = w->nextInFocusChain())
            if (panel->isAncestorOf(w))
                visited << w;
        const QList<QWidget *> order{panel->chkDaylight, panel->optEST,     panel->optPST,    panel->optCST,
                                     panel->optAlaska,   panel->optMST,     panel->optHawaii, panel->txtUThour,
                                     panel->txtUTminute, panel->cmdStandard};
        // The first ten widgets have to match; what else of the panel follows them in the chain is
        // left open.
        QCOMPARE(visited.mid(0, order.size()), order);
    }

    // --- window shortcuts win over the focused box ------------------------

    void ctrlXInResultBoxStartsExit()
    {
        showActive();
        form->Text1->setText("40 X");
        form->Text1->setFocus();
        // Ctrl+X and Ctrl+C are editing keys of a text box as well. The text is selected so that
        // the box would have something to work on if it got the key first.
        form->Text1->selectAll();
        QTest::keyClick(form->Text1, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(fake->cues(), QStringList{"\\ShutDown"});
        // Exit does not close the window at once: it shows the wait cursor, plays its cue and
        // leaves the closing to this timer.
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 3000);
        QCOMPARE(form->Text1->text(), QStringLiteral("40 X"));
    }

    void exitTimerTickClosesWindowAndEndsProgram()
    {
        int ends = 0;
        Shell::instance().setProgramEnd([&ends] { ++ends; });
        showActive();
        // Exit is triggered the normal way first, so that the wait cursor is set and its removal
        // can be checked at the end.
        action("mnuExitItem")->trigger();
        form->Timer1->setInterval(10); // the tick itself, without the 3 s wait
        form->Timer1->start();
        QTRY_COMPARE(ends, 1);
        QVERIFY(!form->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A locked box still lets its selection be copied, so Ctrl+C would change the clipboard if the
    // box were given the key before the window's shortcut.
    void ctrlCInResultBoxOpensCalculatorAndCopiesNothing()
    {
        showActive();
        // A known content, so that an unwanted copy of "f/10" would be seen.
        QGuiApplication::clipboard()->setText("before");
        form->Text2->setText("f/10");
        form->Text2->setFocus();
        form->Text2->selectAll();
        QTest::keyClick(form->Text2, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(calculatorOpened, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void closeButtonEndsAtOnceWithoutCue()
    {
        int ends = 0;
        Shell::instance().setProgramEnd([&ends] { ++ends; });
        showActive();
        form->close();
        // Checked without waiting, so the program's end has to be reached inside close() and not
        // by way of the timer.
        QCOMPARE(ends, 1);
        QVERIFY(fake->cues().isEmpty());
    }

    // --- report --------------------------------------------------------------

    void menuSaveWritesQuotedLines()
    {
        QTemporaryDir dir;
        // Produces the stored focal lengths and the result that make the save item available.
        run("cmdMagnification", {"1000", "25"});
        const QString path = dir.filePath("report.txt");
        fake->dialogAnswers = {DialogAnswer::file(path)};
        action("mnuSaveAsItem")->trigger();

        const auto save = fake->callsOf("save");
        QCOMPARE(save.size(), 1);
        QCOMPARE(save[0].title, QStringLiteral("Starquill Save As"));
        QCOMPARE(save[0].filter, QStringLiteral("Text (*.txt)|*.txt"));
        // The name offered the first time; after a save the chosen path takes its place, as
        // checked further down.
        QCOMPARE(save[0].fileName, QStringLiteral("scope 1"));
        QCOMPARE(save[0].initDir, QStringLiteral("C:\\My Documents"));
        QVERIFY(save[0].cancelError);
        QVERIFY(save[0].defaultExt.isEmpty());
        // The dialog is not told to ask before replacing a file, which fits the second save below:
        // it overwrites without a question.
        QVERIFY(!(save[0].flags & CommonDialog::FlagOverwritePrompt));
        // The file has all nine lines even when little was entered: missing inputs appear as 0 and
        // missing results as an empty text. The spelling "Aperature" is part of the expected file.
        const QStringList lines{"Telescope Focal Length: 1000 mm",
                                "Aperature: 0 mm",
                                "Eyepiece Focal Length: 25 mm",
                                "Eyepiece Apparent FOV: 0 deg",
                                "Magnification: 40 X",
                                "Focal Ratio: ",
                                "True Field: ",
                                "Magnification Limit: ",
                                "Theoretical Resolution: "};
        QCOMPARE(readAll(path), crlfLines(lines, true));

        // The chosen path is offered next time; saving again replaces the file.
        run("cmdResolution", {"100"});
        fake->dialogAnswers = {DialogAnswer::file(path)};
        action("mnuSaveAsItem")->trigger();
        QCOMPARE(fake->callsOf("save").last().fileName, path);
        QVERIFY(readAll(path).endsWith("\"Theoretical Resolution: 1.12 sec.\"\r\n"));
        // Nine line ends and not eighteen: the second save replaced the first and did not add to
        // it.
        QCOMPARE(readAll(path).count("\r\n"), 9);
    }

    // The same report as from the menu but without quotation marks, so the two routes must keep
    // their own formats.
    void toolbarSaveWritesPlainLines()
    {
        QTemporaryDir dir;
        run("cmdMagnification", {"1000", "25"});
        const QString path = dir.filePath("plain.txt");
        fake->dialogAnswers = {DialogAnswer::file(path)};
        form->toolButton("Save As")->trigger();
        const QStringList lines{"Telescope Focal Length: 1000 mm",
                                "Aperature: 0 mm",
                                "Eyepiece Focal Length: 25 mm",
                                "Eyepiece Apparent FOV: 0 deg",
                                "Magnification: 40 X",
                                "Focal Ratio: ",
                                "True Field: ",
                                "Magnification Limit: ",
                                "Theoretical Resolution: "};
        QCOMPARE(readAll(path), crlfLines(lines, false));
    }

    // The locale's own decimal separator (U+066B in ar_EG) has no single
    // byte: the whole report is written in UTF-8 rather than with "?".
    void reportInArabicLocaleKeepsItsSeparator_data()
    {
        QTest::addColumn<bool>("quoted");
        QTest::newRow("menu, quoted") << true;
        QTest::newRow("toolbar, plain") << false;
    }
    void reportInArabicLocaleKeepsItsSeparator()
    {
        QFETCH(bool, quoted);
        // A default-constructed QLocale takes the current default, so this keeps the setting that
        // is put back later.
        const QLocale saved;
        QLocale::setDefault(QLocale("ar_EG"));
        QTemporaryDir dir;
        // The answer is typed with a point and still read as 7.5 in this locale; only the written
        // numbers use the other separator. 1000 / 7.5 is 133.33 after rounding.
        run("cmdMagnification", {"1000", "7.5"});
        const QString path = dir.filePath("report.txt");
        fake->dialogAnswers = {DialogAnswer::file(path)};
        if (quoted)
            action("mnuSaveAsItem")->trigger();
        else
            form->toolButton("Save As")->trigger();
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and the later tests would then run in the Arabic locale.
        QLocale::setDefault(saved);
        const QStringList lines{"Telescope Focal Length: 1000 mm",
                                "Aperature: 0 mm",
                                QString::fromUtf8("Eyepiece Focal Length: 7\u066B5 mm"),
                                "Eyepiece Apparent FOV: 0 deg",
                                QString::fromUtf8("Magnification: 133\u066B33 X"),
                                "Focal Ratio: ",
                                "True Field: ",
                                "Magnification Limit: ",
                                "Theoretical Resolution: "};
        QCOMPARE(readAll(path), crlfLines(lines, quoted));
    }

    // An existing file stands at the path so that its unchanged content can be checked.
    void cancelledSaveWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.txt");
        QFile keep(path);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("previous");
        keep.close();
        run("cmdMagnification", {"1000", "25"});
        fake->dialogAnswers = {DialogAnswer::cancel()};
        action("mnuSaveAsItem")->trigger();
        QCOMPARE(readAll(path), QByteArray("previous"));
        // Cancelling also leaves the offered name as it was.
        QCOMPARE(form->CommonDialog1.FileName, QStringLiteral("scope 1"));
    }

    void failedWriteIsSilent()
    {
        run("cmdMagnification", {"1000", "25"});
        // Removes the prompts and the cue of the calculation from the record, so that what follows
        // is the doing of the save alone.
        fake->calls.clear();
        // The folder does not exist, so opening the file for writing fails.
        const QString path = "/nonexistent-folder/x/report.txt";
        fake->dialogAnswers = {DialogAnswer::file(path)};
        action("mnuSaveAsItem")->trigger();
        // The dialog was answered and the write tried: nothing else is shown.
        QCOMPARE(fake->kinds(), QStringList{"save"});
        QVERIFY(fake->dialogAnswers.isEmpty());
        // The path is remembered although nothing was written, and so it would be the one offered
        // next time.
        QCOMPARE(form->CommonDialog1.FileName, path);
        QVERIFY(!QFileInfo::exists(path));
    }

    // Unlike the menu items, which are disabled without data, the toolbar buttons can still be
    // pressed and answer with a cue and a message.
    void toolbarRefusesWithoutData_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("save") << "Save As"
                              << "No data to save."
                              << "Cancel Save";
        QTest::newRow("print") << "Print"
                               << "No data to print."
                               << "Cancel Print";
    }
    void toolbarRefusesWithoutData()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // The inch conversion does fill a box, which makes this a stricter case than an untouched
        // form.
        run("cmdConvert", {"1"}); // Text3 does not count as report data
        fake->calls.clear();
        form->toolButton(key)->trigger();
        // The cue sounds before the message, and no dialog is opened.
        QCOMPARE(fake->kinds(), (QStringList{"cue", "message"}));
        QCOMPARE(fake->cues(), QStringList{"\\cfunable"});
        const auto message = fake->callsOf("message").first();
        QCOMPARE(message.text, text);
        QCOMPARE(message.title, title);
        QCOMPARE(message.style, 48);
    }

    void printedReportSkipsEmptyLines()
    {
        run("cmdMagnification", {"1000", "25"});
        // An answer without further settings accepts the printer dialog; cancelling needs
        // DialogAnswer::cancel().
        fake->dialogAnswers = {DialogAnswer()};
        action("mnuPrintItem")->trigger();
        const auto dialog = fake->callsOf("printer");
        QCOMPARE(dialog.size(), 1);
        QCOMPARE(dialog[0].flags, 524292u);
        QVERIFY(dialog[0].cancelError);
        // The font and its size have to be set before the first line is printed.
        QCOMPARE(fake->fakePrinter.ops.mid(0, 2), (QStringList{"font Arial", "size 12"}));
        // Unlike the saved file, the printout leaves out what has no value: the aperture of 0 and
        // the empty results do not appear. The blank lines belong to the layout and separate the
        // heading, the inputs and the results.
        QCOMPARE(fake->fakePrinter.printedLines(),
                 (QStringList{"", "", "Starquill Input And Calculations", "", "Telescope Focal Length: 1000 mm",
                              "Eyepiece Focal Length: 25 mm", "", "Magnification: 40 X"}));
        QVERIFY(fake->fakePrinter.ops.contains("line 7 Starquill Input And Calculations"));
        // Ending the document comes last, after all the lines.
        QCOMPARE(fake->fakePrinter.ops.last(), QStringLiteral("enddoc"));
    }

    // The menu route's report through the real printer, read back from a PDF.
    void printedReportReachesPaper()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        QtPrinter printer;
        printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
        printer.qprinter().setOutputFileName(dir.filePath("report.pdf"));
        // From here the fake passes the printing on to this printer, which writes a PDF file and
        // needs no device.
        fake->realPrinter = &printer;
        run("cmdMagnification", {"1000", "25"});
        // A second command, so that the printout has an aperture and two results to put in order.
        run("cmdPractical", {"114"});
        fake->dialogAnswers = {DialogAnswer()};
        action("mnuPrintItem")->trigger();

        QProcess read;
        read.start(pdftotext, {"-layout", dir.filePath("report.pdf"), "-"});
        QVERIFY(read.waitForFinished(20000));
        QStringList texts;
        // Blank lines and indentation depend on how the tool lays out the page, so they are
        // dropped and just the texts and their order are compared.
        for (const QString &line : QString::fromUtf8(read.readAllStandardOutput()).split('\n'))
            if (!line.trimmed().isEmpty())
                texts << line.trimmed();
        QCOMPARE(texts,
                 (QStringList{"Starquill Input And Calculations", "Telescope Focal Length: 1000 mm",
                              "Eyepiece Focal Length: 25 mm", "Telescope Aperture: 114 mm", "Magnification: 40 X",
                              "Magnification Limit: 269.5 X"}));
    }

    // Saying no in the dialog must stop the job before any line, and no document may be ended
    // either, since that could send out an empty page.
    void cancelledPrintPrintsNothing()
    {
        run("cmdMagnification", {"1000", "25"});
        fake->dialogAnswers = {DialogAnswer::cancel()};
        form->toolButton("Print")->trigger();
        QCOMPARE(fake->fakePrinter.printedLines(), QStringList{});
        QVERIFY(!fake->fakePrinter.ops.contains("enddoc"));
    }

    // Clearing empties the boxes but not the numbers behind them. The later printout therefore
    // still shows the focal lengths 1000 and 25 beside the new aperture, while the magnification,
    // which is taken from its box, is gone.
    void clearKeepsStoredInputs()
    {
        run("cmdMagnification", {"1000", "25"});
        fake->promptAnswers = {};
        action("mnuFileClearData")->trigger();
        QVERIFY(form->Text1->text().isEmpty());
        run("cmdResolution", {"100"});
        fake->dialogAnswers = {DialogAnswer()};
        action("mnuPrintItem")->trigger();
        QCOMPARE(fake->fakePrinter.printedLines(),
                 (QStringList{"", "", "Starquill Input And Calculations", "", "Telescope Focal Length: 1000 mm",
                              "Eyepiece Focal Length: 25 mm", "Telescope Aperture: 100 mm", "",
                              "Theoretical Resolution: 1.12 sec."}));
    }

    // Puts something into all the places that clearing has to empty, presses Erase on the toolbar
    // and then looks at them one by one.
    void clearEmptiesBoxesAndTimePanel()
    {
        showActive();
        for (QLineEdit *b : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5, form->Text6})
            b->setText("x");
        form->fraUTtime->txtUThour->setText("4");
        form->fraUTtime->txtUTminute->setText("59");
        form->fraUTtime->findChild<QPushButton *>("cmdStandard")->click();
        // Makes sure there is a converted time to clear; otherwise the check for an empty label
        // below would prove nothing.
        QVERIFY(!form->fraUTtime->lblStandard->text().isEmpty());
        form->toolButton("Erase")->trigger();
        for (QLineEdit *b : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5, form->Text6})
            QVERIFY(b->text().isEmpty());
        QVERIFY(form->fraUTtime->txtUThour->text().isEmpty());
        QVERIFY(form->fraUTtime->txtUTminute->text().isEmpty());
        QVERIFY(form->fraUTtime->lblStandard->text().isEmpty());
        // Without an hour or a minute there is nothing to convert, so the button goes back to
        // disabled.
        QVERIFY(!form->fraUTtime->findChild<QPushButton *>("cmdStandard")->isEnabled());
        // Clearing also moves the focus to the first result box.
        QCOMPARE(QApplication::focusWidget(), form->Text1);
    }

    void menusEnableOnOpening_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("fresh window") << QString() << QStringList{} << false;
        // The inch result is not part of the report, so it leaves the items disabled.
        QTest::newRow("only inch to mm") << "cmdConvert" << QStringList{"1"} << false;
        QTest::newRow("resolution") << "cmdResolution" << QStringList{"100"} << true;
    }
    void menusEnableOnOpening()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(bool, enabled);
        if (!command.isEmpty())
            run(command, answers);
        // Sends the signal that a menu gives just before it opens. The items are then brought up
        // to date without a popup that would have to be closed again.
        QMetaObject::invokeMethod(form->mnuFile, "aboutToShow");
        QMetaObject::invokeMethod(form->mnuPrint, "aboutToShow");
        QCOMPARE(action("mnuSaveAsItem")->isEnabled(), enabled);
        QCOMPARE(action("mnuFileClearData")->isEnabled(), enabled);
        QCOMPARE(action("mnuPrintItem")->isEnabled(), enabled);
        // Setting up the printer needs no data, so this item is enabled in all three rows.
        QVERIFY(action("mnuPrintSetItem")->isEnabled());
    }

    void shortcutRefreshesEnablingFirst()
    {
        showActive();
        // Opened while data was there: items enabled.
        run("cmdResolution", {"100"});
        // Leaves the save item enabled, and Erase then takes the data away without opening the
        // menu. The item's state is now out of date, which is the case the shortcut has to cope
        // with.
        QMetaObject::invokeMethod(form->mnuFile, "aboutToShow");
        form->toolButton("Erase")->trigger();
        fake->calls.clear();
        // Now no data: the shortcut finds the item disabled, as the menu would.
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fake->callsOf("save").isEmpty());
        run("cmdResolution", {"100"});
        // The dialog is cancelled, as it is enough to see that it was opened and no file is
        // wanted.
        fake->dialogAnswers = {DialogAnswer::cancel()};
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake->callsOf("save").size(), 1);
    }

    // Covers both the six result boxes and the two input boxes of the time panel, then checks that
    // a cancelled dialog changes nothing.
    void colorRecoloursResultsAndTimeBoxes()
    {
        fake->dialogAnswers = {DialogAnswer::withColor(oleRgb(255, 0, 0))};
        action("mnuColor")->trigger();
        QCOMPARE(fake->callsOf("color").first().flags, 0u);
        QVERIFY(fake->callsOf("color").first().cancelError);
        for (QLineEdit *b : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5, form->Text6,
                             form->fraUTtime->txtUThour, form->fraUTtime->txtUTminute})
            QCOMPARE(b->palette().color(QPalette::Base), QColor(255, 0, 0));
        // A label is painted with the window colour and not with the base colour of a text box,
        // hence the other palette role.
        QCOMPARE(form->fraUTtime->lblStandard->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The command buttons keep their own colour.
        QVERIFY(form->cmdMagnification->palette().color(QPalette::Button) != QColor(255, 0, 0));

        fake->dialogAnswers = {DialogAnswer::cancel()};
        action("mnuColor")->trigger();
        QCOMPARE(form->Text1->palette().color(QPalette::Base), QColor(255, 0, 0));
    }

    // The same printer dialog is used for printing and for setup; the flags tell them apart, 64
    // here and 524292 for printing.
    void printerSetupUsesSetupForm()
    {
        fake->dialogAnswers = {DialogAnswer()};
        action("mnuPrintSetItem")->trigger();
        QCOMPARE(fake->callsOf("printer").first().flags, 64u);
        // Accepting the setup must not start a print job.
        QVERIFY(fake->fakePrinter.ops.isEmpty());
    }

    // The help texts are compared line by line exactly as they stand, with their leading spaces
    // and their spelling. Correcting a word in the form therefore means correcting it here too.
    void helpKeysShowTheirMessages_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("F1") << int(Qt::Key_F1) << "Magnification Help"
                            << QStringList{"   Magnification is the power (X) that the telescope",
                                           "is operating at and is dependant on eyepiece focal",
                                           "length. The lower the eyepiece focal length the higher",
                                           "the magnification",
                                           "   Consult the telescope's documentation to find it's",
                                           "focal length. It may also be printed on the telescope",
                                           "itself. Eyepiece focal length can be found printed on",
                                           "the eyepiece in millimeters."};
        QTest::newRow("F2") << int(Qt::Key_F2) << "Focal Ratio Help"
                            << QStringList{"   Refers to the f number (speed) of the optics.",
                                           "Consult the telescope's documentation",
                                           "to find it's focal length and aperture. They",
                                           "may also be printed on the telescope itself.",
                                           "   Aperture may also be measured directly.",
                                           "It is the diameter of the objective lens on",
                                           "refracting telescopes or the diameter of the",
                                           "main mirror on reflectors."};
        QTest::newRow("F3") << int(Qt::Key_F3) << "True Field Help"
                            << QStringList{"   True field is the angle of sky seen through the",
                                           "eyepiece when it is attached to the telescope.",
                                           "Current magnification is the magnification achieved",
                                           "with wichever eyepiece and telescope combination you",
                                           "wish to find the true field of view for. Use the",
                                           "Magnification button to find the current magnification.",
                                           "   Apparent field of view can be found in the eyepiece's",
                                           "documentation. If this is not availible you can use these",
                                           "general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg.",
                                           "Ultrawide types, 85 deg."};
        QTest::newRow("F4") << int(Qt::Key_F4) << "Practical Mag Limit Help"
                            << QStringList{"   Calculates a realistic upper limit for",
                                           "magnification of the specified optics.",
                                           "   Consult the telescope's documentation",
                                           "to find it's aperture. It may also be printed",
                                           "on the telescope itself.",
                                           "   Aperture may also be measured directly.",
                                           "It is the diameter of the objective lens on",
                                           "refracting telescopes or the diameter of the",
                                           "main mirror on reflectors."};
        QTest::newRow("F5") << int(Qt::Key_F5) << "Theoretical Resolution Help"
                            << QStringList{"   Theoretical Resolution is the amount",
                                           "of detail the instrument is capable",
                                           "of resolving measured in arc seconds.",
                                           "The  smaller the number the better.",
                                           "   Consult the telescope's documentation",
                                           "to find it's aperture. It may also be printed",
                                           "on the telescope itself.",
                                           "   Aperture may also be measured directly.",
                                           "It is the diameter of the objective lens on",
                                           "refracting telescopes or the diameter of the",
                                           "main mirror on reflectors."};
        QTest::newRow("F6") << int(Qt::Key_F6) << "Inch-Millimeter Help"
                            << QStringList{"   Enter inches to be converted to millimeters",
                                           "in the function's input box."};
        QTest::newRow("F7") << int(Qt::Key_F7) << "UT to Standard Time Help"
                            << QStringList{"   Universal Time is used in astronomy to avoid",
                                           "confusion between time zones. It uses the 24 hour",
                                           "system, wereby 1:00 PM is called 13:00.",
                                           "   Click the Daylight Savings Time checkbox if",
                                           "daylight savings time is in effect. Enter the",
                                           "UT hours and or minutes in their respective input",
                                           "fields and click the Calculate Standard Time button."};
    }
    void helpKeysShowTheirMessages()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        showActive();
        QTest::keyClick(form, Qt::Key(key));
        // One call in all, so a help key shows its message without a cue or a second message.
        QCOMPARE(fake->calls.size(), 1);
        const auto message = fake->calls.first();
        QCOMPARE(message.kind, QStringLiteral("message"));
        QCOMPARE(message.title, title);
        QCOMPARE(message.style, 0);
        // Splitting at CR LF also checks that the message uses this line end throughout; a bare LF
        // would leave two lines joined.
        QCOMPARE(message.text.split("\r\n"), lines);
    }

    void toolbarHasItsButtonsInOrder()
    {
        QStringList tips;
        // The buttons are known by their tool tips, and a separator is written as "-", so the list
        // checks the grouping as well as the order.
        for (QAction *a : form->Toolbar1->actions())
            tips << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
        QCOMPARE(tips,
                 (QStringList{"Print", "Save As", "Erase", "-", "Advanced Level", "Calculator", "Text Editor",
                              "Compare FOV to Moon", "Telescope Types", "-", "Exit"}));
    }

    // The toolbar's window buttons and their menu keys, each opening its
    // own window and nothing else.
    void toolbarAndKeysOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("button"); // toolbar key, or "" for the shortcut
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("window");
        QTest::newRow("toolbar Moon") << "Moon" << 0 << int(WindowId::Moon);
        QTest::newRow("toolbar Teletypes") << "Teletypes" << 0 << int(WindowId::Teletypes);
        QTest::newRow("toolbar Editor") << "Editor" << 0 << int(WindowId::Edit);
        QTest::newRow("toolbar Calculator") << "Calculator" << 0 << int(WindowId::Calculator);
        QTest::newRow("Ctrl+M") << "" << int(Qt::Key_M) << int(WindowId::Moon);
        QTest::newRow("Ctrl+T") << "" << int(Qt::Key_T) << int(WindowId::Teletypes);
        QTest::newRow("Ctrl+E") << "" << int(Qt::Key_E) << int(WindowId::Edit);
    }
    // Gives all four windows a factory that counts its calls, opens one of them and then looks at
    // the four counters, so that a wrong or an extra window is noticed.
    void toolbarAndKeysOpenTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, window);
        const QList<WindowId> windows{WindowId::Moon, WindowId::Teletypes, WindowId::Edit, WindowId::Calculator};
        QHash<int, int> opened;
        for (WindowId id : windows) {
            // For the calculator this takes the place of the factory from init. The id is copied
            // into the function because the loop variable changes, while the counter table is
            // shared.
            Shell::instance().setFactory(id, [&opened, id] {
                ++opened[int(id)];
                auto *w = new QWidget;
                w->setAttribute(Qt::WA_DeleteOnClose);
                return w;
            });
        }
        showActive();
        if (button.isEmpty())
            QTest::keyClick(form, Qt::Key(key), Qt::ControlModifier);
        else
            form->toolButton(button)->trigger();
        // A window that was not opened has no entry, and value() then gives 0.
        for (WindowId id : windows)
            QCOMPARE(opened.value(int(id)), int(id) == window ? 1 : 0);
        QVERIFY(Shell::instance().existing(WindowId(window))->isVisible());
        // These windows open beside the main one, which stays on the screen.
        QVERIFY(form->isVisible());
        QVERIFY(fake->calls.isEmpty());
    }

    // The toolbar's Exit takes the same way as the menu item: the cue, the wait cursor and a delay
    // of 3000 milliseconds before the closing.
    void toolbarExitArmsTheTimer()
    {
        form->toolButton("Exit")->trigger();
        QCOMPARE(fake->cues(), QStringList{"\\ShutDown"});
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 3000);
        QVERIFY(QGuiApplication::overrideCursor());
    }

    // Typed as a user would: 4 Tab 59 Alt+D, then daylight saving by Alt+G.
    void typedPreviousDayConversionAndDaylightEmptiesIt()
    {
        showActive();
        TimePanel *panel = form->fraUTtime;
        QTest::mouseClick(panel->txtUThour, Qt::LeftButton);
        QTest::keyClicks(panel->txtUThour, "4");
        QTest::keyClick(panel->txtUThour, Qt::Key_Tab);
        // Tab goes from the hour straight to the minute, so both can be typed without the mouse.
        QCOMPARE(QApplication::focusWidget(), panel->txtUTminute);
        QTest::keyClicks(panel->txtUTminute, "59");
        QTest::keyClick(panel->txtUTminute, Qt::Key_D, Qt::AltModifier);
        // The panel starts on Eastern time, five hours behind: 4:59 minus 5 hours is 23:59 on the
        // day before, shown as 11:59 PM.
        QTRY_COMPARE(panel->lblStandard->text(), QStringLiteral("11:59 PM")); // access keys click a moment later
        // The message is visible because the converted time fell on the previous day.
        QVERIFY(panel->lblMessage->isVisible());
        QCOMPARE(fake->cues(), QStringList{"\\working"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(panel->chkDaylight->isChecked());
        // The time shown was worked out without daylight saving, so changing that setting takes
        // away both the time and the message until the user converts again.
        QVERIFY(panel->lblStandard->text().isEmpty());
        QVERIFY(!panel->lblMessage->isVisible());
    }

    void toolbarLevelSwitchesToAdvanced()
    {
        // A plain window in place of the advanced level; the factory hands out this very one, so
        // the test can check that it became visible.
        auto *advanced = new QWidget;
        Shell::instance().setFactory(WindowId::Form2, [advanced] { return advanced; });
        showActive();
        form->toolButton("Level")->trigger();
        // Unlike the other windows opened from the toolbar, the advanced level takes the place of
        // this one, which is hidden.
        QVERIFY(!form->isVisible());
        QVERIFY(advanced->isVisible());
    }
};

SQ_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
