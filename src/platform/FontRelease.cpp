// SPDX-License-Identifier: MIT
#include "FontRelease.h"
#include <QtGui/private/qfont_p.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sq {

void releaseUnusedFonts()
{
    // Qt keeps every font it has realised, with its glyphs and its mapped
    // file, for the life of the program, and offers no public call to let
    // them go.
    QFontCache::instance()->clear();
#if defined(__GLIBC__)
    // What was freed goes back to the system, not only to the heap.
    malloc_trim(0);
#endif
}

} // namespace sq
