// SPDX-License-Identifier: MIT
#pragma once
#include <Qt>

class QRect;
class QWidget;

namespace sq {

// Window states a window's title bar does not offer. Qt's own title bar on
// Wayland draws minimise and maximise on every window whatever its flags say;
// a request for a refused state is taken back, and a fixed-size window asked
// to maximise is given the configured size for the one frame the compositor
// demands (a fixed size there ends the connection) before it returns.
// Called once per window, with the flags.
void refuseWindowStates(QWidget *window, Qt::WindowStates refused);

// Kept off the task bar and the pager: on X the window says so before each
// mapping (the window manager forgets it when the window is withdrawn). A
// Wayland shell has no such request; a dialog's owner is all a task bar there
// goes by.
void keepOffTaskBar(QWidget *window);

// Hidden so that it comes back where it was: a window the desktop placed, or
// the user moved, is otherwise shown again wherever new windows go.
void hideInPlace(QWidget *window);

// Places the window's frame in the middle of `area` (global coordinates).
// Before the window is first shown the desktop has not told its frame's size
// yet: its owner's frame, drawn by the same window manager, stands in for it.
// Wayland lets no program place its windows; there the compositor does.
void placeCentred(QWidget *window, const QRect &area);

// The window a box or common dialog opened now belongs to: the modal window
// in front, else the active window, else the program's window last shown.
QWidget *dialogOwner();

// Settings objects read nothing and write nowhere, so that Qt's own dialogs
// (the file dialog keeps its history, last folder and view, the colour
// dialog its custom colours) leave no file behind: the program keeps no
// settings between runs.
void keepNoSettings();

} // namespace sq
