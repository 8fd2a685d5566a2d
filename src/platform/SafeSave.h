#pragma once
#include <QByteArray>
#include <QString>

namespace sq {

// Writes `bytes` as the whole new content of `path`: written aside, then put
// in place, so a failed save leaves any earlier file as it was. Throws
// CommandFailed on any error.
void saveFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace sq
