// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace sq {

// What the arguments ask for, decided before any window or display exists.
struct CommandLineAnswer {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text; // the help text, the version line or the one-line error; empty for Run
};

// The first argument is the program's name, as in argv. Qt's own options
// (-platform, -style, ...) are accepted and left for the application object.
CommandLineAnswer readCommandLine(const QStringList &arguments);

// Prints the answer to --help, --version or a wrong argument and gives the
// exit status; nothing when the program should go on and open its windows.
std::optional<int> answerCommandLine(int argc, char *argv[]);

} // namespace sq
