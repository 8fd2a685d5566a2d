// SPDX-License-Identifier: MIT
#pragma once
#include "CuePlayer.h"
#include "Platform.h"
#include "PrintService.h"

namespace sq {

class QtPlatform : public Platform {
public:
    int messageBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title) override;
    void playCue(const QString &literal) override;
    bool runDialog(CommonDialog::Kind kind, CommonDialog &dialog) override;
    Printer &printer() override;
    QString readRegistryString(const QString &keyPath, const QString &valueName) override;
    bool fileExists(const QString &path) override;
    bool startProgram(const QString &path) override;

    // The print service to use instead of the module's (a test's own).
    void usePrintService(PrintService *service) { m_printService = service; }

private:
    bool runFileDialog(bool save, CommonDialog &dialog);
    bool runColorDialog(CommonDialog &dialog);
    bool runFontDialog(CommonDialog &dialog);
    bool runPrinterDialog(CommonDialog &dialog);

    CuePlayer *cuePlayer();
    CuePlayer *m_cues = nullptr;
    PrintService *printService();
    PrintService *m_printService = nullptr;
    NoPrinter m_noPrinter;
};

// One entry of a dialog's filter text: the caption the user sees and the
// patterns that decide what is listed. "*.*" means every file, as on
// Windows; here it would need a dot, so it is listed as "*".
struct NameFilter {
    QString caption;
    QStringList patterns;
    // As QFileDialog takes it: the patterns in the last parentheses.
    QString qtFilter() const;
};

// "Text (*.txt)|*.txt|All Files (*.*)|*.*" as name filters.
QList<NameFilter> toNameFilters(const QString &filter);

} // namespace sq
