// SPDX-License-Identifier: MIT
#pragma once
#include "CommonDialog.h"
#include "Printer.h"
#include <QString>

class QWidget;

namespace sq {

// The seam between the windows and the desktop. Windows never call
// QMessageBox, QInputDialog, the file/colour/font/print dialogs, the sound
// system or the registry directly; tests install a fake.
class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box. `text` has its lines joined by CR LF; `style` is
    // buttons + icon + default button (MessageStyle.h). Returns the answer.
    virtual int messageBox(const QString &text, int style, const QString &title) = 0;

    // Modal prompt with an empty field: the typed text, or "" on Cancel/close.
    virtual QString inputBox(const QString &prompt, const QString &title) = 0;

    // Starts a sound cue such as "\working" and returns at once.
    virtual void playCue(const QString &literal) = 0;

    // Runs one common dialog on `dialog`'s settings. Returns false on Cancel;
    // on OK the dialog's result settings (FileName, Color, font) are updated.
    virtual bool runDialog(CommonDialog::Kind kind, CommonDialog &dialog) = 0;

    virtual Printer &printer() = 0;

    // Text of a string value under HKEY_LOCAL_MACHINE, or "".
    virtual QString readRegistryString(const QString &keyPath, const QString &valueName) = 0;
    virtual bool fileExists(const QString &path) = 0;
    // Starts a program as a normal window with the focus; false if it failed.
    virtual bool startProgram(const QString &path) = 0;

    static Platform &instance();
    // Installs `platform` (not owned) and returns the previous one.
    static Platform *install(Platform *platform);
};

inline Platform &platform()
{
    return Platform::instance();
}

} // namespace sq
