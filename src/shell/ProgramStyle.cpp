// SPDX-License-Identifier: MIT
#include "ProgramStyle.h"
#include "ProgramIcons.h"
#include <QApplication>
#include <QStyleOption>

namespace sq {

namespace {

// Qt's own drawings of the overflow arrows, at their sizes.
QIcon extensionIcon(bool horizontal, bool rightToLeft)
{
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-");
    QList<PngFile> files;
    if (horizontal) {
        const QString stem = folder + (rightToLeft ? QStringLiteral("h-rtl-") : QStringLiteral("h-"));
        for (const QSize size : {QSize(8, 5), QSize(16, 10), QSize(32, 20)})
            files.append({stem + QString::number(size.width()) + QStringLiteral(".png"), size});
    } else {
        for (const QSize size : {QSize(5, 8), QSize(10, 16), QSize(20, 32)})
            files.append(
                {folder + QStringLiteral("v-") + QString::number(size.width()) + QStringLiteral(".png"), size});
    }
    return pngIcon(files);
}

} // namespace

// No base given: the proxy makes the desktop's style itself, the one the
// application would have made, and only that one.
ProgramStyle::ProgramStyle() : QProxyStyle() {}

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                        : (widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft());
        QIcon &icon = m_extensionIcons[which == SP_ToolBarHorizontalExtensionButton][rightToLeft];
        if (icon.isNull())
            icon = extensionIcon(which == SP_ToolBarHorizontalExtensionButton, rightToLeft);
        return icon;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace sq
