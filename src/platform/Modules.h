// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QStringList>
#include <initializer_list>

namespace sq {

// Where the program's modules (the sound back end and its check, the print
// service) are looked for: next to the program, then in the installed
// library folder.
QStringList moduleFolders();

// Every symbol of `symbols`, in order, from the first module named `name`
// that has them all; empty where none has. That module stays loaded.
QList<QFunctionPointer> loadModuleEntries(const QString &name, std::initializer_list<const char *> symbols);

} // namespace sq
