// SPDX-License-Identifier: MIT
#include "Form1.h"
#include "optics/Optics.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "shell/ReportFile.h"
#include "ut_time/TimePanel.h"
#include <QLineEdit>

namespace sq {

using namespace optics;

// The menu items are disabled without data; the toolbar buttons refuse.
void Form1::saveAsCommand(Route route)
{
    // The check comes before the file name is asked for, so a refused save opens no file dialog.
    // The menu route relies on its item being disabled and skips the check.
    if (route == Route::Toolbar && !hasReportData()) {
        refuse({QStringLiteral("No data to save.")}, QStringLiteral("Cancel Save"));
        return;
    }
    // The dialog keeps the flags it has.
    if (!askReportFileName())
        return;
    // The menu writes quoted records, the toolbar plain lines. A failed
    // write says nothing and leaves any earlier file as it was.
    (void)writeReportFile(CommonDialog1.FileName, reportFileLines(), route == Route::Menu);
}

void Form1::printCommand(Route route)
{
    if (route == Route::Toolbar && !hasReportData()) {
        refuse({QStringLiteral("No data to print.")}, QStringLiteral("Cancel Print"));
        return;
    }
    Printer &printer = platform().printer();
    // The font is set before askPrinter(), so it is already in place when the lines are printed,
    // and a false answer returns with it set.
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    if (!askPrinter())
        return;
    // A printer failure ends the command silently.
    (void)printReportLines(printer, printedReportLines());
}

// One filled result box is enough. Text3 is left out because neither report prints it, so a figure
// there alone counts as no data, also for hasClearableData(). The boxes are read without a null
// check, so the controls must be built first.
bool Form1::hasReportData() const
{
    for (const QLineEdit *box : {Text1, Text2, Text4, Text5, Text6})
        if (!box->text().isEmpty())
            return true;
    return false;
}

// The file has a fixed shape of nine lines: an input of 0 is still written, as "0 mm" or "0 deg",
// and an empty result leaves its label with nothing after it.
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

// Unlike the file, the printed page drops what is missing. With 1000 and 25 stored as the focal
// lengths and only Text1 filled, the heading is followed by two input lines, a blank line and the
// magnification.
QStringList Form1::printedReportLines() const
{
    QStringList lines{QString(), QString(), QStringLiteral("Starquill Input And Calculations"), QString()};
    const struct {
        float value;
        QString label;
        QString unit;
    } inputs[] = {
        {sngTeleFocal, QStringLiteral("Telescope Focal Length: "), QStringLiteral(" mm")},
        {sngEyeFocal, QStringLiteral("Eyepiece Focal Length: "), QStringLiteral(" mm")},
        {sngAperture, QStringLiteral("Telescope Aperture: "), QStringLiteral(" mm")},
        {sngApparent, QStringLiteral("Eyepiece Apparent FOV: "), QStringLiteral(" deg")},
    };
    // Zero stands for "not entered" here, so no separate flag is kept for each input.
    for (const auto &input : inputs)
        if (input.value != 0)
            lines << input.label + NumberText(input.value) + input.unit;
    lines << QString();
    const struct {
        const QLineEdit *box;
        QString label;
    } results[] = {
        {Text1, QStringLiteral("Magnification: ")},
        {Text2, QStringLiteral("Focal Ratio: ")},
        {Text4, QStringLiteral("True Field: ")},
        {Text5, QStringLiteral("Magnification Limit: ")},
        {Text6, QStringLiteral("Theoretical Resolution: ")},
    };
    // Results are taken as the boxes show them, with their rounding and units, and are not worked
    // out again.
    for (const auto &result : results)
        if (!result.box->text().isEmpty())
            lines << result.label + result.box->text();
    return lines;
}

// Emptying the boxes makes hasReportData() false, so the toolbar's save and print refuse until a
// new result is written.
void Form1::clearData()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    fraUTtime->clearEntries();
    Text1->setFocus();
}

} // namespace sq
