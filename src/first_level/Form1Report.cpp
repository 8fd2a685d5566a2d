#include "Form1.h"
#include "optics/Optics.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "shell/ReportFile.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QLineEdit>

namespace sq {

using namespace optics;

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
