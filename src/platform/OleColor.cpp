// SPDX-License-Identifier: MIT
#include "OleColor.h"
#include <QApplication>
#include <QWidget>

namespace sq {

namespace {
// Converts between 32-bit colour values and QColor, and paints widget backgrounds. The top bit of
// a value chooses the path: when set, the low byte is an index that systemColor() turns into a
// palette role; when clear, the three low bytes are the colour itself. The way back yields only
// fixed colours, so a system colour that has passed through a QColor no longer follows the
// palette.
QColor systemColor(std::uint32_t index, const QPalette &p)
{
    switch (index) {
    case 0: return p.color(QPalette::Button); // scroll bar
    case 1: return p.color(QPalette::Dark); // desktop
    case 2: return p.color(QPalette::Highlight); // active caption
    case 3: return p.color(QPalette::Mid); // inactive caption
    case 4: return p.color(QPalette::Window); // menu
    case 5: return p.color(QPalette::Base); // window background
    case 6: return p.color(QPalette::Shadow); // window frame
    case 7: return p.color(QPalette::WindowText); // menu text
    case 8: return p.color(QPalette::Text); // window text
    case 9: return p.color(QPalette::HighlightedText); // caption text
    case 10: return p.color(QPalette::Window); // active border
    case 11: return p.color(QPalette::Window); // inactive border
    case 12: return p.color(QPalette::Dark); // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button); // button face
    case 16: return p.color(QPalette::Dark); // button shadow
    // Greyed text names its colour group, as the other cases read the palette's current group.
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return p.color(QPalette::Light); // 3D highlight
    case 21: return p.color(QPalette::Shadow); // 3D dark shadow
    case 22: return p.color(QPalette::Midlight); // 3D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    // The caller masks the index to one byte, so 25 to 255 end here.
    default: return p.color(QPalette::Window);
    }
}
} // namespace

QColor toQColor(std::uint32_t ole, const QPalette &palette)
{
    if (ole & kSystemColorBit)
        return systemColor(ole & 0xFFu, palette);
    // Red is the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. Bits 24 to 30 are
    // ignored.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

QColor toQColor(std::uint32_t ole)
{
    return toQColor(ole, QApplication::palette());
}

std::uint32_t toOleColor(const QColor &c)
{
    // The alpha channel has no place in the value and is dropped.
    return oleRgb(c.red(), c.green(), c.blue());
}

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    // Entry fields and lists paint their background with Base, plain widgets with Window; setting
    // both serves either kind.
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // Without this a plain child widget leaves its background unpainted and its parent shows
    // through.
    widget->setAutoFillBackground(true);
}

} // namespace sq
