// SPDX-License-Identifier: MIT
#pragma once
#include "Printer.h"
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

namespace sq {

// Prints through QPrinter. The page is started on the first line and ended
// by endDoc; a full page continues on a new one.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setFontName(const QString &name) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontStrikethru(bool on) override;
    void setForeColor(std::uint32_t oleColor) override;

    bool printLine(const QString &text, int column = 1) override;
    bool printEmptyLine() override;
    bool printBlock(const QString &text) override;
    bool endDoc() override;

    // The printer the print and set-up dialogs configure. Made on first use:
    // a QPrinter loads the print system, which start-up need not wait for.
    QPrinter &qprinter()
    {
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }

private:
    bool begin();
    void advance();
    void applyFont();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_y = 0;
};

} // namespace sq
