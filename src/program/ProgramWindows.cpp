#include "ProgramWindows.h"
#include "about/frmAbout.h"
#include "shell/PictureWindows.h"
#include "shell/Shell.h"

namespace sq {

void registerProgramWindows()
{
    Shell &shell = Shell::instance();
    shell.setFactory(WindowId::Moon, [] { return new frmMoon; });
    shell.setFactory(WindowId::Teletypes, [] { return new frmTeletypes; });
    shell.setFactory(WindowId::About, [] { return new frmAbout; });
}

} // namespace sq
