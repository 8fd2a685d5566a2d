// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq::drills {

// NoNewFiles: the folder refuses new files, its files still take writes;
// FullNoNewFiles: the same on a full file system.
enum class Failure { ReadOnly, Missing, Full, NoNewFiles, FullNoNewFiles };

// A folder that a save is aimed at, made to fail in one way as genuinely as
// this machine allows. With mount permission (root) it is a tiny tmpfs that
// is remounted read-only or filled up; otherwise permission bits make it
// read-only and a file-size limit stands in for the full disk. Root ignores
// permission bits, so for root without mount the file-system uid is dropped
// while the command runs.
class FailingFolder {
public:
    // `room`: how many bytes a full folder still takes.
    explicit FailingFolder(Failure failure, qint64 room = 0) : m_failure(failure), m_room(room)
    {
        m_folder = m_base.filePath(QStringLiteral("target"));
        QDir().mkdir(m_folder);
        if (failure == Failure::ReadOnly || failure == Failure::Full || failure == Failure::FullNoNewFiles) {
            if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, kMountOptions) == 0)
                m_mounted = true;
            else
                m_mountError = QString::fromLocal8Bit(std::strerror(errno));
        }
    }

    ~FailingFolder()
    {
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }

    FailingFolder(const FailingFolder &) = delete;
    FailingFolder &operator=(const FailingFolder &) = delete;

    bool isValid() const { return m_base.isValid() && QFileInfo(m_folder).isDir(); }
    QString baseFolder() const { return m_base.path(); }
    QString folder() const { return m_folder; }
    // Beside the failing folder, on an ordinary file system.
    QString outside(const QString &name) const { return m_base.filePath(name); }
    QString target(const QString &name = QStringLiteral("report.txt")) const
    {
        return m_folder + QLatin1Char('/') + name;
    }

    // Makes the folder fail. Files written before stay readable.
    bool arm()
    {
        switch (m_failure) {
        case Failure::Missing:
            m_mechanism = QStringLiteral("folder removed");
            return QDir(m_folder).removeRecursively() && !QFileInfo::exists(m_folder);
        case Failure::NoNewFiles: return lockByModes(0666, QString());
        case Failure::FullNoNewFiles:
            if (m_mounted) {
                m_mechanism = QStringLiteral("64 KB tmpfs filled, %1 bytes left; ").arg(m_room);
                if (!fillUp())
                    return false;
            } else {
                m_limit = true;
                m_mechanism = QStringLiteral("RLIMIT_FSIZE of %1 bytes, SIGXFSZ ignored; ").arg(m_room);
            }
            {
                const QString before = m_mechanism;
                const bool locked = lockByModes(0666, QString());
                m_mechanism = before + m_mechanism;
                return locked;
            }
        case Failure::ReadOnly:
            if (m_mounted) {
                m_mechanism = QStringLiteral("tmpfs remounted read-only");
                return ::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                               kMountOptions)
                    == 0;
            }
            // Like a read-only mount: neither the folder nor its files take writes.
            return lockByModes(0444, QStringLiteral(" (mount: %1)").arg(m_mountError));
        case Failure::Full:
            if (m_mounted) {
                m_mechanism = QStringLiteral("64 KB tmpfs filled, %1 bytes left").arg(m_room);
                return fillUp();
            }
            m_limit = true;
            m_mechanism
                = QStringLiteral("RLIMIT_FSIZE of %1 bytes, SIGXFSZ ignored (mount: %2)").arg(m_room).arg(m_mountError);
            return true;
        }
        return false;
    }

    // Runs `command` with the failure in force.
    void run(const std::function<void()> &command)
    {
        struct rlimit before {};
        auto previousSignal = SIG_DFL;
        if (m_limit) {
            ::getrlimit(RLIMIT_FSIZE, &before);
            struct rlimit small = before;
            small.rlim_cur = rlim_t(m_room);
            previousSignal = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        if (m_dropFsuid)
            ::setfsuid(kNobody);
        command();
        if (m_dropFsuid)
            ::setfsuid(0);
        if (m_limit) {
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, previousSignal);
        }
    }

    QString mechanism() const { return m_mechanism; }

    // Every name in `path`, hidden ones too.
    static QStringList entries(const QString &path)
    {
        QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

private:
    // The folder takes no new file (mode 0555); its files get `fileMode`.
    bool lockByModes(mode_t fileMode, const QString &note)
    {
        for (const QString &name : entries(m_folder))
            if (::chmod(QFile::encodeName(target(name)).constData(), fileMode) != 0)
                return false;
        if (::chmod(QFile::encodeName(m_folder).constData(), 0555) != 0)
            return false;
        const QString modes = QStringLiteral("folder mode 0555, files 0%1").arg(fileMode, 0, 8);
        if (::geteuid() != 0) {
            m_mechanism = modes + note;
            return true;
        }
        // The dropped uid must still reach the folder.
        m_dropFsuid = ::chmod(QFile::encodeName(m_base.path()).constData(), 0755) == 0;
        m_mechanism = modes + QStringLiteral(", file-system uid dropped to nobody") + note;
        return m_dropFsuid;
    }

    static constexpr const char *kMountOptions = "size=64k,mode=0755";
    static constexpr uid_t kNobody = 65534;

    // Fills the tmpfs to the last page, then frees `m_room` bytes.
    bool fillUp()
    {
        const QByteArray filler = QFile::encodeName(target(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool ok = full && ::ftruncate(fd, off_t(qMax<qint64>(0, size - m_room))) == 0;
        ::close(fd);
        return ok;
    }

    QTemporaryDir m_base;
    QString m_folder;
    Failure m_failure;
    qint64 m_room;
    bool m_mounted = false;
    bool m_limit = false;
    bool m_dropFsuid = false;
    QString m_mountError;
    QString m_mechanism;
};

} // namespace sq::drills
