// SPDX-License-Identifier: MIT
#include "QtPrinter.h"
#include "OleColor.h"
#include <QFontMetricsF>
#include <QRegularExpression>

namespace sq {

QtPrinter::QtPrinter()
{
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
}

QtPrinter::~QtPrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void QtPrinter::setFontName(const QString &name)
{
    m_font.setFamily(name);
    applyFont();
}
void QtPrinter::setFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
    applyFont();
}
void QtPrinter::setFontBold(bool on)
{
    m_font.setBold(on);
    applyFont();
}
void QtPrinter::setFontItalic(bool on)
{
    m_font.setItalic(on);
    applyFont();
}
void QtPrinter::setFontUnderline(bool on)
{
    m_font.setUnderline(on);
    applyFont();
}
void QtPrinter::setFontStrikethru(bool on)
{
    m_font.setStrikeOut(on);
    applyFont();
}

void QtPrinter::setForeColor(std::uint32_t oleColor)
{
    m_color = toQColor(oleColor);
    if (m_painter)
        m_painter->setPen(m_color);
}

void QtPrinter::applyFont()
{
    if (m_painter)
        m_painter->setFont(m_font);
}

bool QtPrinter::begin()
{
    if (m_painter && m_painter->isActive())
        return true;
    // No printer queue and no file chosen: there is nowhere to print.
    if (qprinter().outputFormat() == QPrinter::PdfFormat && qprinter().outputFileName().isEmpty())
        return false;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&qprinter())) {
        m_painter.reset();
        return false;
    }
    m_painter->setFont(m_font);
    // The printer's paint engine outlives each document and keeps the last
    // pen it drew with; a pen equal to the new painter's default (black)
    // would not reach it. Changing it twice marks it for the engine.
    m_painter->setPen(Qt::NoPen);
    m_painter->setPen(m_color);
    m_y = 0;
    return true;
}

void QtPrinter::advance()
{
    const QFontMetricsF metrics(m_font, &qprinter());
    m_y += metrics.lineSpacing();
}

bool QtPrinter::printLine(const QString &text, int column)
{
    if (!begin())
        return false;
    const QFontMetricsF metrics(m_font, &qprinter());
    const double pageHeight = qprinter().pageRect(QPrinter::DevicePixel).height();
    if (m_y + metrics.lineSpacing() > pageHeight && m_y > 0) {
        if (!qprinter().newPage())
            return false;
        m_y = 0;
    }
    const double x = std::max(0, column - 1) * metrics.averageCharWidth();
    m_painter->drawText(QPointF(x, m_y + metrics.ascent()), text);
    advance();
    return true;
}

bool QtPrinter::printEmptyLine()
{
    return printLine(QString());
}

bool QtPrinter::printBlock(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    for (const QString &line : text.split(lineEnd)) {
        if (!printLine(line))
            return false;
    }
    return true;
}

bool QtPrinter::endDoc()
{
    // An empty document still goes out as one blank page.
    if ((!m_painter || !m_painter->isActive()) && !begin())
        return false;
    const bool ok = m_painter->end();
    m_painter.reset();
    m_y = 0;
    return ok;
}

} // namespace sq
