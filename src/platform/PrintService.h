// SPDX-License-Identifier: MIT
#pragma once
#include "CommonDialog.h"
#include "Printer.h"

class QWidget;

namespace sq {

// Qt's print system as the program uses it: the printer and its two forms.
// It lives in a module of its own (starquill_print), loaded the first time
// something is printed or a printer form is asked for, so that the program
// neither maps Qt PrintSupport nor pays for linking it while it starts.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual Printer &printer() = 0;
    // The print form, or the set-up form with FlagPrintSetup; false on Cancel.
    virtual bool runPrinterDialog(const CommonDialog &dialog, QWidget *parent) = 0;
};

// The module's service, loaded on the first call from the folders modules
// are looked for in; nullptr where no module could be loaded.
PrintService *loadedPrintService();

// What stands in without the module: every printing call fails, so the
// command that prints ends silently, as on any printer failure.
class NoPrinter : public Printer {
public:
    void setFontName(const QString &) override {}
    void setFontSize(double) override {}
    void setFontBold(bool) override {}
    void setFontItalic(bool) override {}
    void setFontUnderline(bool) override {}
    void setFontStrikethru(bool) override {}
    void setForeColor(std::uint32_t) override {}
    bool printLine(const QString &, int = 1) override { return false; }
    bool printEmptyLine() override { return false; }
    bool printBlock(const QString &) override { return false; }
    bool endDoc() override { return false; }
};

} // namespace sq

// The module's one entry point.
#define SQ_PRINT_SERVICE "sq_print_service"
extern "C" {
typedef sq::PrintService *(*SqPrintService)();
}
