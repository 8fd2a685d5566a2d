// SPDX-License-Identifier: MIT
#include "Form2.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "shell/ReportFile.h"
#include "ut_time/TimeEntryBox.h"
#include "ut_time/TimePanel.h"
#include <QLineEdit>
#include <QPushButton>

namespace sq {

// Both routes refuse without results; enabling follows a menu's opening only.
void Form2::saveAsCommand(Route)
{
    if (!hasReportData()) {
        refuse({QStringLiteral("   All user input fields must be filled out and the"),
                QStringLiteral("Calculate button clicked before you can Save.")},
               QStringLiteral("Cancel Save As"));
        return;
    }
    CommonDialog1.Flags = CommonDialog::FlagOverwritePrompt;
    if (!askReportFileName())
        return;
    // A failed write says nothing and leaves any earlier file as it was.
    (void)writeReportFile(CommonDialog1.FileName, reportFileLines(), true);
}

void Form2::printCommand(Route)
{
    if (!hasReportData()) {
        refuse({QStringLiteral("   All User Input fields must be filled out and the"),
                QStringLiteral("Calculate button clicked before you can print.")},
               QStringLiteral("Cancel Print"));
        return;
    }
    Printer &printer = platform().printer();
    if (!askPrinter())
        return;
    printer.setFontSize(12);
    printer.setFontName(QStringLiteral("Arial"));
    // A printer failure ends the command silently.
    (void)printReportLines(printer, printedReportLines());
}

QStringList Form2::reportLines(bool printed) const
{
    // Box texts as they stand: nothing is recomputed or reformatted.
    return {
        QStringLiteral("Telescope Focal Length: ") + Text1->text() + QStringLiteral(" mm"),
        QStringLiteral("Eyepiece Focal Length: ") + Text2->text() + QStringLiteral(" mm"),
        (printed ? QStringLiteral("Telescope Aperature: ") : QStringLiteral("Telescope Aperture: ")) + Text3->text()
            + QStringLiteral(" mm"),
        QStringLiteral("Eyepiece Apparent FOV: ") + Text4->text() + QStringLiteral(" deg"),
        QStringLiteral("Magnification: ") + Text5->text(),
        QStringLiteral("Focal Ratio: ") + Text6->text(),
        QStringLiteral("True Field: ") + Text7->text(),
        QStringLiteral("Magnification Limit: ") + Text8->text(),
        QStringLiteral("Theoretical Resolution: ") + Text10->text(),
    };
}

QStringList Form2::printedReportLines() const
{
    const QStringList lines = reportLines(true);
    return QStringList{QString(), QString(), QStringLiteral("Starquill (Advanced) Input And Calculations"), QString()}
    + lines.mid(0, 4) + QStringList{QString()} + lines.mid(4);
}

// A magnification result stands for all inputs filled and Calculate run.
bool Form2::hasReportData() const
{
    return !Text5->text().isEmpty();
}

void Form2::clearData()
{
    // Emptying runs each box's change handling, the time boxes' included.
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        box->clear();
    fraUTtime->clearEntries();
    Text1->setFocus();
    cmdCalculate->setEnabled(false);
}

bool Form2::hasClearableData() const
{
    for (const QLineEdit *box : {Text1, Text2, Text3, Text4})
        if (!box->text().isEmpty())
            return true;
    return false;
}

} // namespace sq
