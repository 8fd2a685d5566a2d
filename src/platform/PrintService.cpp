// SPDX-License-Identifier: MIT
#include "PrintService.h"
#include "CuePlayer.h"
#include <QDir>
#include <QLibrary>

namespace sq {

PrintService *loadedPrintService()
{
    // Loaded once; stays loaded, as the printer and its settings live in it.
    static PrintService *const service = []() -> PrintService * {
        for (const QString &folder : moduleFolders()) {
            QLibrary library(QDir(folder).filePath(QStringLiteral("starquill_print")));
            if (!library.load())
                continue;
            if (const auto entry = reinterpret_cast<SqPrintService>(library.resolve(SQ_PRINT_SERVICE)))
                return entry();
            library.unload();
        }
        return nullptr;
    }();
    return service;
}

} // namespace sq
