#include "Form1.h"
#include "optics/Optics.h"
#include "platform/Failure.h"
#include "platform/MessageStyle.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include "shell/ReportFile.h"
#include "shell/WindowShortcuts.h"
#include "ut_time/Module1.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sq {

using namespace optics;

namespace {

} // namespace

Form1::Form1(Build build)
    : CalculatorWindow(WindowId::Form1, QStringLiteral("Starquill"), pngIcon(QStringLiteral("starquill")))
{
    setObjectName(QStringLiteral("Form1"));
    CommonDialog1.DialogTitle = QStringLiteral("Starquill Save As");
    CommonDialog1.FileName = QStringLiteral("scope 1");
    CommonDialog1.InitDir = QStringLiteral("C:\\My Documents");
    if (build == Build::Complete)
        completeBuild();
    load();
}

void Form1::completeBuild()
{
    if (m_built)
        return;
    m_built = true;
    buildControls();
    buildMenus();
    buildToolbarButtons();
    setFixedSize(sizeHint());
    // A load that ran before the panel existed left its controls to now.
    if (m_loaded)
        fraUTtime->load();
}

void Form1::setVisible(bool visible)
{
    if (visible)
        completeBuild();
    CalculatorWindow::setVisible(visible);
}

void Form1::buildControls()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    auto *grid = new QGridLayout;
    column->addLayout(grid);

    cmdMagnification = makeCommandButton(central, "cmdMagnification", QStringLiteral("&Magnification"),
                                     QStringLiteral("Finds magnification for telescope/eyepiece combinations."));
    cmdFRatio = makeCommandButton(central, "cmdFRatio", QStringLiteral("Focal Rati&o"),
                              QStringLiteral("Calculates the f-number or \"speed\" of the optics."));
    cmdTrueField = makeCommandButton(central, "cmdTrueField", QStringLiteral("&True Field"),
                                 QStringLiteral("Finds the approximate true field of view. "));
    cmdPractical = makeCommandButton(central, "cmdPractical", QStringLiteral("Magnification &Limit"),
                                 QStringLiteral("Calculates a telescope's realistic magnification limit."));
    cmdResolution = makeCommandButton(central, "cmdResolution", QStringLiteral("Theoretical Resolutio&n"),
                                  QStringLiteral("Calculates amount of detail instrument is capable of."));
    cmdConvert = makeCommandButton(central, "cmdConvert", QStringLiteral("&Inch - Millimeter"),
                               QStringLiteral("Converts inches to millimeters."));

    Text1 = makeGreenLineEdit(central, "Text1", QStringLiteral("Magnification result"), true, 150);
    Text2 = makeGreenLineEdit(central, "Text2", QStringLiteral("Focal Ratio result"), true, 150);
    Text4 = makeGreenLineEdit(central, "Text4", QStringLiteral("True Field result"), true, 150);
    Text5 = makeGreenLineEdit(central, "Text5", QStringLiteral("Magnification Limit result"), true, 150);
    Text6 = makeGreenLineEdit(central, "Text6", QStringLiteral("Theoretical Resolution result"), true, 150);
    Text3 = makeGreenLineEdit(central, "Text3", QStringLiteral("Inch - Millimeter result"), true, 150);

    const QList<QPair<QPushButton *, QLineEdit *>> rows = {
        {cmdMagnification, Text1}, {cmdFRatio, Text2},     {cmdTrueField, Text4},
        {cmdPractical, Text5},     {cmdResolution, Text6}, {cmdConvert, Text3},
    };
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
        setTabOrder(rows[row].first, rows[row].second);
    }

    connect(cmdMagnification, &QPushButton::clicked, this, &Form1::magnificationCommand);
    connect(cmdFRatio, &QPushButton::clicked, this, &Form1::focalRatioCommand);
    connect(cmdTrueField, &QPushButton::clicked, this, &Form1::trueFieldCommand);
    connect(cmdPractical, &QPushButton::clicked, this, &Form1::magLimitCommand);
    connect(cmdResolution, &QPushButton::clicked, this, &Form1::resolutionCommand);
    connect(cmdConvert, &QPushButton::clicked, this, &Form1::inchToMmCommand);

    fraUTtime = new TimePanel(TimePanelConfig::firstLevel(), central);
    column->addWidget(fraUTtime);
    setCentralWidget(central);
}

void Form1::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    addItem(mnuFile, "mnuFileClearData", QStringLiteral("Clear Data"), QKeySequence(Qt::CTRL | Qt::Key_D),
            [this] { clearData(); });
    addSeparator(mnuFile, "Hyphen4");
    addItem(mnuFile, "mnuSaveAsItem", QStringLiteral("Save As "), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { saveAsFromMenu(); });
    addSeparator(mnuFile, "Hyphen1");
    addItem(mnuFile, "mnuAdvancedItem", QStringLiteral("Advanced  Level"), QKeySequence(Qt::CTRL | Qt::Key_A),
            [] { Shell::instance().switchToAdvanced(); });
    addItem(mnuFile, "mnuCalculator", QStringLiteral("Calculator"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { openWindow(WindowId::Calculator); });
    addItem(mnuFile, "mnuMoonItem", QStringLiteral("Moon Comparison"), QKeySequence(Qt::CTRL | Qt::Key_M),
            [this] { openWindow(WindowId::Moon); });
    addItem(mnuFile, "mnuFileTeleTypes", QStringLiteral("Telescope Types"), QKeySequence(Qt::CTRL | Qt::Key_T),
            [this] { openWindow(WindowId::Teletypes); });
    addItem(mnuFile, "mnuFileText", QStringLiteral("Text Editor"), QKeySequence(Qt::CTRL | Qt::Key_E),
            [this] { openWindow(WindowId::Edit); });
    addSeparator(mnuFile, "Hyphen2");
    addItem(mnuFile, "mnuExitItem", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this] { exitCommand(); });
    connect(mnuFile, &QMenu::aboutToShow, this, &Form1::refreshFileMenu);

    mnuPrint = menuBar()->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    addItem(mnuPrint, "mnuPrintSetItem", QStringLiteral("Printer Setup"), QKeySequence(Qt::CTRL | Qt::Key_U),
            [this] { printerSetupCommand(); });
    addItem(mnuPrint, "mnuPrintItem", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
            [this] { printFromMenu(); });
    connect(mnuPrint, &QMenu::aboutToShow, this, &Form1::refreshPrintMenu);

    addTitleItem("mnuColor", QStringLiteral("&Color"), [this] {
        colorCommand({Text1, Text2, Text3, Text4, Text5, Text6, fraUTtime->txtUThour, fraUTtime->txtUTminute,
                      fraUTtime->lblStandard});
    });

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    addHelpItems(mnuHelp, {
        {"mnuMagItem", QStringLiteral("Magnification"), QKeySequence(Qt::Key_F1), QStringLiteral("Magnification Help"),
         {QStringLiteral("   Magnification is the power (X) that the telescope"),
          QStringLiteral("is operating at and is dependant on eyepiece focal"),
          QStringLiteral("length. The lower the eyepiece focal length the higher"),
          QStringLiteral("the magnification"),
          QStringLiteral("   Consult the telescope's documentation to find it's"),
          QStringLiteral("focal length. It may also be printed on the telescope"),
          QStringLiteral("itself. Eyepiece focal length can be found printed on"),
          QStringLiteral("the eyepiece in millimeters.")}},
        {"mnuFocalItem", QStringLiteral("Focal Ratio"), QKeySequence(Qt::Key_F2), QStringLiteral("Focal Ratio Help"),
         {QStringLiteral("   Refers to the f number (speed) of the optics."),
          QStringLiteral("Consult the telescope's documentation"),
          QStringLiteral("to find it's focal length and aperture. They"),
          QStringLiteral("may also be printed on the telescope itself."),
          QStringLiteral("   Aperture may also be measured directly."),
          QStringLiteral("It is the diameter of the objective lens on"),
          QStringLiteral("refracting telescopes or the diameter of the"),
          QStringLiteral("main mirror on reflectors.")}},
        {"mnuTrueItem", QStringLiteral("True Field"), QKeySequence(Qt::Key_F3), QStringLiteral("True Field Help"),
         {QStringLiteral("   True field is the angle of sky seen through the"),
          QStringLiteral("eyepiece when it is attached to the telescope."),
          QStringLiteral("Current magnification is the magnification achieved"),
          QStringLiteral("with wichever eyepiece and telescope combination you"),
          QStringLiteral("wish to find the true field of view for. Use the"),
          QStringLiteral("Magnification button to find the current magnification."),
          QStringLiteral("   Apparent field of view can be found in the eyepiece's"),
          QStringLiteral("documentation. If this is not availible you can use these"),
          QStringLiteral("general values: Kellner, 40 deg., Plossl, 50 deg., Erfle, 70 deg."),
          QStringLiteral("Ultrawide types, 85 deg.")}},
        {"mnuPracticalItem", QStringLiteral(" Magnification  Limit"), QKeySequence(Qt::Key_F4),
         QStringLiteral("Practical Mag Limit Help"),
         {QStringLiteral("   Calculates a realistic upper limit for"),
          QStringLiteral("magnification of the specified optics."),
          QStringLiteral("   Consult the telescope's documentation"),
          QStringLiteral("to find it's aperture. It may also be printed"),
          QStringLiteral("on the telescope itself."),
          QStringLiteral("   Aperture may also be measured directly."),
          QStringLiteral("It is the diameter of the objective lens on"),
          QStringLiteral("refracting telescopes or the diameter of the"),
          QStringLiteral("main mirror on reflectors.")}},
        {"mnuResolutionItem", QStringLiteral("Theoretical  Resolution"), QKeySequence(Qt::Key_F5),
         QStringLiteral("Theoretical Resolution Help"),
         {QStringLiteral("   Theoretical Resolution is the amount"),
          QStringLiteral("of detail the instrument is capable"),
          QStringLiteral("of resolving measured in arc seconds."),
          QStringLiteral("The  smaller the number the better."),
          QStringLiteral("   Consult the telescope's documentation"),
          QStringLiteral("to find it's aperture. It may also be printed"),
          QStringLiteral("on the telescope itself."),
          QStringLiteral("   Aperture may also be measured directly."),
          QStringLiteral("It is the diameter of the objective lens on"),
          QStringLiteral("refracting telescopes or the diameter of the"),
          QStringLiteral("main mirror on reflectors.")}},
    });
    addSeparator(mnuHelp, "Hyphen3");
    addHelpItems(mnuHelp, {{"mnuInchItem", QStringLiteral("Inch-Millimeter"), QKeySequence(Qt::Key_F6),
                            QStringLiteral("Inch-Millimeter Help"),
                            {QStringLiteral("   Enter inches to be converted to millimeters"),
                             QStringLiteral("in the function's input box.")}}});
    addSeparator(mnuHelp, "Hyphen5");
    addItem(mnuHelp, "mnuHelpUT", QStringLiteral("UT-Standard Time"), fraUTtime->helpShortcut(),
            [this] { fraUTtime->showHelp(); });

    addTitleItem("mnuAbout", QStringLiteral("&About"), [this] { openAbout(); });

    // A shortcut of a File or Print item refreshes that menu's enabling
    // first, as opening the menu would.
    connect(shortcuts(), &WindowShortcuts::aboutToTrigger, this, [this](QAction *action) {
        if (mnuFile->actions().contains(action))
            refreshFileMenu();
        else if (mnuPrint->actions().contains(action))
            refreshPrintMenu();
    });
}

void Form1::buildToolbarButtons()
{
    buildToolbar(
        {
            {QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("Print.png")},
            {QStringLiteral("Save As"), QStringLiteral("Save As"), QStringLiteral("SaveAs.png")},
            {QStringLiteral("Erase"), QStringLiteral("Erase"), QStringLiteral("Erase.png")},
            {},
            {QStringLiteral("Level"), QStringLiteral("Advanced Level"), QStringLiteral("Level.png")},
            {QStringLiteral("Calculator"), QStringLiteral("Calculator"), QStringLiteral("Calculator.png")},
            {QStringLiteral("Editor"), QStringLiteral("Text Editor"), QStringLiteral("TextEditor.png")},
            {QStringLiteral("Moon"), QStringLiteral("Compare FOV to Moon"), QStringLiteral("Moon.png")},
            {QStringLiteral("Teletypes"), QStringLiteral("Telescope Types"), QStringLiteral("Teletypes.png")},
            {},
            {QStringLiteral("Exit"), QStringLiteral("Exit"), QStringLiteral("Exit.png")},
        },
        {
            {QStringLiteral("Teletypes"), [this] { openWindow(WindowId::Teletypes); }},
            {QStringLiteral("Moon"), [this] { openWindow(WindowId::Moon); }},
            {QStringLiteral("Editor"), [this] { openWindow(WindowId::Edit); }},
            {QStringLiteral("Save As"), [this] { saveAsFromToolbar(); }},
            {QStringLiteral("Level"), [] { Shell::instance().switchToAdvanced(); }},
            {QStringLiteral("Erase"), [this] { clearData(); }},
            {QStringLiteral("Calculator"), [this] { openWindow(WindowId::Calculator); }},
            {QStringLiteral("Exit"), [this] { exitCommand(); }},
            {QStringLiteral("Print"), [this] { printFromToolbar(); }},
        });
}

void Form1::load()
{
    Shell::instance().open(WindowId::Splash);
    setVisible(false);
    m_loaded = true;
    if (m_built)
        fraUTtime->load();
    else
        Module1::PreviousDay = QStringLiteral("False"); // the panel's shared part of its initial state
}

// --- prompted calculations -------------------------------------------------

void Form1::runPrompted(const QString &title, const QList<Prompt> &prompts,
                        const std::function<std::optional<float>(const QList<float> &)> &compute, bool round,
                        const QString &prefix, const QString &suffix, QLineEdit *resultBox)
{
    guarded([&] {
        QList<float> answers;
        for (const Prompt &prompt : prompts) {
            const std::optional<float> value =
                ToSingle(ParseLeadingNumber(platform().inputBox(prompt.text, title)));
            if (!value)
                throw CommandFailed(); // a failed store keeps the previous value
            if (prompt.store)
                *prompt.store = *value;
            if (*value == 0)
                return;
            answers << *value;
        }
        platform().playCue(QStringLiteral("\\working"));
        resultBox->setText(resultText(compute(answers), round, prefix, suffix));
    });
}

namespace {
const QString kTeleFocalPrompt = QStringLiteral("Enter the telescope's focal length in millimeters.");
const QString kAperturePrompt = QStringLiteral("Enter the telescope's aperture size in millimeters.");
} // namespace

void Form1::magnificationCommand()
{
    runPrompted(QStringLiteral("Magnification"),
                {{kTeleFocalPrompt, &sngTeleFocal},
                 {QStringLiteral("Enter the eyepiece's focal length in millimeters."), &sngEyeFocal}},
                [](const QList<float> &v) { return CalcMagnification(v[0], v[1]); }, true, {},
                QStringLiteral(" X"), Text1);
}

void Form1::focalRatioCommand()
{
    runPrompted(QStringLiteral("Focal Ratio"), {{kTeleFocalPrompt, &sngTeleFocal}, {kAperturePrompt, &sngAperture}},
                [](const QList<float> &v) { return CalcFocalRatio(v[0], v[1]); }, true, QStringLiteral("f/"), {},
                Text2);
}

void Form1::trueFieldCommand()
{
    // The typed magnification is used as typed, not rounded, and not stored.
    runPrompted(QStringLiteral("Approximate True Field"),
                {{QStringLiteral("Enter the current magnification."), nullptr},
                 {QStringLiteral("Enter the eyepiece's Apparent Field of View."), &sngApparent}},
                [](const QList<float> &v) { return CalcTrueField(v[1], v[0]); }, true, {}, QStringLiteral(" deg"),
                Text4);
}

void Form1::magLimitCommand()
{
    runPrompted(QStringLiteral("Practical Magnification Limit"), {{kAperturePrompt, &sngAperture}},
                [](const QList<float> &v) { return CalcMagLimit(v[0]); }, true, {}, QStringLiteral(" X"), Text5);
}

void Form1::resolutionCommand()
{
    runPrompted(QStringLiteral("Theoretical Resolution"), {{kAperturePrompt, &sngAperture}},
                [](const QList<float> &v) { return CalcResolution(v[0]); }, false, {}, QStringLiteral(" sec."),
                Text6);
}

void Form1::inchToMmCommand()
{
    runPrompted(QStringLiteral("Inch - Millimeter Converter"),
                {{QStringLiteral("Enter the number of inches to be converted to millimeters."), nullptr}},
                [](const QList<float> &v) { return CalcInchToMm(v[0]); }, false, {}, QStringLiteral(" mm"), Text3);
}

// --- results report ----------------------------------------------------------

bool Form1::hasReportData() const
{
    for (const QLineEdit *box : {Text1, Text2, Text4, Text5, Text6})
        if (!box->text().isEmpty())
            return true;
    return false;
}

QStringList Form1::reportFileLines() const
{
    return {
        QStringLiteral("Telescope Focal Length: ") + NumberText(sngTeleFocal) + QStringLiteral(" mm"),
        QStringLiteral("Aperature: ") + NumberText(sngAperture) + QStringLiteral(" mm"),
        QStringLiteral("Eyepiece Focal Length: ") + NumberText(sngEyeFocal) + QStringLiteral(" mm"),
        QStringLiteral("Eyepiece Apparent FOV: ") + NumberText(sngApparent) + QStringLiteral(" deg"),
        QStringLiteral("Magnification: ") + Text1->text(),
        QStringLiteral("Focal Ratio: ") + Text2->text(),
        QStringLiteral("True Field: ") + Text4->text(),
        QStringLiteral("Magnification Limit: ") + Text5->text(),
        QStringLiteral("Theoretical Resolution: ") + Text6->text(),
    };
}

QStringList Form1::printedReportLines() const
{
    QStringList lines{QString(), QString(), QStringLiteral("Starquill Input And Calculations"), QString()};
    const struct { float value; QString label; QString unit; } inputs[] = {
        {sngTeleFocal, QStringLiteral("Telescope Focal Length: "), QStringLiteral(" mm")},
        {sngEyeFocal, QStringLiteral("Eyepiece Focal Length: "), QStringLiteral(" mm")},
        {sngAperture, QStringLiteral("Telescope Aperture: "), QStringLiteral(" mm")},
        {sngApparent, QStringLiteral("Eyepiece Apparent FOV: "), QStringLiteral(" deg")},
    };
    for (const auto &input : inputs)
        if (input.value != 0)
            lines << input.label + NumberText(input.value) + input.unit;
    lines << QString();
    const struct { const QLineEdit *box; QString label; } results[] = {
        {Text1, QStringLiteral("Magnification: ")},       {Text2, QStringLiteral("Focal Ratio: ")},
        {Text4, QStringLiteral("True Field: ")},          {Text5, QStringLiteral("Magnification Limit: ")},
        {Text6, QStringLiteral("Theoretical Resolution: ")},
    };
    for (const auto &result : results)
        if (!result.box->text().isEmpty())
            lines << result.label + result.box->text();
    return lines;
}

void Form1::writeReport(bool quoted)
{
    CommonDialog1.Filter = QStringLiteral("Text (*.txt)|*.txt");
    CommonDialog1.CancelError = true;
    CommonDialog1.ShowSave();
    if (CommonDialog1.FileName.isEmpty())
        return;
    writeReportFile(CommonDialog1.FileName, reportFileLines(), quoted);
}

void Form1::saveAsFromMenu()
{
    guarded([&] { writeReport(true); });
}

void Form1::saveAsFromToolbar()
{
    guarded([&] {
        if (!hasReportData()) {
            refuse({QStringLiteral("No data to save.")}, QStringLiteral("Cancel Save"));
            return;
        }
        writeReport(false);
    });
}

void Form1::printReport()
{
    Printer &printer = platform().printer();
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    CommonDialog1.Flags = CommonDialog::FlagPrintDisablePrintToFile | CommonDialog::FlagPrintNoSelection;
    CommonDialog1.CancelError = true;
    CommonDialog1.ShowPrinter();
    printReportLines(printer, printedReportLines());
}

void Form1::printFromMenu()
{
    guarded([&] { printReport(); });
}

void Form1::printFromToolbar()
{
    guarded([&] {
        if (!hasReportData()) {
            refuse({QStringLiteral("No data to print.")}, QStringLiteral("Cancel Print"));
            return;
        }
        printReport();
    });
}

void Form1::clearData()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    fraUTtime->clearEntries();
    Text1->setFocus();
}

void Form1::refreshFileMenu()
{
    const bool data = hasReportData();
    findChild<QAction *>(QStringLiteral("mnuSaveAsItem"))->setEnabled(data);
    findChild<QAction *>(QStringLiteral("mnuFileClearData"))->setEnabled(data);
}

void Form1::refreshPrintMenu()
{
    findChild<QAction *>(QStringLiteral("mnuPrintItem"))->setEnabled(hasReportData());
}

} // namespace sq
