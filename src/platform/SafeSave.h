// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace sq {

// Writes `bytes` as the whole new content of `path`: written aside, then put
// in place, so a failed save leaves any earlier file as it was. A file that
// must stay the file it is (it has a second hard link, it belongs to
// another user, or its folder takes no new file) is written in place
// instead, once its new length is reserved, so that a full disk or a size
// limit still fails the save before an old byte changes. False on any
// error.
[[nodiscard]] bool saveFileAtomically(const QString &path, const QByteArray &bytes);
// The same with the content written piece by piece by `write`, which
// returns false when a write failed.
[[nodiscard]] bool saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace sq
