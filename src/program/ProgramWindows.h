// SPDX-License-Identifier: MIT
#pragma once

namespace sq {

// Tells the shell how to build each of the program's windows.
void registerProgramWindows();

} // namespace sq
