// SPDX-License-Identifier: MIT
#include "program/CommandLine.h"
#include "program/Startup.h"

int main(int argc, char *argv[])
{
    // --help and --version are answered before any display is opened.
    if (const std::optional<int> status = sq::answerCommandLine(argc, argv))
        return *status;
    return sq::runProgram(argc, argv);
}
