// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

class QWidget;

namespace sq {

// Tells the screen reader `text` the moment a result appears, without
// moving the focus. Every window announces through here.
//
// What reaches Orca 43 from Qt 6.4: a changed name or description arrives
// without its new text, and is dropped unless its object has the focus; a
// notification that comes into view is read out wherever it is. So the text
// goes into a notification of one pixel in the window that has the focus
// (once the focus is back from a prompt or message box that has just
// closed, so that what Orca says about the returning focus does not cut it
// off) and leaves the screen again soon after.
void announce(const QString &text);

// The window's notification that carries the text while it is on show, or
// nullptr; for tests.
QWidget *announcementNotice(const QWidget *window);

} // namespace sq
