#include "ReportFile.h"
#include "platform/Failure.h"
#include "platform/Printer.h"
#include "platform/SafeSave.h"

namespace sq {

void writeReportFile(const QString &path, const QStringList &lines, bool quoted)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (quoted)
            bytes += '"';
        bytes += line.toLatin1(); // single-byte characters, as report readers expect
        if (quoted)
            bytes += '"';
        bytes += "\r\n";
    }
    saveFileAtomically(path, bytes);
}

void printReportLines(Printer &printer, const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.isEmpty())
            printer.printEmptyLine();
        else
            printer.printLine(line, 7);
    }
    printer.endDoc();
}

} // namespace sq
