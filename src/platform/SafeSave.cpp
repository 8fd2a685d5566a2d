// SPDX-License-Identifier: MIT
#include "SafeSave.h"
#include "Failure.h"
#include <QSaveFile>

namespace sq {

void saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    saveFileAtomically(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

void saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    // A file that may be written in a folder that takes no new files (a
    // share, another user's folder) has no room for the copy beside it:
    // it is written in place then.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw CommandFailed();
    // commit() would put a file whose buffered tail failed to go out (a full
    // disk) in place of the old one: flush first and check.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        throw CommandFailed();
    }
    if (!file.commit())
        throw CommandFailed();
}

} // namespace sq
