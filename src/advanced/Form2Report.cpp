#include "Form2.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "shell/ReportFile.h"
#include "ut_time/TimeEntryBox.h"
#include "ut_time/TimePanel.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace sq {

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

void Form2::SaveResults()
{
    guarded([&] {
        // A magnification result stands for all inputs filled and Calculate run.
        if (Text5->text().isEmpty()) {
            refuse({QStringLiteral("   All user input fields must be filled out and the"),
                    QStringLiteral("Calculate button clicked before you can Save.")},
                   QStringLiteral("Cancel Save As"));
            return;
        }
        CommonDialog1.Flags = CommonDialog::FlagOverwritePrompt;
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowSave();
        if (CommonDialog1.FileName.isEmpty())
            return;
        writeReportFile(CommonDialog1.FileName, reportLines(false), true);
    });
}

void Form2::PrintResults()
{
    guarded([&] {
        if (Text5->text().isEmpty()) {
            refuse({QStringLiteral("   All User Input fields must be filled out and the"),
                    QStringLiteral("Calculate button clicked before you can print.")},
                   QStringLiteral("Cancel Print"));
            return;
        }
        CommonDialog1.Flags = CommonDialog::FlagPrintDisablePrintToFile | CommonDialog::FlagPrintNoSelection;
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowPrinter();
        Printer &printer = platform().printer();
        printer.setFontSize(12);
        printer.setFontName(QStringLiteral("Arial"));
        const QStringList data = reportLines(true);
        printReportLines(printer, QStringList{QString(), QString(),
                                              QStringLiteral("Starquill (Advanced) Input And Calculations"), QString()}
                                      + data.mid(0, 4) + QStringList{QString()} + data.mid(4));
    });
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

// Only when a menu opens: a shortcut acts on the state last computed.
void Form2::refreshFileMenu()
{
    bool anyInput = false;
    for (const QLineEdit *box : {Text1, Text2, Text3, Text4})
        anyInput = anyInput || !box->text().isEmpty();
    findChild<QAction *>(QStringLiteral("mnuFileClearData"))->setEnabled(anyInput);
    findChild<QAction *>(QStringLiteral("mnuSaveAsItem"))->setEnabled(!Text5->text().isEmpty());
}

void Form2::refreshPrintMenu()
{
    findChild<QAction *>(QStringLiteral("mnuPrintItem"))->setEnabled(!Text5->text().isEmpty());
}

} // namespace sq
