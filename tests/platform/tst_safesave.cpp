// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "platform/SafeSave.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sq;

namespace {

// Why the save has to keep the file it found: the folder takes no new
// file, the file has a second name, or it belongs to someone else. "own"
// is a file the saver may replace.
enum class Reason { Own, NoNewFiles, TwoLinks, OtherOwner };

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr int kPage = 4096;
constexpr int kOldSize = 20000; // five pages
constexpr int kLongSize = 30000; // eight pages
constexpr int kShortSize = 5000;

QByteArray lines(const char *what, int size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray(what) + " line " + QByteArray::number(i) + "\r\n";
    bytes.truncate(size);
    return bytes;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

struct FileState {
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

FileState stateOf(const QString &path)
{
    struct stat st {};
    ::stat(native(path).constData(), &st);
    return {st.st_ino, st.st_nlink, st.st_uid, st.st_gid, st.st_mode & 07777};
}

QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Reason)

// A save that must keep the file it found writes it in place; before the
// first old byte changes the new length is reserved, so a full disk or a
// size limit fails the save with the old file whole. Each row runs the save
// in a child process as root or as the user nobody, on a folder that is a
// small tmpfs (a file-size limit where nothing can be mounted).
class TestSafeSave : public QObject {
    Q_OBJECT

    QTemporaryDir m_base;
    QString m_folder;
    bool m_mounted = false;

    QString target() const { return m_folder + QStringLiteral("/notes.txt"); }
    QString secondName() const { return m_folder + QStringLiteral("/notes-link.txt"); }

    // Fills the tmpfs to the last page and frees `room` bytes of it.
    bool fillUp(int room)
    {
        const QByteArray filler = native(m_folder + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray chunk(kPage, 'f');
        qint64 size = 0;
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0)
            size += chunk.size();
        const bool full = errno == ENOSPC;
        const bool ok = full && ::ftruncate(fd, off_t(qMax<qint64>(0, size - room))) == 0;
        ::close(fd);
        return ok;
    }

    // Saves `bytes` in a child with the saver's identity; true when the
    // save reported success. `limit` > 0 sets a file-size limit.
    static bool saveInChild(const QString &path, const QByteArray &bytes, bool asRoot, bool dropFsuid, qint64 limit,
                            bool *crashed)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            if (!asRoot && ::geteuid() == 0
                && (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
                ::_exit(3);
            if (dropFsuid) {
                ::setfsgid(kNogroup);
                ::setfsuid(kNobody);
            }
            if (limit > 0) {
                struct rlimit small {
                    rlim_t(limit), rlim_t(limit)
                };
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            try {
                ::_exit(saveFileAtomically(path, bytes) ? 0 : 1);
            } catch (...) {
                ::_exit(2);
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        *crashed = !WIFEXITED(status) || WEXITSTATUS(status) > 1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private slots:
    void init()
    {
        QVERIFY(m_base.isValid());
        QVERIFY(::chmod(native(m_base.path()).constData(), 0755) == 0);
        m_folder = m_base.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(m_folder));
        m_mounted
            = ::geteuid() == 0 && ::mount("tmpfs", native(m_folder).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    void cleanup()
    {
        ::chmod(native(m_folder).constData(), 0755);
        if (m_mounted)
            ::umount2(native(m_folder).constData(), MNT_DETACH);
        m_mounted = false;
        QDir(m_folder).removeRecursively();
    }

    void saveKeepsTheFileItFound_data()
    {
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<bool>("full"); // the disk has less room than the save needs
        QTest::addColumn<int>("limit"); // a file-size limit, 0 for none
        QTest::addColumn<int>("newSize");

        const struct {
            const char *name;
            Reason reason;
        } reasons[] = {{"own file", Reason::Own},
                       {"folder takes no new file", Reason::NoNewFiles},
                       {"second hard link", Reason::TwoLinks},
                       {"another user's file", Reason::OtherOwner}};
        for (const auto &r : reasons)
            for (const bool asRoot : {true, false}) {
                const char *who = asRoot ? "root" : "user";
                QTest::addRow("%s, %s, room", r.name, who) << r.reason << asRoot << false << 0 << kLongSize;
                QTest::addRow("%s, %s, shorter", r.name, who) << r.reason << asRoot << false << 0 << kShortSize;
                QTest::addRow("%s, %s, full disk", r.name, who) << r.reason << asRoot << true << 0 << kLongSize;
                QTest::addRow("%s, %s, size limit", r.name, who)
                    << r.reason << asRoot << true << kOldSize + kPage << kLongSize;
                // Overwriting stops at the limit even inside the old length.
                QTest::addRow("%s, %s, size limit below the old length", r.name, who)
                    << r.reason << asRoot << true << kShortSize << kLongSize;
            }
    }
    void saveKeepsTheFileItFound()
    {
        QFETCH(Reason, reason);
        QFETCH(bool, asRoot);
        QFETCH(bool, full);
        QFETCH(int, limit);
        QFETCH(int, newSize);
        const bool root = ::geteuid() == 0;
        if (asRoot && !root)
            QSKIP("needs root");
        if (reason == Reason::OtherOwner && !root)
            QSKIP("making another user's file needs root");
        // A saver that is not root owns its files and folder; root's own
        // folder refuses it nothing, so there it works as nobody on the file
        // system (its file-system uid is dropped).
        const bool chownToNobody = root && !asRoot;
        const uid_t saverUid = chownToNobody ? kNobody : ::geteuid();
        const gid_t saverGid = chownToNobody ? kNogroup : ::getegid();
        const bool dropFsuid = asRoot && reason == Reason::NoNewFiles;

        const QByteArray previous = lines("previous", kOldSize);
        const QByteArray next = lines("new", newSize);
        QVERIFY(writeBytes(target(), previous));
        uid_t fileUid = saverUid;
        gid_t fileGid = saverGid;
        mode_t fileMode = 0644;
        uid_t folderUid = saverUid;
        mode_t folderMode = 0755;
        switch (reason) {
        case Reason::Own: break;
        case Reason::NoNewFiles:
            folderUid = ::geteuid();
            folderMode = 0555;
            if (dropFsuid)
                fileMode = 0666; // root's file, which nobody may write
            break;
        case Reason::TwoLinks:
            QVERIFY(::link(native(target()).constData(), native(secondName()).constData()) == 0);
            break;
        case Reason::OtherOwner:
            // Root saves nobody's private file; nobody saves root's file that
            // anyone may write, in a folder anyone may change.
            fileUid = asRoot ? kNobody : 0;
            fileGid = asRoot ? kNogroup : 0;
            fileMode = asRoot ? 0640 : 0666;
            folderUid = 0;
            folderMode = asRoot ? 0755 : 0777;
            break;
        }
        if (root) {
            QVERIFY(::chown(native(target()).constData(), fileUid, fileGid) == 0);
            QVERIFY(::chown(native(m_folder).constData(), folderUid, saverGid) == 0);
        }
        QVERIFY(::chmod(native(target()).constData(), fileMode) == 0);
        if (full && limit == 0) {
            // The old file is five pages, the new one eight: one page is free.
            if (m_mounted)
                QVERIFY(fillUp(kPage));
            else
                limit = kOldSize + kPage;
        }
        QVERIFY(::chmod(native(m_folder).constData(), folderMode) == 0);
        const FileState before = stateOf(target());
        const QStringList namesBefore = entries(m_folder);
        if (full)
            qInfo("%s", limit ? "file-size limit, SIGXFSZ ignored" : "64 KB tmpfs, one page free");

        bool crashed = false;
        const bool saved = saveInChild(target(), next, asRoot, dropFsuid, limit, &crashed);

        QVERIFY(!crashed);
        const FileState after = stateOf(target());
        QCOMPARE(saved, !full);
        QCOMPARE(readBytes(target()), full ? previous : next);
        QCOMPARE(entries(m_folder), namesBefore);
        if (reason == Reason::Own && !full) {
            // A file nothing ties down is replaced whole, never written over.
            QVERIFY(after.inode != before.inode);
            QCOMPARE(after.mode, before.mode);
            return;
        }
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(after.links, before.links);
        QCOMPARE(after.owner, before.owner);
        QCOMPARE(after.group, before.group);
        QCOMPARE(after.mode, before.mode);
        if (reason == Reason::TwoLinks)
            QCOMPARE(readBytes(secondName()), full ? previous : next);
    }
};

SQ_CORE_TEST_MAIN(TestSafeSave)
#include "tst_safesave.moc"
