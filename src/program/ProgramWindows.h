// SPDX-License-Identifier: MIT
#pragma once

namespace sq {

// Tells the shell how to build each of the program's windows, and keeps no
// picture of a window after it is gone.
void registerProgramWindows();

} // namespace sq
