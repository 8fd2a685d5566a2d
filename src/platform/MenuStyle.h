// SPDX-License-Identifier: MIT
#pragma once

class QStyle;

namespace sq {

// The desktop's style, except that a menu's disabled items can be reached
// with the arrow keys (and so are read out as unavailable) instead of being
// skipped; they still cannot be chosen. For the program's menus.
QStyle *reachableDisabledItemsStyle();

} // namespace sq
