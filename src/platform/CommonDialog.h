// SPDX-License-Identifier: MIT
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace sq {

// One per window that shows common dialogs. Its settings stay from one use
// to the next for as long as the window lives.
class CommonDialog {
public:
    enum class Kind { Open, Save, Color, Font, Printer };

    // Option values the program puts in Flags.
    enum : std::uint32_t {
        FlagColorRgbInit = 1, // colour dialog starts on Color
        FlagOverwritePrompt = 2, // save: ask before replacing
        FlagPathMustExist = 2048, // save: folder must exist
        FlagCreatePrompt = 8192, // open: offer to create a missing file
        FlagFontScreen = 1,
        FlagFontPrinter = 2,
        FlagFontEffects = 256, // underline, strikeout, colour
        FlagPrintSetup = 64, // printer set-up form
        FlagPrintNoSelection = 4,
        FlagPrintDisablePrintToFile = 524288,
    };

    explicit CommonDialog(QWidget *owningWindow = nullptr) : owner(owningWindow) {}

    QString DialogTitle;
    QString FileName;
    QString Filter;
    QString InitDir;
    QString DefaultExt;
    std::uint32_t Flags = 0;
    bool CancelError = false;
    std::uint32_t Color = 0;
    QString FontName;
    double FontSize = 8.25;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    QPointer<QWidget> owner;

    // Each returns true on OK. A Cancel returns false with CancelError set,
    // otherwise true with the settings unchanged.
    [[nodiscard]] bool ShowOpen() { return show(Kind::Open); }
    [[nodiscard]] bool ShowSave() { return show(Kind::Save); }
    [[nodiscard]] bool ShowColor() { return show(Kind::Color); }
    [[nodiscard]] bool ShowFont() { return show(Kind::Font); }
    [[nodiscard]] bool ShowPrinter() { return show(Kind::Printer); }

private:
    bool show(Kind kind);
};

// The design folder "C:\My Documents" is the user's documents folder here.
QString resolveInitialFolder(const QString &designFolder);

} // namespace sq
