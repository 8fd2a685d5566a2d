// SPDX-License-Identifier: MIT
#include "Form2Fixture.h"
#include "TestEnvironment.h"
#include "platform/OleColor.h"
#include "shell/CallerIcon.h"
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

using namespace sq;
using sq::test::DialogAnswer;

// Stands in for the About box: remembers the icon it was handed.
class AboutStandIn : public QDialog, public ShowsCallerIcon {
    Q_OBJECT
public:
    // Static, so a test can read the key without a pointer to the dialog, which the factory lambda
    // creates on demand. init() puts it back to 0, so a key left by an earlier test can't satisfy
    // a later comparison.
    static inline qint64 receivedIconKey = 0;
    // Copies of one QIcon share a cache key, while an icon built separately from the same picture
    // gets another. Comparing keys therefore tells whether this very icon was handed over, not
    // just one that looks like it.
    void setCallerIcon(const QIcon &icon) override { receivedIconKey = icon.cacheKey(); }
};

namespace {

// "&File|Clear Data Ctrl+D|-Hyphen5|..." for one menu: caption, then each
// item's caption and shortcut (or "-" and the separator's name).
QStringList describe(QMenu *menu)
{
    QStringList items{menu->objectName() + " " + menu->title()};
    // A separator's name follows its "-" directly, while an item's three parts are joined by
    // single blanks. An item without a shortcut would end in a trailing blank, so a lost shortcut
    // shows up in the comparison. toString() uses Qt's portable form, which keeps "Ctrl+D" the
    // same on each platform and in each language.
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? "-" + a->objectName()
                                   : a->objectName() + " " + a->text() + " " + a->shortcut().toString());
    return items;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and once per row where a function
// has a matching _data() slot. Rows therefore share no form, recorded call or opened window
// through the fixture, and can be run singly or in another order.
class TestForm2Menus : public QObject {
    Q_OBJECT
    Form2Fixture f;

private slots:
    // The About factory is registered after setUp(), so it is the last registration made before
    // the test body starts. Swapping the two would leave the outcome to whatever setUp() does with
    // the shell.
    void init()
    {
        f.setUp();
        AboutStandIn::receivedIconKey = 0;
        // The lambda returns a bare pointer and keeps none itself. Tests reach the dialog
        // afterwards through Shell::existing(WindowId::About).
        Shell::instance().setFactory(WindowId::About, [] { return new AboutStandIn; });
    }
    // A failed check returns from the test function at once, but cleanup() still runs. Teardown
    // belongs here and not at the end of a test body.
    void cleanup() { f.tearDown(); }

    // --- menu bar ------------------------------------------------------------

    void menuBarHasItsMenusAndItems()
    {
        // The titles are read from the bar's actions in their order of display, so a moved menu
        // fails just as a renamed one does.
        QStringList titles;
        for (QAction *a : f.form->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&File", "&Print", "&Color", "&Help", "&About"}));
        // Where the platform has a system-wide menu bar, Qt would otherwise take the menus out of
        // the window.
        QVERIFY(!f.form->menuBar()->isNativeMenuBar());
        // Color and About carry no drop-down menu, so triggering their actions runs a command
        // directly. Giving either of them a submenu would break titleItemsRunByAccessKey().
        QVERIFY(!f.action("mnuColor")->menu());
        QVERIFY(!f.action("mnuAbout")->menu());

        // One comparison covers names, captions, shortcuts, separators and order. Any change to
        // the menu, even a moved separator, has to be repeated in this list.
        QCOMPARE(describe(f.form->mnuFile),
                 (QStringList{"mnuFile &File", "mnuFileClearData Clear Data Ctrl+D", "-Hyphen5",
                              "mnuSaveAsItem Save As Ctrl+S", "-Hyphen3", "mnuCalculator Calculator Ctrl+C",
                              "mnuFirstLevelItem First Level Ctrl+F", "mnuMoonItem Moon Comparison Ctrl+M",
                              "mnuFileTelescopeTypes Telescope Types Ctrl+T", "mnuFileTextEditor Text Editor Ctrl+E",
                              "-Hyphen4", "mnuExitItem Exit Ctrl+X"}));
        QCOMPARE(describe(f.form->mnuPrint),
                 (QStringList{"mnuPrint &Print", "mnuPrintSetup Printer Setup Ctrl+U", "mnuPrintItem Print Ctrl+P"}));
        // The keys go from F9 straight to F11. No item owns F10, and f10IsUnassigned() checks the
        // same thing from the keyboard.
        QCOMPARE(describe(f.form->mnuHelp),
                 (QStringList{"mnuHelp &Help", "mnuHelpTeleFocal Telescope Focal Length F1",
                              "mnuHelpEyeFocal Eyepiece Focal Length F2", "mnuHelpAperture Telescope Aperture F3",
                              "mnuHelpApparent Eyepiece Apparent FOV F4", "-Hyphen1", "mnuHelpMag Magnification F5",
                              "mnuHelpRatio Focal Ratio F6", "mnuHelpTrue True Field F7",
                              "mnuHelpMagLimit Magnification Limit F8", "mnuHelpTheoretical Theoretical Resolution F9",
                              "-Hyphen2", "mnuHelpUT UT-Standard Time F11"}));
    }

    // Every line of every message, character for character.
    void helpKeysShowTheirMessages_data()
    {
        // The key travels as an int, and QFETCH has to name the same type as the column. The test
        // casts it back to Qt::Key when it presses the key.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // Each list entry is one line of the message, without its line break. The three leading
        // blanks are part of the expected text.
        QTest::newRow("F1") << int(Qt::Key_F1) << "Telescope Focal Length Help"
                            << QStringList{"   Consult the telescope's documentation",
                                           "to find it's focal length. It may also be",
                                           "printed on the telescope itself."};
        QTest::newRow("F2") << int(Qt::Key_F2) << "Eyepiece Focal Length Help"
                            << QStringList{"   Eyepiece focal length can be found",
                                           "printed on the eyepiece in millimeters."};
        QTest::newRow("F3") << int(Qt::Key_F3) << "Telescope Aperture Help"
                            << QStringList{"   Aperture may be printed on the telescope itself.",
                                           "Aperture may also be measured directly.",
                                           "It is the diameter of the objective lens on",
                                           "refracting telescopes or the diameter of the",
                                           "main mirror on reflectors."};
        QTest::newRow("F4") << int(Qt::Key_F4) << "Eyepiece Apparent FOV Help"
                            << QStringList{"   Apparent field of view (FOV) can be found in the eyepiece's",
                                           "documentation. If this is not availible you can use these",
                                           "general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg.",
                                           "Ultrawide types, 85 deg."};
        // The last line ends without a full stop, and the comparison would reject one.
        QTest::newRow("F5 no full stop") << int(Qt::Key_F5) << "Magnification Help"
                                         << QStringList{"   Magnification is the power (X) that the telescope",
                                                        "is operating at and is dependant on eyepiece focal",
                                                        "length. The lower the eyepiece focal length the higher",
                                                        "the magnification"};
        // With a single entry, join() adds no line break at all. This is also the one message that
        // starts without an indent.
        QTest::newRow("F6 one line") << int(Qt::Key_F6) << "Focal Ratio Help"
                                     << QStringList{"Refers to the f number (speed) of the optics."};
        QTest::newRow("F7") << int(Qt::Key_F7) << "True Field Help"
                            << QStringList{"   True field is the angle of sky seen through the",
                                           "eyepiece when it is attached to the telescope."};
        QTest::newRow("F8") << int(Qt::Key_F8) << "Magnification Limit Help"
                            << QStringList{"   Calculates a realistic upper limit for",
                                           "magnification of the specified optics."};
        // The two blanks between "The" and "smaller" count as well: reducing them to one in the
        // program makes this row fail.
        QTest::newRow("F9 two blanks") << int(Qt::Key_F9) << "Theoretical Resolution Help"
                                       << QStringList{"   Theoretical Resolution is the amount",
                                                      "of detail the instrument is capable",
                                                      "of resolving measured in arc seconds.",
                                                      "The  smaller the number the better."};
        // The fourth line is indented again because it opens a second paragraph. There is no empty
        // line between the two.
        QTest::newRow("F11 time panel") << int(Qt::Key_F11) << "UT to Standard Time Help"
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
        // Qt delivers shortcuts only within the active window, so without this step the key press
        // would reach no menu item and the test would fail for the wrong reason.
        QVERIFY(f.showActive());
        f.form->Text2->setFocus(); // help keys work from an input box too
        QTest::keyClick(f.form->Text2, Qt::Key(key));
        // The list must hold this one entry and nothing else, so a sound or a second dialog would
        // fail here. It also makes first() on the next line valid, since a failed check leaves the
        // function.
        QCOMPARE(f.fake->kinds(), QStringList{"message"}); // no cue
        const auto message = f.fake->calls.first();
        QCOMPARE(message.title, title);
        QCOMPARE(message.style, 0);
        // The lines are separated by CR LF, with none after the last. A message of three lines
        // thus contains two breaks.
        QCOMPARE(message.text, lines.join("\r\n"));
    }

    void f10IsUnassigned()
    {
        QVERIFY(f.showActive());
        f.form->Text1->setFocus();
        QTest::keyClick(f.form->Text1, Qt::Key_F10);
        // Three things are ruled out one by one: a platform call, the focus leaving Text1, and an
        // opened menu. A menu bar in keyboard mode could take the focus without any menu being
        // open, so the popup check alone would not do.
        QVERIFY(f.fake->calls.isEmpty());
        // Nor does it put the menu bar into keyboard mode.
        QCOMPARE(QApplication::focusWidget(), f.form->Text1);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // "&Color" and "&About" are menu-bar titles without items: their access
    // keys run the command at once, also from an input box.
    void titleItemsRunByAccessKey_data()
    {
        QTest::addColumn<int>("key");
        // True expects the About box and no platform call, false expects the colour dialog and no
        // About box.
        QTest::addColumn<bool>("about");
        QTest::newRow("Alt+C Color") << int(Qt::Key_C) << false;
        QTest::newRow("Alt+A About") << int(Qt::Key_A) << true;
    }
    void titleItemsRunByAccessKey()
    {
        QFETCH(int, key);
        QFETCH(bool, about);
        QVERIFY(f.showActive());
        f.form->Text3->setFocus();
        QTest::keyClick(f.form->Text3, Qt::Key(key), Qt::AltModifier);
        // existing() is null when no About box was made, which is the expected state in the Color
        // row. The null test must come before isVisible(), and both outcomes then go through one
        // comparison.
        QWidget *box = Shell::instance().existing(WindowId::About);
        QCOMPARE(box && box->isVisible(), about);
        QCOMPARE(f.fake->kinds(), about ? QStringList{} : QStringList{"color"});
    }

    // Every Ctrl shortcut of the File and Print menus, pressed in an input box
    // holding selected text: the window's command runs and the box keeps its text.
    void shortcutsWinOverTheInputBox_data()
    {
        QTest::addColumn<int>("key");
        // With -1 no window id matches, so the expected count is 0 for each of the five windows
        // checked.
        QTest::addColumn<int>("window"); // opened, or -1
        QTest::addColumn<QString>("call"); // last platform call: kind, and a message's title or the cue
        QTest::newRow("Ctrl+D Clear Data") << int(Qt::Key_D) << -1 << "";
        // Only one box is filled and nothing is calculated, so Save As and Print both end in a
        // refusal message. A cue comes before that message, which is why the column describes the
        // last call and not the first.
        QTest::newRow("Ctrl+S Save As") << int(Qt::Key_S) << -1 << "message Cancel Save As";
        QTest::newRow("Ctrl+C Calculator") << int(Qt::Key_C) << int(WindowId::Calculator) << "";
        QTest::newRow("Ctrl+F First Level") << int(Qt::Key_F) << int(WindowId::Form1) << "";
        QTest::newRow("Ctrl+M Moon") << int(Qt::Key_M) << int(WindowId::Moon) << "";
        QTest::newRow("Ctrl+T Telescope Types") << int(Qt::Key_T) << int(WindowId::Teletypes) << "";
        QTest::newRow("Ctrl+E Text Editor") << int(Qt::Key_E) << int(WindowId::Edit) << "";
        QTest::newRow("Ctrl+X Exit") << int(Qt::Key_X) << -1 << "cue \\ShutDown";
        QTest::newRow("Ctrl+U Printer Setup") << int(Qt::Key_U) << -1 << "printer";
        QTest::newRow("Ctrl+P Print") << int(Qt::Key_P) << -1 << "message Cancel Print";
    }
    void shortcutsWinOverTheInputBox()
    {
        QFETCH(int, key);
        QFETCH(int, window);
        QFETCH(QString, call);
        QVERIFY(f.showActive());
        QTest::keyClicks(f.form->Text4, "52");
        f.form->Text4->setFocus();
        f.form->Text4->setCursorPosition(0);
        // Selects just the "5" of "52". If the box handled Ctrl+X itself, it would cut that digit
        // and leave "2". For Ctrl+D the leftover "2" would likewise differ from the empty text
        // that Clear Data produces.
        f.form->Text4->setSelection(0, 1);
        QTest::keyClick(f.form->Text4, Qt::Key(key), Qt::ControlModifier);
        // All five windows are checked in each row, so a shortcut that opens the wrong window, or
        // a second one, is caught too. value() yields 0 for an id that was never opened.
        for (int id : {int(WindowId::Calculator), int(WindowId::Form1), int(WindowId::Moon), int(WindowId::Teletypes),
                       int(WindowId::Edit)})
            QCOMPARE(f.opened.value(id), id == window ? 1 : 0);
        QString last;
        if (!f.fake->calls.isEmpty()) {
            const auto &c = f.fake->calls.last();
            // Only cues and messages get a detail after the kind. A message titled "Cancel Print"
            // gives "message Cancel Print", while the setup dialog stays plain "printer". With no
            // calls at all, last stays empty and matches the "" rows.
            last = c.kind + (c.kind == "cue" ? " " + c.cue : c.kind == "message" ? " " + c.title : QString());
        }
        QCOMPARE(last, call);
        // Clear Data empties the box as its proper effect, so Ctrl+D is the one key for which "52"
        // must be gone.
        QCOMPARE(f.form->Text4->text(), key == Qt::Key_D ? QString() : QStringLiteral("52"));
    }

    // --- windows opened from the menu ----------------------------------------

    void menuItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("window");
        // First Level has no row here because it also hides this window.
        // firstLevelKeepsEverythingForTheWayBack() covers it.
        QTest::newRow("Calculator") << "mnuCalculator" << int(WindowId::Calculator);
        QTest::newRow("Moon") << "mnuMoonItem" << int(WindowId::Moon);
        QTest::newRow("Telescope Types") << "mnuFileTelescopeTypes" << int(WindowId::Teletypes);
        QTest::newRow("Text Editor") << "mnuFileTextEditor" << int(WindowId::Edit);
    }
    void menuItemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(int, window);
        // The temporary from toLatin1() lives until the end of the full statement, so the pointer
        // is valid during the call. Storing constData() in a variable first would leave it
        // dangling.
        f.action(item.toLatin1().constData())->trigger();
        f.action(item.toLatin1().constData())->trigger();
        QCOMPARE(f.opened.value(window), 1); // the second time shows the same window
        QVERIFY(Shell::instance().existing(WindowId(window))->isVisible());
        // Opening a window from the menu plays no cue and shows no message or dialog.
        QVERIFY(f.fake->calls.isEmpty());
    }

    void aboutOpensModalWithThisWindowsIcon()
    {
        // A null icon has cache key 0, the same value init() resets the record to. Giving the
        // window a real icon first ensures that the final comparison can pass only if
        // setCallerIcon() ran.
        QPixmap picture(16, 16);
        picture.fill(Qt::blue);
        f.form->setWindowIcon(QIcon(picture));
        f.action("mnuAbout")->trigger();
        QWidget *about = Shell::instance().existing(WindowId::About);
        QVERIFY(about && about->isVisible());
        // The box is application-modal, yet trigger() has to return while it is still open. A
        // blocking exec() would never let these checks run.
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QCOMPARE(AboutStandIn::receivedIconKey, f.form->windowIcon().cacheKey());
    }

    // --- the window's shortcuts win over the focused input box -----------------

    void ctrlCInInputBoxOpensCalculatorAndCopiesNothing()
    {
        QVERIFY(f.showActive());
        // A marker text. If the box handled the key itself, the clipboard would hold "1000"
        // instead.
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClicks(f.form->Text1, "1000");
        f.form->Text1->setFocus();
        // QLineEdit copies nothing when no text is selected, so without a selection the clipboard
        // check would pass whatever the key did.
        f.form->Text1->selectAll();
        QTest::keyClick(f.form->Text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.opened.value(int(WindowId::Calculator)), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void ctrlXInInputBoxStartsExitAndCutsNothing()
    {
        QVERIFY(f.showActive());
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClicks(f.form->Text3, "114");
        f.form->Text3->setFocus();
        f.form->Text3->selectAll();
        QTest::keyClick(f.form->Text3, Qt::Key_X, Qt::ControlModifier);
        // Everything was selected, so a cut by the box would have left it empty and put "114" on
        // the clipboard.
        QCOMPARE(f.form->Text3->text(), QStringLiteral("114"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // overrideCursor() is null when no override is set. This check leaves the function in that
        // case, before shape() is called on it.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(f.fake->cues(), QStringList{"\\ShutDown"});
        // Exit only arms a timer of 3000 ms. Until it fires the form stays open, so the end of the
        // program must not have been counted yet.
        QVERIFY(f.form->Timer1->isActive());
        QCOMPARE(f.form->Timer1->interval(), 3000);
        QCOMPARE(f.programEnds, 0); // the window stays usable meanwhile
    }

    void exitTickClosesWindowAndEndsProgram()
    {
        QVERIFY(f.showActive());
        f.action("mnuExitItem")->trigger();
        // Starting a running timer restarts it with the new interval. It has to come after the
        // trigger, because the command sets its own 3000 ms.
        f.form->Timer1->start(10); // the tick without the 3 s wait
        // The tick needs a running event loop. QTRY_COMPARE keeps processing events until the
        // count is 1 or its time limit passes, where a plain comparison would fail at once.
        QTRY_COMPARE(f.programEnds, 1);
        QVERIFY(!f.form->isVisible());
        // The override cursor belongs to the whole application and does not vanish with the
        // window, so the closing has to take it off explicitly.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void titleBarCloseEndsProgramAtOnce()
    {
        QVERIFY(f.showActive());
        f.form->close();
        // No waiting here: the end is counted inside close() itself. The cue and the timer belong
        // to the Exit command and must not appear when the title bar is used.
        QCOMPARE(f.programEnds, 1);
        QVERIFY(f.fake->cues().isEmpty());
        QVERIFY(!f.form->Timer1->isActive());
    }

    // --- level switching ---------------------------------------------------------

    void firstLevelKeepsEverythingForTheWayBack_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("menu item") << "menu";
        QTest::newRow("Ctrl+F in a box") << "key";
        QTest::newRow("toolbar Level") << "toolbar";
    }
    void firstLevelKeepsEverythingForTheWayBack()
    {
        QFETCH(QString, route);
        QVERIFY(f.showActive());
        f.calculate({"1200", "9", "114", "52"});
        // Neither a calculation nor the level switch sets this option, so its state later tells a
        // kept window from one that was loaded afresh.
        f.form->fraUTtime->optHawaii->click();
        f.form->Text4->setFocus();
        if (route == "menu")
            f.action("mnuFirstLevelItem")->trigger();
        else if (route == "key")
            QTest::keyClick(f.form->Text4, Qt::Key_F, Qt::ControlModifier);
        else
            f.form->toolButton("Level")->trigger();
        // The pointer is tested first, since it may be null if the switch opened nothing.
        QVERIFY(f.firstLevel && f.firstLevel->isVisible());
        QVERIFY(!f.form->isVisible());

        Shell::instance().switchToAdvanced();
        QVERIFY(f.form->isVisible());
        // The same object has to come back, not an equal one: leaving the advanced level hides the
        // form and must not destroy it. The fixture's own pointer relies on that too.
        QCOMPARE(Shell::instance().existing(WindowId::Form2), f.form);
        QCOMPARE(f.form->Text1->text(), QStringLiteral("1200"));
        // The figures follow from the inputs 1200, 9, 114 and 52: 1200 / 9 = 133.33, 1200 / 114 =
        // 10.53 and 52 / 133.33 = 0.39. Changing an input above means working these out again.
        QCOMPARE(f.resultTexts(), (QStringList{"133.33 X", "f/10.53", "0.39 deg.", "269.496 X", "0.9824561 sec."}));
        QVERIFY(f.form->cmdCalculate->isEnabled());
        QVERIFY(f.form->fraUTtime->optHawaii->isChecked()); // load did not run again
        // The one cue comes from the calculation. Switching to the first level and back adds none.
        QVERIFY(f.fake->cues() == QStringList{"\\working"});
    }

    // --- toolbar -----------------------------------------------------------------

    void toolbarHasItsButtonsInOrder()
    {
        QStringList buttons;
        // Key and tooltip are recorded together because they can differ: the button with key
        // "Erase" says "Clear Data", and "Level" says "First Level". The key is what toolButton()
        // is called with in these tests.
        for (QAction *a : f.form->Toolbar1->actions())
            buttons << (a->isSeparator() ? QStringLiteral("-") : a->property("key").toString() + "|" + a->toolTip());
        QCOMPARE(buttons,
                 (QStringList{"Print|Print", "Save As|Save As", "Erase|Clear Data", "-", "Level|First Level",
                              "Calculator|Calculator", "Editor|Text Editor", "Moon|Compare FOV to Moon",
                              "TeleTypes|Telescope Types", "-", "Exit|Exit"}));
        // Each button shows the picture of its image key ("TeleTypes" the "Teletypes" one).
        const QHash<QString, QString> pictures{{"Print", "Print"}, {"Save As", "SaveAs"},        {"Erase", "Erase"},
                                               {"Level", "Level"}, {"Calculator", "Calculator"}, {"Editor", "Editor"},
                                               {"Moon", "Moon"},   {"TeleTypes", "Teletypes"},   {"Exit", "Exit"}};
        for (QAction *a : f.form->Toolbar1->actions()) {
            // Tested before separators are skipped, so separators have to be enabled as well.
            QVERIFY(a->isEnabled());
            if (a->isSeparator())
                continue;
            const QImage shown = a->icon().pixmap(24, 24).toImage();
            // If a picture were missing from the resources, both images could be null and compare
            // equal. This check rules that out before the comparison.
            QVERIFY2(!shown.isNull(), qPrintable(a->toolTip()));
            // A key without an entry gives an empty name and so a path to no picture, which then
            // fails against the image actually shown. A new button therefore needs an entry in the
            // table.
            const QString picture = pictures.value(a->property("key").toString());
            QCOMPARE(shown, QIcon(":/toolbar/" + picture + ".png").pixmap(24, 24).toImage());
        }
        QVERIFY(!f.form->windowIcon().pixmap(32, 32).isNull());
    }

    void toolbarButtonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("window");
        QTest::newRow("TeleTypes") << "TeleTypes" << int(WindowId::Teletypes);
        QTest::newRow("Moon") << "Moon" << int(WindowId::Moon);
        QTest::newRow("Calculator") << "Calculator" << int(WindowId::Calculator);
        QTest::newRow("Editor") << "Editor" << int(WindowId::Edit);
        QTest::newRow("Level") << "Level" << int(WindowId::Form1);
    }
    void toolbarButtonsOpenTheirWindows()
    {
        QFETCH(QString, key);
        QFETCH(int, window);
        QVERIFY(f.showActive());
        f.form->toolButton(key)->trigger();
        for (int other : {int(WindowId::Teletypes), int(WindowId::Moon), int(WindowId::Calculator), int(WindowId::Edit),
                          int(WindowId::Form1)})
            QCOMPARE(f.opened.value(other), other == window ? 1 : 0);
        QVERIFY(Shell::instance().existing(WindowId(window))->isVisible());
        // Only Level hides this form. The other four buttons open their window beside it.
        QCOMPARE(f.form->isVisible(), window != int(WindowId::Form1));
        QVERIFY(f.fake->calls.isEmpty());
    }

    void toolbarExitArmsTheTimer()
    {
        // The form was never shown here: triggering an action needs no active window, unlike
        // pressing a key.
        f.form->toolButton("Exit")->trigger();
        QCOMPARE(f.fake->cues(), QStringList{"\\ShutDown"});
        QVERIFY(f.form->Timer1->isActive());
        QCOMPARE(f.form->Timer1->interval(), 3000);
    }

    void toolbarEraseClearsEvenWithOnlyInchResult()
    {
        // The answer has to be queued before the click, because the prompt is answered while
        // click() is still running.
        f.fake->promptAnswers = {"1"};
        f.form->cmdInchToMill->click();
        QVERIFY(f.showActive());
        // Opening the File menu recomputes its items. With only the inch result in Text9, Clear
        // Data becomes disabled, which sets up the contrast: the toolbar button still clears.
        Form2Fixture::openAndClose(f.form->mnuFile);
        QVERIFY(!f.action("mnuFileClearData")->isEnabled());
        f.form->toolButton("Erase")->trigger();
        QVERIFY(f.form->Text9->text().isEmpty());
    }

    // --- Color and Printer Setup ---------------------------------------------------

    void colorRecoloursTheThirteenTargetsOnly()
    {
        // Taken before the dialog runs, to compare surfaces that must keep their own colour
        // whatever that colour is.
        const QColor before = f.form->Frame1->palette().color(QPalette::Window);
        const QColor labelBefore = f.form->fraUTtime->resultLabel->palette().color(QPalette::Window);
        f.fake->dialogAnswers = {DialogAnswer::withColor(oleRgb(200, 10, 30))};
        f.action("mnuColor")->trigger();
        const auto dialog = f.fake->callsOf("color");
        QCOMPARE(dialog.size(), 1);
        QCOMPARE(dialog[0].flags, 0u);
        QVERIFY(dialog[0].cancelError);
        const QColor chosen(200, 10, 30);
        TimePanel *panel = f.form->fraUTtime;
        // Twelve input boxes here and lblStandard below make the thirteen targets. The casts give
        // the braced list a single element type, without which the loop would not compile. Boxes
        // are painted with the Base role and the label with Window, so each is checked under its
        // own role.
        for (QLineEdit *box :
             {f.form->Text1, f.form->Text2, f.form->Text3, f.form->Text4, f.form->Text5, f.form->Text6, f.form->Text7,
              f.form->Text8, f.form->Text9, f.form->Text10, static_cast<QLineEdit *>(panel->txtUThour),
              static_cast<QLineEdit *>(panel->txtUTminute)})
            QCOMPARE(box->palette().color(QPalette::Base), chosen);
        QCOMPARE(panel->lblStandard->palette().color(QPalette::Window), chosen);
        QCOMPARE(f.form->Frame1->palette().color(QPalette::Window), before);
        QCOMPARE(panel->resultLabel->palette().color(QPalette::Window), labelBefore);
        QVERIFY(f.form->findChild<QLabel *>("Label1")->palette().color(QPalette::Window) != chosen);

        // A cancelled dialog must leave the colour chosen before, not fall back to the original
        // one, and must not report anything.
        f.fake->dialogAnswers = {DialogAnswer::cancel()};
        f.action("mnuColor")->trigger();
        QCOMPARE(f.form->Text1->palette().color(QPalette::Base), chosen);
        QCOMPARE(f.fake->callsOf("message").size(), 0);
    }

    void printerSetupShowsSetupFormOnly_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("OK") << false;
        QTest::newRow("cancel") << true;
    }
    void printerSetupShowsSetupFormOnly()
    {
        QFETCH(bool, cancel);
        QVERIFY(f.showActive());
        // A default DialogAnswer stands for a confirmed dialog. Both rows expect the same outcome,
        // since setup prints nothing either way.
        f.fake->dialogAnswers = {cancel ? DialogAnswer::cancel() : DialogAnswer()};
        f.form->Text1->setFocus();
        QTest::keyClick(f.form->Text1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(f.fake->kinds(), QStringList{"printer"});
        QCOMPARE(f.fake->calls.first().flags, 64u);
        QVERIFY(f.fake->calls.first().cancelError);
        // Even after OK no font is set and no document is started. Those steps belong to the Print
        // command.
        QVERIFY(f.fake->fakePrinter.ops.isEmpty());
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them. Without it their meta-object code is missing at link time.
SQ_TEST_MAIN(TestForm2Menus)
#include "tst_form2_menus.moc"
