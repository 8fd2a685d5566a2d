#include "ProgramWindows.h"
#include "about/frmAbout.h"
#include "advanced/Form2.h"
#include "calculator/Calculator.h"
#include "first_level/Form1.h"
#include "shell/PictureWindows.h"
#include "shell/Shell.h"

namespace sq {

void registerProgramWindows()
{
    Shell &shell = Shell::instance();
    shell.setFactory(WindowId::Form1, [] { return new Form1; });
    shell.setFactory(WindowId::Form2, [] { return new Form2; });
    shell.setFactory(WindowId::Calculator, [] { return new Calculator; });
    shell.setFactory(WindowId::Moon, [] { return new frmMoon; });
    shell.setFactory(WindowId::Teletypes, [] { return new frmTeletypes; });
    shell.setFactory(WindowId::About, [] { return new frmAbout; });
}

} // namespace sq
