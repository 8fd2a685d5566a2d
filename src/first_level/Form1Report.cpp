// SPDX-License-Identifier: MIT
#include "Form1.h"
#include "optics/Optics.h"
#include "ut_time/TimePanel.h"
#include <QLineEdit>

namespace sq {

using namespace optics;

// The menu items are disabled without data; the toolbar buttons refuse.
OpticsWindow::ReportRoutes Form1::reportRoutes()
{
    ReportRoutes routes;
    routes.saveRefusal = {{QStringLiteral("No data to save.")}, QStringLiteral("Cancel Save")};
    routes.printRefusal = {{QStringLiteral("No data to print.")}, QStringLiteral("Cancel Print")};
    routes.toolbarSavesPlainLines = true;
    routes.fontBeforePrintDialog = true;
    routes.shortcutsRefreshMenus = true;
    return routes;
}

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
    for (const auto &result : results)
        if (!result.box->text().isEmpty())
            lines << result.label + result.box->text();
    return lines;
}

void Form1::clearData()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    fraUTtime->clearEntries();
    Text1->setFocus();
}

} // namespace sq
