// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <cstdint>

namespace sq {

// The program-wide printer as the reports use it. Setting the font or the
// colour cannot fail; each printing call returns false when the printer
// failed, and the caller abandons the document.
class Printer {
public:
    virtual ~Printer() = default;

    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool on) = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual void setFontUnderline(bool on) = 0;
    virtual void setFontStrikethru(bool on) = 0;
    virtual void setForeColor(std::uint32_t oleColor) = 0;

    // Text starting at character column `column` (1 is the left margin),
    // measured in the printer font's average character width.
    [[nodiscard]] virtual bool printLine(const QString &text, int column = 1) = 0;
    [[nodiscard]] virtual bool printEmptyLine() = 0;
    // Line ends (CR LF, LF or CR) inside the text start new lines.
    [[nodiscard]] virtual bool printBlock(const QString &text) = 0;
    // Ends the document and sends it to the printer.
    [[nodiscard]] virtual bool endDoc() = 0;
};

} // namespace sq
