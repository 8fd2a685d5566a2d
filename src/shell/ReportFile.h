// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QStringList>

namespace sq {

class Printer;

// `lines`, each followed by CR LF; with `quoted` each line stands between
// double quotes (a quote inside is not doubled). One byte a character in
// Windows-1252 when that code page holds every character, else the whole
// file in UTF-8.
QByteArray reportFileBytes(const QStringList &lines, bool quoted);

// Writes reportFileBytes() as one whole new file, replaced atomically, so a
// failed write leaves any earlier file as it was. False on any error.
[[nodiscard]] bool writeReportFile(const QString &path, const QStringList &lines, bool quoted);

// Prints a report page in plain black Arial 12, whatever the printer was
// set to: "" is an empty line, any other text starts at character column 7.
// Ends the document; false when the printer failed.
[[nodiscard]] bool printReportLines(Printer &printer, const QStringList &lines);

} // namespace sq
