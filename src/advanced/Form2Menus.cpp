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

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

OpticsWindow::HelpItem help(const char *objectName, const char *caption, Qt::Key key, const char *title,
                            std::initializer_list<const char *> lines)
{
    OpticsWindow::HelpItem item{objectName, s(caption), QKeySequence(key), s(title), {}};
    for (const char *line : lines)
        item.lines << s(line);
    return item;
}

} // namespace

void Form2::buildMenus()
{
    addFileMenu();
    addClearDataItem();
    addSeparator(mnuFile, "Hyphen5");
    addSaveAsItem(s("Save As"));
    addSeparator(mnuFile, "Hyphen3");
    addCalculatorItem();
    addItem(mnuFile, "mnuFirstLevelItem", s("First Level"), QKeySequence(Qt::CTRL | Qt::Key_F),
            [] { Shell::instance().switchToFirstLevel(); });
    addMoonItem();
    addTeletypesItem("mnuFileTelescopeTypes");
    addEditorItem("mnuFileTextEditor");
    addSeparator(mnuFile, "Hyphen4");
    addExitItem();
    addPrintMenu("mnuPrintSetup");

    addTitleItem("mnuColor", s("&Color"), [this] { colorCommand(colorTargets()); });

    mnuHelp = addMenu(menuBar(), "mnuHelp", s("&Help"));
    addHelpItems(
        mnuHelp,
        {
            help("mnuHelpTeleFocal", "Telescope Focal Length", Qt::Key_F1, "Telescope Focal Length Help",
                 {"   Consult the telescope's documentation", "to find it's focal length. It may also be",
                  "printed on the telescope itself."}),
            help("mnuHelpEyeFocal", "Eyepiece Focal Length", Qt::Key_F2, "Eyepiece Focal Length Help",
                 {"   Eyepiece focal length can be found", "printed on the eyepiece in millimeters."}),
            help("mnuHelpAperture", "Telescope Aperture", Qt::Key_F3, "Telescope Aperture Help",
                 {"   Aperture may be printed on the telescope itself.", "Aperture may also be measured directly.",
                  "It is the diameter of the objective lens on", "refracting telescopes or the diameter of the",
                  "main mirror on reflectors."}),
            help("mnuHelpApparent", "Eyepiece Apparent FOV", Qt::Key_F4, "Eyepiece Apparent FOV Help",
                 {"   Apparent field of view (FOV) can be found in the eyepiece's",
                  "documentation. If this is not availible you can use these",
                  "general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg.", "Ultrawide types, 85 deg."}),
        });
    addSeparator(mnuHelp, "Hyphen1");
    addHelpItems(mnuHelp,
                 {
                     help("mnuHelpMag", "Magnification", Qt::Key_F5, "Magnification Help",
                          {"   Magnification is the power (X) that the telescope",
                           "is operating at and is dependant on eyepiece focal",
                           "length. The lower the eyepiece focal length the higher", "the magnification"}),
                     help("mnuHelpRatio", "Focal Ratio", Qt::Key_F6, "Focal Ratio Help",
                          {"Refers to the f number (speed) of the optics."}),
                     help("mnuHelpTrue", "True Field", Qt::Key_F7, "True Field Help",
                          {"   True field is the angle of sky seen through the",
                           "eyepiece when it is attached to the telescope."}),
                     help("mnuHelpMagLimit", "Magnification Limit", Qt::Key_F8, "Magnification Limit Help",
                          {"   Calculates a realistic upper limit for", "magnification of the specified optics."}),
                     help("mnuHelpTheoretical", "Theoretical Resolution", Qt::Key_F9, "Theoretical Resolution Help",
                          {"   Theoretical Resolution is the amount", "of detail the instrument is capable",
                           "of resolving measured in arc seconds.", "The  smaller the number the better."}),
                 });
    addSeparator(mnuHelp, "Hyphen2");
    addItem(mnuHelp, "mnuHelpUT", s("UT-Standard Time"), fraUTtime->helpShortcut(), [this] { fraUTtime->showHelp(); });

    addTitleItem("mnuAbout", s("&About"), [this] { openAbout(); });
}

void Form2::buildToolbarButtons()
{
    addToolbar();
    addReportButtons(s("Clear Data"));
    addToolSeparator();
    addToolButton(s("Level"), s("First Level"), s("Level.png"), [] { Shell::instance().switchToFirstLevel(); });
    addCalculatorButton();
    addEditorButton(s("Editor.png"));
    addMoonButton();
    addTeletypesButton(s("TeleTypes"));
    addToolSeparator();
    addExitButton();
}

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
