// SPDX-License-Identifier: MIT
#include "platform/MenuStyle.h"
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace sq {

namespace {

// A style that changes one menu hint and passes the others on, shared by the menus through a
// single instance.
class ReachableDisabledItems : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QStyle *reachableDisabledItemsStyle()
{
    // The application owns the style and deletes it. The pointer then turns null by itself, so a
    // later call builds a new style instead of returning a dead one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new ReachableDisabledItems;
        style->setParent(qApp);
    }
    return style;
}

} // namespace sq
