// SPDX-License-Identifier: MIT
#include "RegularFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

bool openRegularFile(QFile &file, const QString &path)
{
    // Non-blocking for the open only, and the type read from the opened
    // file itself, so nothing put in its place in between gets through.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace sq
