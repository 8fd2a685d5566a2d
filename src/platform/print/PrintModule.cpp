// SPDX-License-Identifier: MIT
// The print service module: Qt PrintSupport and the program's printer,
// loaded by the program the first time it prints.
#include "platform/QtPrintService.h"

extern "C" Q_DECL_EXPORT sq::PrintService *sq_print_service()
{
    static sq::QtPrintService service;
    return &service;
}
