// SPDX-License-Identifier: MIT
#include "SafeSave.h"
#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sq {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

std::optional<QByteArray> contentOf(const std::function<bool(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        return std::nullopt;
    return buffer.data();
}

// Makes sure `length` bytes fit before the first old byte is overwritten:
// within the file-size limit and on the disk.
bool reserve(int fd, off_t oldSize, off_t length)
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(length) > limit.rlim_cur)
        return false;
    if (length == 0)
        return true;
    int error;
    do
        error = ::posix_fallocate(fd, 0, length);
    while (error == EINTR);
    if (error == 0)
        return true;
    // A reservation cut short may have lengthened the file with zeros.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size != oldSize)
        (void)::ftruncate(fd, oldSize);
    return false;
}

// The same file (inode, links, owner, mode) takes the new bytes. Once the
// reservation holds, only a crash or a kill during the write can leave it
// part old, part new.
bool writeInPlace(const QString &path, const std::optional<QByteArray> &content)
{
    if (!content)
        return false;
    const QByteArray &bytes = *content;
    Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
    struct stat before {};
    if (file.get() < 0 || ::fstat(file.get(), &before) != 0 || !S_ISREG(before.st_mode))
        return false;
    const off_t length = off_t(bytes.size());
    if (!reserve(file.get(), before.st_size, length))
        return false;
    for (off_t done = 0; done < length;) {
        const ssize_t n = ::pwrite(file.get(), bytes.constData() + done, size_t(length - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::ftruncate(file.get(), length) == 0 && ::fdatasync(file.get()) == 0 && file.close();
}

} // namespace

bool saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    return saveFileAtomically(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

bool saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    struct stat existing {};
    const bool regular = ::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // Replacing would cut the file's other names off, or hand another
    // user's file to this user (root saving it, or anyone in a folder that
    // everyone may change).
    if (regular && (existing.st_nlink > 1 || existing.st_uid != ::geteuid())) {
        return writeInPlace(path, contentOf(write));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that takes no new file (a share, another user's folder)
        // has no room for the copy beside the file; the file itself may
        // still take the new bytes.
        return regular && writeInPlace(path, contentOf(write));
    }
    // commit() would put a file whose buffered tail failed to go out (a full
    // disk) in place of the old one: flush first and check.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace sq
