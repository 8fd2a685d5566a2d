// SPDX-License-Identifier: MIT
#pragma once

namespace sq {

// A window that asks the user questions or shows file dialogs of its own
// (the editor): a shutdown must not drop an answer still to come.
class HasOwnDialogs {
public:
    // One of the window's questions or file dialogs is on screen.
    virtual bool hasOwnDialogOpen() const = 0;

protected:
    ~HasOwnDialogs() = default;
};

} // namespace sq
