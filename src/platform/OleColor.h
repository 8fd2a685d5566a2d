// SPDX-License-Identifier: MIT
#pragma once
#include <QColor>
#include <QPalette>
#include <cstdint>

class QWidget;

namespace sq {

// Colours travel as 32-bit values: blue*65536 + green*256 + red for a fixed
// colour, 0x80000000 + index for a system colour.
constexpr std::uint32_t oleRgb(int red, int green, int blue)
{
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}

constexpr std::uint32_t kSystemColorBit = 0x80000000u;

// The light grey of the program's windows.
constexpr std::uint32_t kWindowGrey = oleRgb(224, 224, 224);

namespace SysColor {
enum : std::uint32_t {
    ButtonFace = kSystemColorBit + 15,
    ButtonShadow = kSystemColorBit + 16,
    ButtonText = kSystemColorBit + 18,
    WindowBackground = kSystemColorBit + 5,
    WindowText = kSystemColorBit + 8,
    Highlight = kSystemColorBit + 13,
    HighlightText = kSystemColorBit + 14,
    ThreeDHighlight = kSystemColorBit + 20,
    ThreeDDarkShadow = kSystemColorBit + 21,
    ThreeDLight = kSystemColorBit + 22,
};
}

// System colours are resolved through `palette`.
QColor toQColor(std::uint32_t oleColor, const QPalette &palette);
QColor toQColor(std::uint32_t oleColor);
std::uint32_t toOleColor(const QColor &color);

// Background colour of a widget through its palette and autoFillBackground.
void setBackgroundColor(QWidget *widget, const QColor &color);

} // namespace sq
