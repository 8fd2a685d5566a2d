#include "SafeSave.h"
#include "Failure.h"
#include <QSaveFile>

namespace sq {

void saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CommandFailed();
    // commit() would put a file whose buffered tail failed to go out (a full
    // disk) in place of the old one: flush first and check.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw CommandFailed();
    }
    if (!file.commit())
        throw CommandFailed();
}

} // namespace sq
