// SPDX-License-Identifier: MIT
#pragma once
#include <QWidget>

class QLabel;

namespace sq {

// The Moon-size comparison: a caption above a picture.
class frmMoon : public QWidget {
    Q_OBJECT
public:
    frmMoon();
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
};

// Common telescope designs: one picture filling the window.
class frmTeletypes : public QWidget {
    Q_OBJECT
public:
    frmTeletypes();
    QLabel *Image1 = nullptr;
};

} // namespace sq
