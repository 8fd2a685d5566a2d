// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

namespace sq {

// A QMainWindow has no default button of its own. This gives `window` one:
// Enter in any of its controls clicks `button` while it is enabled and does
// nothing while it is disabled, except that a focused command button takes
// the Enter for itself.
class DefaultButton : public QObject {
public:
    DefaultButton(QWidget *window, QPushButton *button);

    // Watches every control of the window that can take the focus; call it
    // once the window's controls exist.
    void watchControls();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    QPointer<QPushButton> m_button;
};

} // namespace sq
