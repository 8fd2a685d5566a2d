// SPDX-License-Identifier: MIT
#include "ProgramStyle.h"
#include "ProgramIcons.h"
#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace sq {

namespace {

// Qt's own drawings of the overflow arrows, at their sizes.
QIcon extensionIcon(bool horizontal, bool rightToLeft)
{
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-");
    QList<PngFile> files;
    // Only the horizontal arrow has a mirrored set for right-to-left text; the vertical one
    // ignores the direction.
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

// Fusion's group box: a frame picture stretched between 6-pixel edges,
// below the title's line where there is a title or a check box.
constexpr int kFusionGroupBoxTopMargin = 3;
const QMargins kFusionGroupBoxEdges(6, 6, 6, 6);

} // namespace

// No base given: the proxy makes the desktop's style itself, the one the
// application would have made, and only that one.
ProgramStyle::ProgramStyle() : QProxyStyle() {}

// Answers for the two overflow arrows itself and passes other icons to the base style. An arrow is
// built on first request and then kept in the slot for its orientation and direction.
QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
        // The option's direction comes first, then the widget's, then the application's, as either
        // pointer may be null.
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                        : (widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft());
        QIcon &icon = m_extensionIcons[which == SP_ToolBarHorizontalExtensionButton][rightToLeft];
        if (icon.isNull())
            icon = extensionIcon(which == SP_ToolBarHorizontalExtensionButton, rightToLeft);
        return icon;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

// Draws the group box frame itself when the base style is Fusion, reading the frame picture once
// with the PNG reader. Other elements, other base styles and a picture that cannot be read go to
// the base style.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // Compared by class name because Fusion's style class is not part of Qt's public headers.
    if (element == PE_FrameGroupBox && qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") == 0) {
        if (m_groupBoxFrame.isNull())
            m_groupBoxFrame = QPixmap::fromImage(
                readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
        if (!m_groupBoxFrame.isNull()) {
            int top = kFusionGroupBoxTopMargin;
            const auto *box = qobject_cast<const QGroupBox *>(widget);
            // Room for the title line is left out only for a group box with neither title nor
            // check box. With a 14-pixel indicator and 16-pixel text the frame starts at 3 + 16 =
            // 19, otherwise at 3. A widget that is no QGroupBox gets the room as well.
            if (!box || box->isCheckable() || !box->title().isEmpty())
                top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
            // The 6-pixel corners keep their size while the parts between them stretch to the
            // rectangle.
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), kFusionGroupBoxEdges, m_groupBoxFrame);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace sq
