// SPDX-License-Identifier: MIT
#include "ProgramWindows.h"
#include "about/frmAbout.h"
#include "advanced/Form2.h"
#include "calculator/Calculator.h"
#include "editor/frmEdit.h"
#include "editor/frmFindDialog.h"
#include "first_level/Form1.h"
#include "shell/PictureWindows.h"
#include "shell/Shell.h"
#include "splash/frmSplash.h"
#include <QPixmapCache>

namespace sq {

void registerProgramWindows()
{
    // Qt 6.4's pixmap cache keeps the name of every picture it was ever
    // given, even after the picture is gone, and the style names the
    // pictures of a control after the control's palette, which every window
    // opened anew has anew (as a vector icon has its own name): with the
    // cache, each Calculator opened left some 5 KB behind for good. Without
    // it a control's picture is drawn each time it is painted, which at the
    // first paint it is anyway.
    QPixmapCache::setCacheLimit(0);
    Shell &shell = Shell::instance();
    shell.setFactory(WindowId::Form1, [] { return new Form1; });
    shell.setFactory(WindowId::Form2, [] { return new Form2; });
    shell.setFactory(WindowId::Calculator, [] { return new Calculator; });
    shell.setFactory(WindowId::Edit, [] { return new frmEdit; });
    shell.setFactory(WindowId::FindDialog, [] { return new frmFindDialog; });
    shell.setFactory(WindowId::Splash, [] { return new frmSplash; });
    shell.setFactory(WindowId::Moon, [] { return new frmMoon; });
    shell.setFactory(WindowId::Teletypes, [] { return new frmTeletypes; });
    shell.setFactory(WindowId::About, [] { return new frmAbout; });
}

} // namespace sq
