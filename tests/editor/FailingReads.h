// SPDX-License-Identifier: MIT
#pragma once
// Makes read() fail with EIO on one chosen file from a chosen byte on, as a
// failing disk or network share does, under the real QFile reads of the
// code under test. A test program's own read() comes before the C
// library's in the symbol lookup, so Qt's calls reach this one; every other
// read goes straight on. Include it in one file of a test program only.
#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq::test {

struct FailingRead {
    std::atomic<bool> armed{false};
    dev_t device = 0;
    ino_t inode = 0;
    off_t from = 0;
    std::atomic<int> failed{0}; // reads refused so far
};

inline FailingRead &failingRead()
{
    static FailingRead state;
    return state;
}

// Reads of `path` give the bytes before `from` and then fail.
inline bool failReadsOf(const QString &path, off_t from)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    FailingRead &state = failingRead();
    state.device = status.st_dev;
    state.inode = status.st_ino;
    state.from = from;
    state.failed = 0;
    state.armed = true;
    return true;
}

inline void stopFailingReads()
{
    failingRead().armed = false;
}

} // namespace sq::test

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const Read next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    sq::test::FailingRead &state = sq::test::failingRead();
    struct stat status {};
    if (state.armed && ::fstat(fd, &status) == 0 && status.st_dev == state.device && status.st_ino == state.inode) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= state.from) {
            ++state.failed;
            errno = EIO;
            return -1;
        }
        count = std::min<size_t>(count, size_t(state.from - at));
    }
    return next(fd, buffer, count);
}
