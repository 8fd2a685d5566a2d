// SPDX-License-Identifier: MIT
#pragma once
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>

namespace sq {

// The desktop's own style (or the one named by -style), except that:
// - the arrows of a menu bar's or a toolbar's overflow button are read by
//   the PNG reader alone. Qt's style hands those files to QIcon, whose
//   format detection loads every image plugin (and the SVG renderer) the
//   moment the first menu bar is built;
// - a menu's disabled items can be reached with the arrow keys, and so are
//   read out as unavailable, instead of being skipped; they still cannot be
//   chosen.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    mutable QIcon m_extensionIcons[2][2]; // [horizontal][right to left]
    mutable QPixmap m_groupBoxFrame;
};

} // namespace sq
