// SPDX-License-Identifier: MIT
#include "Form1.h"
#include "shell/MenuBuilding.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace sq {

// Fills the window's menu bar and toolbar, pairing captions and shortcut keys with the handlers
// they run. buildMenus works through the File menu, printing, colour, help and the about title;
// buildToolbarButtons then offers some of the same commands as buttons. The lambdas passed here
// run long after these methods return, so those that need the window capture this and read its
// members at that moment. The time panel is needed sooner: its help shortcut is asked for while
// the menu is being built, so fraUTtime must be set before buildMenus runs.
void Form1::buildMenus()
{
    addFileMenu();
    addClearDataItem();
    addSeparator(mnuFile, "Hyphen4");
    addSaveAsItem(QStringLiteral("Save As "));
    addSeparator(mnuFile, "Hyphen1");
    // The handler needs nothing from this window, so it captures nothing and goes through the
    // Shell instance. The Level button in buildToolbarButtons makes the same call, so a change to
    // how the switch is made belongs in both places.
    addItem(mnuFile, "mnuAdvancedItem", QStringLiteral("Advanced  Level"), QKeySequence(Qt::CTRL | Qt::Key_A),
            [] { Shell::instance().switchToAdvanced(); });
    addCalculatorItem();
    addMoonItem();
    addTeletypesItem("mnuFileTeleTypes");
    addEditorItem("mnuFileText");
    addSeparator(mnuFile, "Hyphen2");
    addExitItem();
    addPrintMenu("mnuPrintSetItem");
    refreshReportMenusBeforeShortcuts();

    // The list is put together each time the command runs, not when the item is added, so it holds
    // the pointers as they are then. Text3 is in it although the report leaves that box out. A box
    // added to the window takes part only once it is named here.
    addTitleItem("mnuColor", QStringLiteral("&Color"), [this] {
        colorCommand({Text1, Text2, Text3, Text4, Text5, Text6, fraUTtime->txtUThour, fraUTtime->txtUTminute,
                      fraUTtime->lblStandard});
    });

    // Two help texts end alike.
    const QStringList kFindingTheAperture = {
        QStringLiteral("   Consult the telescope's documentation"),
        QStringLiteral("to find it's aperture. It may also be printed"),
        QStringLiteral("on the telescope itself."),
        QStringLiteral("   Aperture may also be measured directly."),
        QStringLiteral("It is the diameter of the objective lens on"),
        QStringLiteral("refracting telescopes or the diameter of the"),
        QStringLiteral("main mirror on reflectors."),
    };
    addHelpMenu();
    // F1 to F6 are given out in this method, so a further help item needs another key, and one
    // that differs from helpShortcut() too: Qt treats a key shared by two enabled actions in one
    // window as ambiguous and triggers neither.
    addItem(mnuHelp, "mnuMagItem", QStringLiteral("Magnification"), QKeySequence(Qt::Key_F1), [this] {
        showHelp(QStringLiteral("Magnification Help"),
                 {QStringLiteral("   Magnification is the power (X) that the telescope"),
                  QStringLiteral("is operating at and is dependant on eyepiece focal"),
                  QStringLiteral("length. The lower the eyepiece focal length the higher"),
                  QStringLiteral("the magnification"),
                  QStringLiteral("   Consult the telescope's documentation to find it's"),
                  QStringLiteral("focal length. It may also be printed on the telescope"),
                  QStringLiteral("itself. Eyepiece focal length can be found printed on"),
                  QStringLiteral("the eyepiece in millimeters.")});
    });
    addItem(mnuHelp, "mnuFocalItem", QStringLiteral("Focal Ratio"), QKeySequence(Qt::Key_F2), [this] {
        showHelp(QStringLiteral("Focal Ratio Help"),
                 {QStringLiteral("   Refers to the f number (speed) of the optics."),
                  QStringLiteral("Consult the telescope's documentation"),
                  QStringLiteral("to find it's focal length and aperture. They"),
                  QStringLiteral("may also be printed on the telescope itself."),
                  QStringLiteral("   Aperture may also be measured directly."),
                  QStringLiteral("It is the diameter of the objective lens on"),
                  QStringLiteral("refracting telescopes or the diameter of the"),
                  QStringLiteral("main mirror on reflectors.")});
    });
    addItem(mnuHelp, "mnuTrueItem", QStringLiteral("True Field"), QKeySequence(Qt::Key_F3), [this] {
        showHelp(QStringLiteral("True Field Help"),
                 {QStringLiteral("   True field is the angle of sky seen through the"),
                  QStringLiteral("eyepiece when it is attached to the telescope."),
                  QStringLiteral("Current magnification is the magnification achieved"),
                  QStringLiteral("with wichever eyepiece and telescope combination you"),
                  QStringLiteral("wish to find the true field of view for. Use the"),
                  QStringLiteral("Magnification button to find the current magnification."),
                  QStringLiteral("   Apparent field of view can be found in the eyepiece's"),
                  QStringLiteral("documentation. If this is not availible you can use these"),
                  QStringLiteral("general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg."),
                  QStringLiteral("Ultrawide types, 85 deg.")});
    });
    // The shared aperture lines are captured by value because kFindingTheAperture is a local of
    // buildMenus and is gone by the time F4 is pressed; a reference would dangle. QStringList
    // shares its data between copies until one is changed, so this costs little.
    addItem(mnuHelp, "mnuPracticalItem", QStringLiteral(" Magnification  Limit"), QKeySequence(Qt::Key_F4),
            [this, kFindingTheAperture] {
                // Two opening lines and the seven shared ones make a fresh list of nine. The
                // captured copy is const inside the lambda, so the next call starts from the same
                // text.
                showHelp(QStringLiteral("Practical Mag Limit Help"),
                         QStringList{QStringLiteral("   Calculates a realistic upper limit for"),
                                     QStringLiteral("magnification of the specified optics.")}
                             + kFindingTheAperture);
            });
    addItem(mnuHelp, "mnuResolutionItem", QStringLiteral("Theoretical  Resolution"), QKeySequence(Qt::Key_F5),
            [this, kFindingTheAperture] {
                showHelp(QStringLiteral("Theoretical Resolution Help"),
                         QStringList{QStringLiteral("   Theoretical Resolution is the amount"),
                                     QStringLiteral("of detail the instrument is capable"),
                                     QStringLiteral("of resolving measured in arc seconds."),
                                     QStringLiteral("The  smaller the number the better.")}
                             + kFindingTheAperture);
            });
    addSeparator(mnuHelp, "Hyphen3");
    addItem(mnuHelp, "mnuInchItem", QStringLiteral("Inch-Millimeter"), QKeySequence(Qt::Key_F6), [this] {
        showHelp(QStringLiteral("Inch-Millimeter Help"),
                 {QStringLiteral("   Enter inches to be converted to millimeters"),
                  QStringLiteral("in the function's input box.")});
    });
    addSeparator(mnuHelp, "Hyphen5");
    // Key and text both come from the time panel, so its help can change there without an edit
    // here. The key is read once, now, while showHelp() is reached through fraUTtime on each use.
    addItem(mnuHelp, "mnuHelpUT", QStringLiteral("UT-Standard Time"), fraUTtime->helpShortcut(),
            [this] { fraUTtime->showHelp(); });

    addAboutTitle();
}

// The calls fall into three groups split by addToolSeparator(): the report buttons, the ways to
// other tools, and exit.
void Form1::buildToolbarButtons()
{
    addToolbar();
    addReportButtons(QStringLiteral("Erase"));
    addToolSeparator();
    addToolButton(QStringLiteral("Level"), QStringLiteral("Advanced Level"), QStringLiteral("Level.png"),
                  [] { Shell::instance().switchToAdvanced(); });
    addCalculatorButton();
    addEditorButton(QStringLiteral("TextEditor.png"));
    addMoonButton();
    addTeletypesButton(QStringLiteral("Teletypes"));
    addToolSeparator();
    addExitButton();
}

} // namespace sq
