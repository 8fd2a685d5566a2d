// SPDX-License-Identifier: MIT
#pragma once
#include <QIcon>
#include <QProxyStyle>

namespace sq {

// The desktop's own style, except that the arrows of a menu bar's or a
// toolbar's overflow button are read by the PNG reader alone. Qt's style
// hands those files to QIcon, whose format detection loads every image
// plugin (and the SVG renderer) the moment the first menu bar is built.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QIcon m_extensionIcons[2][2]; // [horizontal][right to left]
};

} // namespace sq
