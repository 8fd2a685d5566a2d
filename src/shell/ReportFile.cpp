#include "ReportFile.h"
#include "platform/Failure.h"
#include "platform/Printer.h"
#include <QSaveFile>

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
    QSaveFile file(path);
    // commit() does not notice a failed final flush (a full disk): check it first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw CommandFailed();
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
