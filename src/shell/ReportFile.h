#pragma once
#include <QStringList>

namespace sq {

class Printer;

// Writes `lines`, each followed by CR LF, as one whole new file; with
// `quoted` each line stands between double quotes (a quote inside is not
// doubled). Characters are single bytes (Latin-1). The file is replaced atomically, so a failed write leaves any
// earlier file as it was. Throws CommandFailed on any error.
void writeReportFile(const QString &path, const QStringList &lines, bool quoted);

// Prints a report page: "" is an empty line, any other text starts at
// character column 7. Ends the document.
void printReportLines(Printer &printer, const QStringList &lines);

} // namespace sq
