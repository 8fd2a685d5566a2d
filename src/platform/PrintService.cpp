// SPDX-License-Identifier: MIT
#include "PrintService.h"
#include "Modules.h"

namespace sq {

PrintService *loadedPrintService()
{
    // Loaded once; stays loaded, as the printer and its settings live in it.
    static PrintService *const service = [] {
        const QList<QFunctionPointer> entries
            = loadModuleEntries(QStringLiteral("starquill_print"), {SQ_PRINT_SERVICE});
        return entries.isEmpty() ? nullptr : reinterpret_cast<SqPrintService>(entries[0])();
    }();
    return service;
}

} // namespace sq
