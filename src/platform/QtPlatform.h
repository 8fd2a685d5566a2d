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

// "Text (*.txt)|*.txt|All Files (*.*)|*.*" as QFileDialog name filters.
QStringList toQtNameFilters(const QString &filter);

} // namespace sq
