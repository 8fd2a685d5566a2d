// SPDX-License-Identifier: MIT
#pragma once
#include "PrintService.h"
#include "QtPrinter.h"

namespace sq {

// The print service on Qt PrintSupport: one printer for the whole program,
// which the print and set-up forms configure.
class QtPrintService : public PrintService {
public:
    Printer &printer() override { return m_printer; }
    bool runPrinterDialog(const CommonDialog &dialog, QWidget *parent) override;

    QtPrinter &qtPrinter() { return m_printer; }

private:
    QtPrinter m_printer;
};

} // namespace sq
