// SPDX-License-Identifier: MIT
#include "LinuxRegistry.h"
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <vector>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#endif

namespace sq {

namespace {

// Answers a few Windows registry lookups from Linux sources: the password database for the
// registered owner, and a search of PATH for a system information program. linuxRegistryString()
// picks the source by key and value name. The functions that parse and search take their input as
// arguments, and the small helpers around them fetch that input from the system. A lookup that
// finds nothing ends in an empty string.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString loginUserFullName()
{
#if defined(Q_OS_UNIX)
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it has no size to suggest, hence the fallback. The strings in
    // `entry` point into this buffer, so it has to live until they are converted below.
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 4096);
    passwd entry{};
    passwd *found = nullptr;
    // ERANGE means the buffer was too small. Starting from 4096 bytes, the loop doubles at most
    // eight times, up to 1 MiB, and then gives up.
    int error = 0;
    // Directory services can hold entries larger than the suggested size.
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // A user without an entry is reported as success with a null `found`, so both have to be
    // tested.
    if (error != 0 || !found)
        return {};
    return fullNameFromGecos(QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : ""),
                             QString::fromLocal8Bit(found->pw_name ? found->pw_name : ""));
#else
    return {};
#endif
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString installedSystemInfoProgram()
{
    return findProgramOnPath(systemInfoProgramNames(), qEnvironmentVariable("PATH"), isExecutableFile);
}

} // namespace

QStringList systemInfoProgramNames()
{
    // Hardware and system overviews first; the desktops' own system monitors
    // show less about the machine but are far more often installed.
    return {
        QStringLiteral("hardinfo2"),           QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),         QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager"),
    };
}

QString findProgramOnPath(const QStringList &programs, const QString &pathVariable,
                          const std::function<bool(const QString &)> &isExecutableFile)
{
    QStringList folders;
    for (const QString &entry : pathVariable.split(QDir::listSeparator())) {
        // A PATH of "/usr/bin/::bin" leaves only "/usr/bin".
        if (!entry.isEmpty() && QDir::isAbsolutePath(entry))
            folders << QDir::cleanPath(entry);
    }
    // The order of the programs outranks that of the folders: hardinfo in the last folder wins
    // over gnome-system-monitor in the first.
    for (const QString &program : programs) {
        for (const QString &folder : std::as_const(folders)) {
            const QString candidate = QDir(folder).filePath(program);
            if (isExecutableFile(candidate))
                return candidate;
        }
    }
    return {};
}

QString fullNameFromGecos(const QString &gecos, const QString &loginName)
{
    QString name = gecos.section(QLatin1Char(','), 0, 0);
    if (name.contains(QLatin1Char('&'))) {
        QString capitalised = loginName;
        // An empty string has no first character to change. With an empty login name the "&" just
        // disappears, and the trim below removes a blank left at either end.
        if (!capitalised.isEmpty())
            capitalised[0] = capitalised.at(0).toUpper();
        // "& Lovelace" with the login name "ada" becomes "Ada Lovelace".
        name.replace(QLatin1Char('&'), capitalised);
    }
    return name.trimmed();
}

QString linuxRegistryString(const QString &keyPath, const QString &valueName)
{
    if (sameName(keyPath, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"))) {
        if (sameName(valueName, QStringLiteral("RegisteredOwner")))
            return loginUserFullName();
        // Linux keeps no registered organisation.
        return {};
    }
    if (sameName(keyPath, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSInfo"))
        && sameName(valueName, QStringLiteral("PATH")))
        return installedSystemInfoProgram();
    // "Shared Tools Location" / "MSINFO" names a folder holding MSINFO32.EXE,
    // which no Linux system has.
    return {};
}

} // namespace sq
