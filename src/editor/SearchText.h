// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

namespace sq {

// The text last taken from the Find dialog, shared by the editor and the
// dialog for the whole run. Empty at start.
inline QString SearchText;

} // namespace sq
