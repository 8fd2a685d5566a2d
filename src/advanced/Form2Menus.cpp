// SPDX-License-Identifier: MIT
#include "Form2.h"
#include "shell/MenuBuilding.h"
#include "ut_time/TimeEntryBox.h"
#include "ut_time/TimePanel.h"
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace sq {

namespace {

// Fills the advanced window's menus and toolbar and lists the widgets that its Color command
// applies to. Entries are added one after another by helpers, and their actions are lambdas that
// run only when the user picks them. The menus rely on the time panel already existing, because
// its help shortcut is read during building. The small text helper takes each byte as one Latin-1
// character, so captions passed through it must stay within that set.
QString s(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The calls run in menu order: the File entries, the print menu, Color, Help and finally About.
// mnuFile and mnuHelp are handed on as parents, so addFileMenu and addHelpMenu must come before
// the entries that use them.
void Form2::buildMenus()
{
    addFileMenu();
    addClearDataItem();
    addSeparator(mnuFile, "Hyphen5");
    addSaveAsItem(s("Save As"));
    addSeparator(mnuFile, "Hyphen3");
    addCalculatorItem();
    // Captures nothing, since the switch goes through the single Shell instance and not through
    // this window.
    addItem(mnuFile, "mnuFirstLevelItem", s("First Level"), QKeySequence(Qt::CTRL | Qt::Key_F),
            [] { Shell::instance().switchToFirstLevel(); });
    addMoonItem();
    addTeletypesItem("mnuFileTelescopeTypes");
    addEditorItem("mnuFileTextEditor");
    addSeparator(mnuFile, "Hyphen4");
    addExitItem();
    addPrintMenu("mnuPrintSetup");

    // colorTargets() is called inside the lambda, so the list is gathered afresh at each use and
    // not while the menu is being built.
    addTitleItem("mnuColor", s("&Color"), [this] { colorCommand(colorTargets()); });

    addHelpMenu();
    // F1 to F4 explain the inputs and F5 to F9 the results, both in the order of the boxes. A
    // further entry needs an unused key, because Qt triggers neither action when two enabled ones
    // share a shortcut.
    addItem(mnuHelp, "mnuHelpTeleFocal", s("Telescope Focal Length"), QKeySequence(Qt::Key_F1), [this] {
        // The text is broken into lines by hand, and the leading blanks indent the first one.
        // Reworded text has to be split again in the same way.
        showHelp(s("Telescope Focal Length Help"),
                 {s("   Consult the telescope's documentation"), s("to find it's focal length. It may also be"),
                  s("printed on the telescope itself.")});
    });
    addItem(mnuHelp, "mnuHelpEyeFocal", s("Eyepiece Focal Length"), QKeySequence(Qt::Key_F2), [this] {
        showHelp(s("Eyepiece Focal Length Help"),
                 {s("   Eyepiece focal length can be found"), s("printed on the eyepiece in millimeters.")});
    });
    addItem(mnuHelp, "mnuHelpAperture", s("Telescope Aperture"), QKeySequence(Qt::Key_F3), [this] {
        showHelp(s("Telescope Aperture Help"),
                 {s("   Aperture may be printed on the telescope itself."),
                  s("Aperture may also be measured directly."), s("It is the diameter of the objective lens on"),
                  s("refracting telescopes or the diameter of the"), s("main mirror on reflectors.")});
    });
    addItem(mnuHelp, "mnuHelpApparent", s("Eyepiece Apparent FOV"), QKeySequence(Qt::Key_F4), [this] {
        showHelp(s("Eyepiece Apparent FOV Help"),
                 {s("   Apparent field of view (FOV) can be found in the eyepiece's"),
                  s("documentation. If this is not availible you can use these"),
                  s("general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg."),
                  s("Ultrawide types, 85 deg.")});
    });
    // Divides the help on what the user enters from the help on what is calculated.
    addSeparator(mnuHelp, "Hyphen1");
    addItem(mnuHelp, "mnuHelpMag", s("Magnification"), QKeySequence(Qt::Key_F5), [this] {
        showHelp(s("Magnification Help"),
                 {s("   Magnification is the power (X) that the telescope"),
                  s("is operating at and is dependant on eyepiece focal"),
                  s("length. The lower the eyepiece focal length the higher"), s("the magnification")});
    });
    addItem(mnuHelp, "mnuHelpRatio", s("Focal Ratio"), QKeySequence(Qt::Key_F6),
            [this] { showHelp(s("Focal Ratio Help"), {s("Refers to the f number (speed) of the optics.")}); });
    addItem(mnuHelp, "mnuHelpTrue", s("True Field"), QKeySequence(Qt::Key_F7), [this] {
        showHelp(s("True Field Help"),
                 {s("   True field is the angle of sky seen through the"),
                  s("eyepiece when it is attached to the telescope.")});
    });
    addItem(mnuHelp, "mnuHelpMagLimit", s("Magnification Limit"), QKeySequence(Qt::Key_F8), [this] {
        showHelp(s("Magnification Limit Help"),
                 {s("   Calculates a realistic upper limit for"), s("magnification of the specified optics.")});
    });
    addItem(mnuHelp, "mnuHelpTheoretical", s("Theoretical Resolution"), QKeySequence(Qt::Key_F9), [this] {
        showHelp(s("Theoretical Resolution Help"),
                 {s("   Theoretical Resolution is the amount"), s("of detail the instrument is capable"),
                  s("of resolving measured in arc seconds."), s("The  smaller the number the better.")});
    });
    addSeparator(mnuHelp, "Hyphen2");
    // The panel supplies both the key and the help text. The key is read now, while showHelp()
    // waits for the click, so the panel must live as long as this menu entry.
    addItem(mnuHelp, "mnuHelpUT", s("UT-Standard Time"), fraUTtime->helpShortcut(), [this] { fraUTtime->showHelp(); });

    addAboutTitle();
}

// Buttons are added in the order of these calls, with separators around the group that leads to
// other tools and windows.
void Form2::buildToolbarButtons()
{
    addToolbar();
    addReportButtons(s("Clear Data"));
    addToolSeparator();
    // Makes the same Shell call as the First Level menu entry, so a change to one should be made
    // to both.
    addToolButton(s("Level"), s("First Level"), s("Level.png"), [] { Shell::instance().switchToFirstLevel(); });
    addCalculatorButton();
    addEditorButton(s("Editor.png"));
    addMoonButton();
    addTeletypesButton(s("TeleTypes"));
    addToolSeparator();
    addExitButton();
}

// Covers the ten text boxes, inputs and results alike, and three widgets inside the time panel. It
// dereferences fraUTtime, so it may be called only after buildControls. A box added to the window
// later is left out of the Color command until it is listed here.
QList<QWidget *> Form2::colorTargets() const
{
    return {Text1,
            Text2,
            Text3,
            Text4,
            Text5,
            Text6,
            Text7,
            Text8,
            Text9,
            Text10,
            fraUTtime->txtUThour,
            fraUTtime->txtUTminute,
            fraUTtime->lblStandard};
}

} // namespace sq
