#include "ProgramWindows.h"
#include "shell/Shell.h"

namespace sq {

void registerProgramWindows()
{
    Shell &shell = Shell::instance();
    (void)shell;
}

} // namespace sq
