// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>
#include <cstdint>

namespace sq {

class CommonDialog;
class Printer;

// A font's settings as a dialog's font fields hold them, and back.
void putFont(const QFont &font, CommonDialog &dialog);
// The dialog's settings over `font`; an empty name or a size of 0 keeps the font's.
QFont takeFont(const CommonDialog &dialog, QFont font);

// The printer takes the font and the text colour, in the order a report sets them.
void putFont(const QFont &font, std::uint32_t foreColor, Printer &printer);

} // namespace sq
