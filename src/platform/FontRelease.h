// SPDX-License-Identifier: MIT
#pragma once

namespace sq {

// Lets go of every font face no window holds any more, the files mapped for
// them and the heap they leave free. Faces still in use are found again on
// their next use.
void releaseUnusedFonts();

} // namespace sq
