// SPDX-License-Identifier: MIT
#include "DesignedLook.h"
#include "DesktopWindow.h"
#include <QWidget>

namespace sq {

void setBorder(QWidget *window, Border border, bool minimizeButton, bool systemMenu)
{
    Qt::WindowFlags flags = border == Border::FixedDialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (systemMenu)
        flags |= Qt::WindowSystemMenuHint;
    if (minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (border != Border::Sizable)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    window->setWindowFlags(flags);
    // The flags are all an X window manager needs; a title bar drawn by Qt
    // itself (Wayland) offers every button regardless.
    refuseWindowStates(window, minimizeButton ? Qt::WindowMaximized : Qt::WindowMaximized | Qt::WindowMinimized);
}

QFont designedFont(const QString &family, qreal points, bool bold, bool italic)
{
    QFont font(family);
    font.setStyleHint(family == QLatin1String("Times New Roman") ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace sq
