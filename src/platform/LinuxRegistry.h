// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace sq {

// What the About box reads from the Windows registry, answered from what a
// Linux desktop knows. Key paths and value names compare without regard to
// case, as in the registry. Returns "" for anything it does not know.
QString linuxRegistryString(const QString &keyPath, const QString &valueName);

// The system information programs looked for, most preferred first.
QStringList systemInfoProgramNames();

// Full path of the first of `programs` found in one of the folders of
// `pathVariable` (a PATH value) for which `isExecutableFile` holds; "" when
// none is. Relative and empty PATH entries are skipped: they would make the
// answer depend on the current folder.
QString findProgramOnPath(const QStringList &programs, const QString &pathVariable,
                          const std::function<bool(const QString &)> &isExecutableFile);

// The user's full name from a password-database comment field ("Ada
// Lovelace,Room 7,,"); "" when that field gives none, so that the About box
// says no user name is available. An "&" stands for the login name with a
// capital first letter, as finger and friends read it.
QString fullNameFromGecos(const QString &gecos, const QString &loginName);

} // namespace sq
