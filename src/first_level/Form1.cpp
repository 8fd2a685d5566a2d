// SPDX-License-Identifier: MIT
#include "Form1.h"
#include "optics/Optics.h"
#include "platform/Announcement.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include "ut_time/Module1.h"
#include "ut_time/TimePanel.h"
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sq {

using namespace optics;

// Construction only opens the splash and sets shared state. The buttons, result boxes and time
// panel do not exist until build() runs at the Polish event, so their pointers must not be used
// before that.
Form1::Form1() : OpticsWindow(WindowId::Form1, QStringLiteral("Starquill"), programIcon(QStringLiteral("starquill")))
{
    setObjectName(QStringLiteral("Form1"));
    load();
}

bool Form1::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PolishRequest:
        // Qt would polish the new window on the next turn of the event loop,
        // behind the splash: the build waits for the show or for a caller.
        return true;
    case QEvent::Polish: {
        // The base class handles the event first, so the window is polished before its children
        // are made.
        const bool handled = OpticsWindow::event(event);
        build(); // once: Qt polishes a window once, and the children made here right after
        return handled;
    }
    default: return OpticsWindow::event(event);
    }
}

// The order matters: the controls, menus and toolbar buttons come first because sizeHint() has to
// allow for them, and the panel is loaded only after buildControls() has created it. The signal
// goes out last, so listeners find a finished window.
void Form1::build()
{
    m_built = true;
    buildControls();
    buildMenus();
    buildToolbarButtons();
    setFixedSize(sizeHint());
    fraUTtime->load();
    emit built();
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

    // The numbers in the names do not follow the rows: Text4 stands in the third row and Text3 in
    // the last. The table below is what ties each button to its box.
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
        // Puts each result box right after its button. Tab then goes from Magnification to its
        // result and on to Focal Ratio, instead of through all the buttons first.
        setTabOrder(rows[row].first, rows[row].second);
    }

    connect(cmdMagnification, &QPushButton::clicked, this, &Form1::magnificationCommand);
    connect(cmdFRatio, &QPushButton::clicked, this, &Form1::focalRatioCommand);
    connect(cmdTrueField, &QPushButton::clicked, this, &Form1::trueFieldCommand);
    connect(cmdPractical, &QPushButton::clicked, this, &Form1::magLimitCommand);
    connect(cmdResolution, &QPushButton::clicked, this, &Form1::resolutionCommand);
    connect(cmdConvert, &QPushButton::clicked, this, &Form1::inchToMmCommand);

    // Only created and placed here; build() calls its load() once the window has its size.
    fraUTtime = new TimePanel(TimePanelConfig::firstLevel(), central);
    column->addWidget(fraUTtime);
    setCentralWidget(central);
}

void Form1::load()
{
    // Called from the constructor, so the splash is opened before any of this window's controls
    // are built.
    Shell::instance().open(WindowId::Splash);
    setVisible(false);
    // The panel's shared part of its initial state; the rest comes with the panel.
    Module1::PreviousDay = QStringLiteral("False");
}

// --- prompted calculations -------------------------------------------------

void Form1::runPrompted(const QString &title, const QList<Prompt> &prompts,
                        const std::function<std::optional<float>(const QList<float> &)> &compute, bool round,
                        const QString &prefix, const QString &suffix, QLineEdit *resultBox)
{
    // Asks the prompts in order and collects the answers in that same order, so v[0] in a
    // command's function is its first prompt. Any early return leaves the result box with its
    // former text.
    QList<float> answers;
    for (const Prompt &prompt : prompts) {
        const std::optional<float> value = ToSingle(ParseLeadingNumber(platform().inputBox(prompt.text, title)));
        if (!value)
            return; // a failed store keeps the previous value
        // Each answer is stored as soon as it is given, before the test for zero. With a focal
        // length of 1000 and then an aperture of 0, sngTeleFocal keeps 1000, sngAperture becomes 0
        // and no result is worked out.
        if (prompt.store)
            *prompt.store = *value;
        // Zero ends the command without a message, so the calculation never receives a zero
        // answer.
        if (*value == 0)
            return;
        answers << *value;
    }
    platform().playCue(QStringLiteral("\\working"));
    // There may be no text to show for a result; the box then keeps the earlier one and nothing is
    // announced, although the cue has already been played.
    const std::optional<QString> text = ResultText(compute(answers), round, prefix, suffix);
    if (!text)
        return;
    resultBox->setText(*text);
    announce(resultBox->text());
}

namespace {
// Shared by several commands, so the same quantity is asked for in the same words wherever it is
// needed.
const QString kTeleFocalPrompt = QStringLiteral("Enter the telescope's focal length in millimeters.");
const QString kAperturePrompt = QStringLiteral("Enter the telescope's aperture size in millimeters.");
} // namespace

// Stores both answers in members; the telescope's focal length goes to the same member that
// focalRatioCommand() writes. The result is rounded and followed by " X".
void Form1::magnificationCommand()
{
    runPrompted(
        QStringLiteral("Magnification"),
        {{kTeleFocalPrompt, &sngTeleFocal},
         {QStringLiteral("Enter the eyepiece's focal length in millimeters."), &sngEyeFocal}},
        [](const QList<float> &v) { return CalcMagnification(v[0], v[1]); }, true, {}, QStringLiteral(" X"), Text1);
}

void Form1::focalRatioCommand()
{
    // The same steps as for the magnification, but the unit stands in front of the number: the
    // prefix is "f/" and the suffix is empty.
    runPrompted(
        QStringLiteral("Focal Ratio"), {{kTeleFocalPrompt, &sngTeleFocal}, {kAperturePrompt, &sngAperture}},
        [](const QList<float> &v) { return CalcFocalRatio(v[0], v[1]); }, true, QStringLiteral("f/"), {}, Text2);
}

// The prompts ask for the magnification first, while CalcTrueField() takes the apparent field
// first, hence the swapped indices: answers of 100 and 50 become CalcTrueField(50, 100). Changing
// the order of the prompts means changing these too.
void Form1::trueFieldCommand()
{
    // The typed magnification is used as typed, not rounded, and not stored.
    runPrompted(
        QStringLiteral("Approximate True Field"),
        {{QStringLiteral("Enter the current magnification."), nullptr},
         {QStringLiteral("Enter the eyepiece's Apparent Field of View."), &sngApparent}},
        [](const QList<float> &v) { return CalcTrueField(v[1], v[0]); }, true, {}, QStringLiteral(" deg"), Text4);
}

void Form1::magLimitCommand()
{
    // Needs one answer only. The aperture is stored in the member that the focal ratio and
    // resolution commands also write.
    runPrompted(
        QStringLiteral("Practical Magnification Limit"), {{kAperturePrompt, &sngAperture}},
        [](const QList<float> &v) { return CalcMagLimit(v[0]); }, true, {}, QStringLiteral(" X"), Text5);
}

void Form1::resolutionCommand()
{
    // Unlike the four commands above, this one passes false for rounding, so the decimals of the
    // result are kept.
    runPrompted(
        QStringLiteral("Theoretical Resolution"), {{kAperturePrompt, &sngAperture}},
        [](const QList<float> &v) { return CalcResolution(v[0]); }, false, {}, QStringLiteral(" sec."), Text6);
}

void Form1::inchToMmCommand()
{
    // A plain conversion: the null store means the inches are not remembered, and the result is
    // not rounded.
    runPrompted(
        QStringLiteral("Inch - Millimeter Converter"),
        {{QStringLiteral("Enter the number of inches to be converted to millimeters."), nullptr}},
        [](const QList<float> &v) { return CalcInchToMm(v[0]); }, false, {}, QStringLiteral(" mm"), Text3);
}

} // namespace sq
