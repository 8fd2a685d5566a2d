// SPDX-License-Identifier: MIT
#pragma once
#include "CuePlayer.h"
#include "Platform.h"
#include "QtPrinter.h"

namespace sq {

class QtPlatform : public Platform {
public:
    int messageBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title) override;
    void playCue(const QString &literal) override;
    bool runDialog(CommonDialog::Kind kind, CommonDialog &dialog) override;
    Printer &printer() override { return m_printer; }
    QString readRegistryString(const QString &keyPath, const QString &valueName) override;
    bool fileExists(const QString &path) override;
    bool startProgram(const QString &path) override;

    QtPrinter &qtPrinter() { return m_printer; }

private:
    bool runFileDialog(bool save, CommonDialog &dialog);
    bool runColorDialog(CommonDialog &dialog);
    bool runFontDialog(CommonDialog &dialog);
    bool runPrinterDialog(CommonDialog &dialog);

    CuePlayer *cuePlayer();
    CuePlayer *m_cues = nullptr;
    QtPrinter m_printer;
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
