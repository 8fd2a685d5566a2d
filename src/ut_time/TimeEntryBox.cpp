// SPDX-License-Identifier: MIT
#include "ut_time/TimeEntryBox.h"
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace sq {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A key whose text the box would insert, by the line edit's own rule:
// control keys (Backspace, Enter, Tab, Delete) and Ctrl or Ctrl+Shift
// commands (Ctrl+V) are not typing, but an Alt, Meta or AltGr (Ctrl+Alt)
// combination that no access key took is, and so is any text beyond ASCII.
bool insertsText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control)
        return false;
    if (text.at(0).category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers != Qt::ControlModifier && modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

TimeEntryBox::TimeEntryBox(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(2);
    setInputMethodHints(Qt::ImhDigitsOnly);
}

void TimeEntryBox::keyPressEvent(QKeyEvent *event)
{
    if (insertsText(event)) {
        const QString text = event->text();
        if (!std::all_of(text.begin(), text.end(), isAsciiDigit)) {
            event->accept(); // swallowed, as if never typed
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TimeEntryBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Text composed by an input method is typed text too.
    const QString commit = event->commitString();
    if (!std::all_of(commit.begin(), commit.end(), isAsciiDigit)) {
        QString digits;
        for (QChar c : commit)
            if (isAsciiDigit(c))
                digits += c;
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(digits, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TimeEntryBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a context menu keeps the user's
    // own selection.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    selectAll();
    m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
}

void TimeEntryBox::focusOutEvent(QFocusEvent *event)
{
    m_selectAfterPress = false;
    QLineEdit::focusOutEvent(event);
}

void TimeEntryBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectAfterPress) {
        m_selectAfterPress = false;
        selectAll();
    }
}

} // namespace sq
