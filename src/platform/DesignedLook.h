// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>
#include <QString>

class QWidget;

namespace sq {

// A window's border as the designer set it.
enum class Border {
    FixedSingle, // a window that cannot be resized or maximised
    Sizable,
    FixedDialog, // a dialog frame that cannot be resized
};

// Title bar with a close button; `minimizeButton` adds that button and
// `systemMenu` the window menu. No border has a maximise button, and a
// window is not maximised, nor minimised without that button, by any means.
void setBorder(QWidget *window, Border border, bool minimizeButton, bool systemMenu = true);

// A face at its designed size. Where the face is not installed, one of the
// same kind stands in: serif for "Times New Roman", sans for the others.
QFont designedFont(const QString &family, qreal points, bool bold = false, bool italic = false);

} // namespace sq
