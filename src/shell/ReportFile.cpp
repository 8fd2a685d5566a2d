// SPDX-License-Identifier: MIT
#include "ReportFile.h"
#include "platform/Printer.h"
#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

namespace sq {

QByteArray reportFileBytes(const QStringList &lines, bool quoted)
{
    QString text;
    for (const QString &line : lines) {
        if (quoted)
            text += QLatin1Char('"');
        text += line;
        if (quoted)
            text += QLatin1Char('"');
        text += QLatin1String("\r\n");
    }
    // Single bytes, as report readers expect, unless a character (a typed
    // symbol, the locale's own digits) needs more: then UTF-8 throughout.
    return encodeWindows1252OrUtf8(text);
}

bool writeReportFile(const QString &path, const QStringList &lines, bool quoted)
{
    return saveFileAtomically(path, reportFileBytes(lines, quoted));
}

bool printReportLines(Printer &printer, const QStringList &lines)
{
    // The program has one printer and the editor leaves its own styles on
    // it; a report is always plain black Arial 12.
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    printer.setFontBold(false);
    printer.setFontItalic(false);
    printer.setFontUnderline(false);
    printer.setFontStrikethru(false);
    printer.setForeColor(0);
    for (const QString &line : lines) {
        if (!(line.isEmpty() ? printer.printEmptyLine() : printer.printLine(line, 7)))
            return false;
    }
    return printer.endDoc();
}

} // namespace sq
