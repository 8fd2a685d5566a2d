// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace sq {

// Writes `bytes` as the whole new content of `path`: written aside, then put
// in place, so a failed save leaves any earlier file as it was. Where the
// folder takes no new file but the file itself may be written, it is
// written in place instead. Throws CommandFailed on any error.
void saveFileAtomically(const QString &path, const QByteArray &bytes);
// The same with the content written piece by piece by `write`, which
// returns false when a write failed.
void saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace sq
