// SPDX-License-Identifier: MIT
#include "Form2.h"
#include "advanced/DefaultButton.h"
#include "optics/AdvancedCalculation.h"
#include "optics/Optics.h"
#include "platform/Announcement.h"
#include "platform/DesignedLook.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include "ut_time/TimePanel.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sq {

using namespace optics;

namespace {

// Builds the advanced calculator's window and runs its two commands. The constructor creates the
// controls, then the menus and toolbar that refer to them, and finally sets the starting state.
// Editing an input box runs applyEnablingRule, which opens Calculate once all four have text;
// calculateCommand then hands those texts to CalculateAdvanced and spreads the answers over the
// five result boxes. The inch converter stands apart: it asks for its own number and writes only
// to Text9. Both commands announce what they have put on show.
QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(designedFont(QStringLiteral("Arial"), 8.25));
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

Form2::Form2()
    : OpticsWindow(WindowId::Form2, QStringLiteral("Starquill (Advanced)"), programIcon(QStringLiteral("advanced")))
{
    setObjectName(QStringLiteral("Form2"));
    CommonDialog1.Filter = QStringLiteral("Text (*.txt)|*.txt");
    buildControls();
    // Must follow buildControls: the Help menu asks fraUTtime for its shortcut while it is being
    // built, and the pointer is null until then.
    buildMenus();
    buildToolbarButtons();
    // After every control exists, so that Enter reaches Calculate from all.
    (new DefaultButton(this, cmdCalculate))->watchControls();
    // Taken once menus, toolbar and controls are all in place, so that the size hint can count
    // them; the user cannot resize the window afterwards.
    setFixedSize(sizeHint());
    load();
}

void Form2::buildControls()
{
    auto *central = new QWidget(this);
    auto *columns = new QHBoxLayout(central);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);

    Frame1 = frame(central, "Frame1", QStringLiteral("User Input"));
    setBackgroundColor(Frame1, toQColor(oleRgb(192, 192, 192)));
    auto *inputs = new QGridLayout(Frame1);
    // One row per input. The box's name is joined from name and unit, so the first reads
    // "Telescope Focal Length (mm)", while the visible caption keeps its own blanks and colon.
    const struct {
        const char *label, *box, *unit;
        QString caption, name, unitText;
    } inputRows[] = {
        {"Label1", "Text1", "Label9", QStringLiteral("Telescope Focal Length :"),
         QStringLiteral("Telescope Focal Length"), QStringLiteral("mm")},
        {"Label2", "Text2", "Label10", QStringLiteral("Eyepiece Focal Length :"),
         QStringLiteral("Eyepiece Focal Length"), QStringLiteral("mm")},
        {"Label3", "Text3", "Label11", QStringLiteral("  Telescope Aperture :"), QStringLiteral("Telescope Aperture"),
         QStringLiteral("mm")},
        {"Label4", "Text4", "Label12", QStringLiteral("   Eyepiece Apparent FOV :"),
         QStringLiteral("Eyepiece Apparent FOV"), QStringLiteral("deg")},
    };
    // Addresses of the members themselves, so that the loop can assign them. The order must match
    // inputRows, or a box ends up beside another quantity's caption.
    QLineEdit **inputBoxes[] = {&Text1, &Text2, &Text3, &Text4};
    for (int row = 0; row < 4; ++row) {
        const auto &r = inputRows[row];
        QLabel *caption = label(Frame1, r.label, r.caption);
        setBackgroundColor(caption, toQColor(oleRgb(192, 192, 192)));
        *inputBoxes[row] = makeGreenLineEdit(Frame1, r.box,
                                             r.name + QStringLiteral(" (") + r.unitText + QLatin1Char(')'), false, 110);
        // Left-aligned, so that a caption's leading blanks show as its indent.
        inputs->addWidget(caption, row, 0, Qt::AlignLeft);
        inputs->addWidget(*inputBoxes[row], row, 1);
        inputs->addWidget(label(Frame1, r.unit, r.unitText), row, 2);
        // applyEnablingRule reads all four boxes, and the later ones are still null while this
        // loop runs. No text may therefore be set in a connected box before the loop has finished.
        connect(*inputBoxes[row], &QLineEdit::textChanged, this, &Form2::applyEnablingRule);
    }
    left->addWidget(Frame1);

    cmdCalculate = makeCommandButton(central, "cmdCalculate", QStringLiteral("Calc&ulate"),
                                     QStringLiteral("Calculates after filling out User Input fields."));
    connect(cmdCalculate, &QPushButton::clicked, this, &Form2::calculateCommand);
    left->addWidget(cmdCalculate, 0, Qt::AlignHCenter);

    Frame2 = frame(central, "Frame2", QStringLiteral("Calculation Results"));
    left->addWidget(Frame2);

    cmdInchToMill = makeCommandButton(central, "cmdInchToMill", QStringLiteral("&Inch - Millimeter "),
                                      QStringLiteral("Converts inches to millimeters."));
    connect(cmdInchToMill, &QPushButton::clicked, this, &Form2::inchToMmCommand);

    fraUTtime = new TimePanel(TimePanelConfig::advanced(), central);
    columns->addWidget(fraUTtime);

    auto *results = new QGridLayout(Frame2);
    // Each name ends in " result", which calculateCommand cuts off again before it speaks the
    // value. A new row should keep that ending.
    const struct {
        const char *label, *box;
        QString caption, name;
    } resultRows[] = {
        {"Label5", "Text5", QStringLiteral("Magnification :"), QStringLiteral("Magnification result")},
        {"Label6", "Text6", QStringLiteral("Focal Ratio :"), QStringLiteral("Focal Ratio result")},
        {"Label7", "Text7", QStringLiteral("True Field :"), QStringLiteral("True Field result")},
        {"Label8", "Text8", QStringLiteral("   Magnification Limit :"), QStringLiteral("Magnification Limit result")},
        {"Label13", "Text10", QStringLiteral("Theoretical Resolution:"),
         QStringLiteral("Theoretical Resolution result")},
    };
    // Same order as resultRows. Text9 is left out because it belongs to the inch converter, so the
    // fifth result goes to Text10.
    QLineEdit **resultBoxes[] = {&Text5, &Text6, &Text7, &Text8, &Text10};
    for (int row = 0; row < 5; ++row) {
        const auto &r = resultRows[row];
        *resultBoxes[row] = makeGreenLineEdit(Frame2, r.box, r.name, true, 110);
        results->addWidget(label(Frame2, r.label, r.caption), row, 0, Qt::AlignLeft);
        results->addWidget(*resultBoxes[row], row, 1);
    }

    auto *inchRow = new QHBoxLayout;
    Text9 = makeGreenLineEdit(central, "Text9", QStringLiteral("Inch - Millimeter result"), true, 110);
    inchRow->addWidget(cmdInchToMill);
    inchRow->addWidget(Text9);
    left->addLayout(inchRow);
    // Takes up any spare height, so that the groups above stay together at the top of the column.
    left->addStretch();

    // Explicit, so that moving a control in the layout cannot reorder it.
    const auto chain = [](QWidget *previous, std::initializer_list<QWidget *> next) {
        // Links neighbours pair by pair: Text1 to Text2, Text2 to Text3 and so on.
        for (QWidget *w : next) {
            setTabOrder(previous, w);
            previous = w;
        }
        // Returning the last widget lets the next stretch of the chain start there; an empty list
        // gives back previous unchanged.
        return previous;
    };
    QWidget *last = chain(Text1, {Text2, Text3, Text4, cmdCalculate, cmdInchToMill});
    // The time panel is threaded in after cmdInchToMill, and the read-only results follow from
    // whatever widget its chainTabOrder returns.
    chain(fraUTtime->chainTabOrder(last), {Text5, Text6, Text7, Text8, Text10, Text9});

    setCentralWidget(central);
}

// Sets the starting state and needs the controls to exist. Calculate begins disabled because the
// four input boxes are still empty.
void Form2::load()
{
    cmdCalculate->setEnabled(false);
    fraUTtime->load();
}

// --- calculation -------------------------------------------------------------

void Form2::applyEnablingRule()
{
    // Never disables: a box emptied later is caught by Calculate's zero check.
    for (const QLineEdit *box : {Text1, Text2, Text3, Text4})
        if (box->text().isEmpty())
            return;
    // Reached only when no input box is empty. The test is for text, not for a usable number, so
    // "0" in all four also enables the button.
    cmdCalculate->setEnabled(true);
}

// Reads the inputs as typed and either fills all five results or shows one message. An outcome
// other than Refused and Calculated gets both the working cue and the message; Refused gets the
// message alone.
void Form2::calculateCommand()
{
    const AdvancedCalculation calculation
        = CalculateAdvanced(Text1->text(), Text2->text(), Text3->text(), Text4->text());
    if (calculation.outcome != AdvancedCalculation::Refused)
        platform().playCue(QStringLiteral("\\working"));
    if (calculation.outcome != AdvancedCalculation::Calculated) {
        refuse({QStringLiteral("No zero values are allowed"), QStringLiteral("in the user input fields.")},
               QStringLiteral("Calculate Error"));
        // Leaves before any box is written, so results from an earlier run stay on show.
        return;
    }
    // Same order as calculation.texts, which is read by position and must hold at least five
    // entries. It is also the order in which the results are spoken.
    const QList<QLineEdit *> boxes{Text5, Text6, Text7, Text8, Text10};
    QStringList told;
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(calculation.texts[i]);
        // accessibleName() returns a copy, so the box keeps its full name. "Magnification result"
        // becomes "Magnification", followed by a blank and the text just set.
        told << boxes[i]->accessibleName().remove(QStringLiteral(" result")) + QLatin1Char(' ') + boxes[i]->text();
    }
    // Joined into one announcement, so the five results are handed over together instead of as
    // five separate messages.
    announce(told.join(QStringLiteral(", ")));
}

void Form2::inchToMmCommand()
{
    const std::optional<float> inches = ToSingle(ParseLeadingNumber(
        platform().inputBox(QStringLiteral("Enter the number of inches to be converted to millimeters."),
                            QStringLiteral("Inch - Millimeter Converter"))));
    // The empty case is tested first, since an empty optional must not be dereferenced. No number,
    // or zero, ends the command without cue or message and leaves Text9 alone.
    if (!inches || *inches == 0)
        return;
    platform().playCue(QStringLiteral("\\working"));
    const std::optional<QString> text = ResultText(CalcInchToMm(*inches), true, {}, QStringLiteral(" mm"));
    // The cue has already played by now; without a result text the previous conversion stays in
    // Text9.
    if (!text)
        return;
    Text9->setText(*text);
    announce(Text9->text());
}

} // namespace sq
