// SPDX-License-Identifier: MIT
#include "FontSettings.h"
#include "CommonDialog.h"
#include "Printer.h"

namespace sq {

// Carries a font's family, size and four style flags between a QFont and either a dialog's font
// fields or the printer's setters. The way back from a dialog starts from a base font, which fills
// in whatever the dialog leaves unset.
void putFont(const QFont &font, CommonDialog &dialog)
{
    dialog.FontName = font.family();
    dialog.FontSize = font.pointSizeF();
    dialog.FontBold = font.bold();
    dialog.FontItalic = font.italic();
    dialog.FontUnderline = font.underline();
    dialog.FontStrikethru = font.strikeOut();
}

QFont takeFont(const CommonDialog &dialog, QFont font)
{
    if (!dialog.FontName.isEmpty())
        font.setFamily(dialog.FontName);
    // pointSizeF() is -1 for a font sized in pixels, so a size that putFont() stored from such a
    // font is passed over here too.
    if (dialog.FontSize > 0)
        font.setPointSizeF(dialog.FontSize);
    // The flags have no unset state, so they replace the base font's flags even when its name and
    // size are kept.
    font.setBold(dialog.FontBold);
    font.setItalic(dialog.FontItalic);
    font.setUnderline(dialog.FontUnderline);
    font.setStrikeOut(dialog.FontStrikethru);
    return font;
}

void putFont(const QFont &font, std::uint32_t foreColor, Printer &printer)
{
    printer.setFontName(font.family());
    printer.setFontSize(font.pointSizeF());
    printer.setForeColor(foreColor);
    printer.setFontBold(font.bold());
    printer.setFontItalic(font.italic());
    printer.setFontStrikethru(font.strikeOut());
    printer.setFontUnderline(font.underline());
}

} // namespace sq
