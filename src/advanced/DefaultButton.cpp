// SPDX-License-Identifier: MIT
#include "DefaultButton.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace sq {

DefaultButton::DefaultButton(QWidget *window, QPushButton *button) : QObject(window), m_window(window), m_button(button)
{
    button->setDefault(true); // drawn as the default button
}

void DefaultButton::watchControls()
{
    // A filter runs before the control's own key handling, so a box that
    // discards Enter (the time boxes) still lets it reach Calculate.
    m_window->installEventFilter(this);
    for (QWidget *control : m_window->findChildren<QWidget *>())
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
}

bool DefaultButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (auto *focused = qobject_cast<QPushButton *>(watched)) {
        focused->click();
    } else if (m_button && m_button->isEnabled()) {
        m_button->click();
    }
    return true;
}

} // namespace sq
