// SPDX-License-Identifier: MIT
#pragma once
#include <QFile>
#include <QString>

namespace sq {

// Opens `path` for reading into `file` when it is a regular file, without
// ever waiting: a named pipe (whose open would wait for a writer), a
// device or a folder is refused, as a file that cannot be read is.
bool openRegularFile(QFile &file, const QString &path);

} // namespace sq
