// SPDX-License-Identifier: MIT
#include "Modules.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#ifndef STARQUILL_MODULEDIR
// Finds the program's modules and loads entry points from them at run time. moduleFolders() lists
// the folders in order of preference, and loadModuleEntries() walks them until one holds a library
// that loads and has every symbol asked for.
#define STARQUILL_MODULEDIR ""
#endif
#ifndef STARQUILL_MODULEDIR_FROM_BINDIR
#define STARQUILL_MODULEDIR_FROM_BINDIR ""
#endif

namespace sq {

QStringList moduleFolders()
{
    // applicationDirPath() needs the application object, so modules can be looked for only once
    // that exists.
    QStringList folders{QCoreApplication::applicationDirPath()};
    const QString installed = QStringLiteral(STARQUILL_MODULEDIR);
    if (!installed.isEmpty())
        folders << installed;
    const QString relative = QStringLiteral(STARQUILL_MODULEDIR_FROM_BINDIR);
    if (!relative.isEmpty())
        folders << QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
    return folders;
}

QList<QFunctionPointer> loadModuleEntries(const QString &name, std::initializer_list<const char *> symbols)
{
    for (const QString &folder : moduleFolders()) {
        // A QLibrary going out of scope leaves its library loaded.
        QLibrary library(QDir(folder).filePath(name));
        if (!library.load())
            continue;
        QList<QFunctionPointer> entries;
        for (const char *symbol : symbols)
            if (const QFunctionPointer entry = library.resolve(symbol))
                entries << entry;
        // A missing symbol adds nothing to the list, so a short list marks an incomplete module.
        // In a full list, entries[i] belongs to the i-th symbol.
        if (entries.size() == qsizetype(symbols.size()))
            return entries;
        // Gives up this load before the next folder's library of the same name is tried.
        library.unload();
    }
    return {};
}

} // namespace sq
