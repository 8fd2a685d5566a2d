// SPDX-License-Identifier: MIT
#pragma once
#include <exception>

namespace sq {

// A command's failure: a cancelled dialog, a file or printer error, a value
// out of range. The command's guard swallows it so the command ends silently.
struct CommandFailed : std::exception {
    const char *what() const noexcept override { return "command failed"; }
};

template <class F>
void guarded(F &&command)
{
    try {
        command();
    } catch (const CommandFailed &) {
    }
}

} // namespace sq
